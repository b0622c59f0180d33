// The game's input mapper: actions 41 to 150 from the keyboard and the mouse.
//
// Every action number gets an answer, never "no mapping": numbers outside
// the game's range read 0. Besides plain keys and buttons it times two
// gestures: a click counts as settled (actions 53 and 55) one click time
// after the last press of a series, and the Up and Down arrows tell a single
// press (58, 60) from a double press (59, 61) within the press time. Presses
// are seen one update late for the click gestures, since the mouse is read
// at the end of the mapper's update.
#pragma once

#include "Library/Application/InputMapper.h"

class InputMapperGameFHV : public InputMapper
{
public:
    static constexpr int FirstAction = 41;
    static constexpr int LastAction = 150;

    bool StartMapping(const char* name) override;
    bool StopMapping(const char* name) override;
    float GetValue(int action, int argument) override;
    void Update(float dt) override;
    bool HasAnyInput() override { return false; }
    void Reset() override;
    int GetHeldKey() override;

private:
    // A double press of one arrow key, timed.
    struct ArrowPresses
    {
        float timer = 1000.0f;
        bool armed = false;
        bool single = false;
        bool twice = false;

        void Update(float dt, bool pressedNow, float pressTime);
    };

    void UpdateClick(float dt, int button, float& timer);
    float SpecialValue(int action, bool& handled);
    float SteeringFromMouse() const;

    float leftClickTimer = 1000.0f;
    float rightClickTimer = 1000.0f;
    int lastPressed = 0;
    int pending = 0;
    int settled = 0;
    float clickTime = 0.25f;
    ArrowPresses up;
    ArrowPresses down;
    float pressTime = 0.35f;
    float random = 0.0f;
};
