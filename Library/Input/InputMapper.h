// The base of the input mappers, which turn device state into the values of
// numbered actions. Game code never names a key: it asks InputController for
// an action, and the controller asks its registered mappers.
//
// GetValue answers NoMapping for an action the mapper does not handle, so
// that the controller asks the next one; any other answer, 0 included,
// counts.
#pragma once

#include "Library/Core/Base/Object.h"

#include <array>
#include <cstddef>

// An object with no fields of its own to serialise.
class InputMapper : public Object
{
public:
    static constexpr float NoMapping = -999999.0f;

    // Named modes of the mapper ("mouse"); true when the mapper knows the name.
    virtual bool StartMapping(const char* name) = 0;
    virtual bool StopMapping(const char* name) = 0;
    virtual float GetValue(int action, int argument) = 0;
    // Once per frame, after the devices.
    virtual void Update(float dt) = 0;
    virtual bool HasAnyInput() = 0;
    // Forgets gestures in progress.
    virtual void Reset() { }
    virtual int GetHeldKey() { return 0; }

protected:
    struct MouseReading
    {
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
    };

    // Whether a mapper's table holds one row per action from first on, in
    // order, so that an action finds its row by its number.
    template <class Row, size_t N> static constexpr bool InActionOrder(const std::array<Row, N>& rows, int first)
    {
        for (size_t i = 0; i < N; ++i) {
            if (rows[i].action != first + static_cast<int>(i))
                return false;
        }
        return true;
    }

    static MouseReading ReadMouse();
    static float Flag(bool value) { return value ? 1.0f : 0.0f; }
    static bool Held(int key);
    static bool Pressed(int key);
    // The "mouse" mapping both mappers know: hides the system cursor while
    // it runs. False for any other name.
    static bool SwitchMouseMapping(const char* name, bool start);
    // The lowest key code that passes test (Held, Pressed), or 0.
    static int LowestKey(bool (*test)(int key));
};
