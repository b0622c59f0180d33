// The engine's own input mapper: actions 0 to 39 (EngineActions.h) for the
// debug cameras and the editor tools (mouse position, movement and buttons,
// keys by argument, and the function keys of the tool views), read through
// one constant table of action, key (or button mask) and reading. Actions
// 27 to 32 and every number outside 0 to 39 are declined, so a mapper
// registered beside it answers those. This game registers only its own
// mapper; this one is for tools and games that want it.
#pragma once

#include "Library/Input/EngineActions.h"
#include "Library/Input/InputMapper.h"

#include <array>

class InputMapperDefault : public InputMapper
{
public:
    static constexpr int ActionCount = EngineAction::Last + 1;

    bool StartMapping(const char* name) override { return SwitchMouseMapping(name, true); }
    bool StopMapping(const char* name) override { return SwitchMouseMapping(name, false); }
    float GetValue(int action, int argument) override;
    void Update(float dt) override { }
    bool HasAnyInput() override;
    int GetHeldKey() override { return LowestKey(Held); }

private:
    // What an action reads: the pointer, the mouse buttons (the masked
    // value), a key held or pressed, the key the argument names, a function
    // key while Shift is up, a constant, or nothing (declined).
    enum class Reading : unsigned char
    {
        PointerX,
        PointerY,
        DeltaX,
        DeltaY,
        ButtonsHeld,
        ButtonsPressed,
        KeyPressedByArgument,
        KeyHeldByArgument,
        Held,
        Pressed,
        PressedWithoutShift,
        ReleasedWithoutShift,
        Constant,
        Declined,
    };
    struct ActionRow
    {
        int action;
        int key; // virtual key, button mask, or the constant's value
        Reading reading;
    };
    // One row per action from 0 to Last, in order.
    static const std::array<ActionRow, ActionCount> Actions;

    float Read(const ActionRow& row, int argument);
};
