// The game's input mapper: actions 41 to 150 (GameActions.h) from the
// keyboard and the mouse, read through one constant table of action, key (or
// button mask) and reading; only the readings that combine several inputs
// or time a gesture are functions.
//
// Every action number gets an answer, never "no mapping": numbers outside
// the game's range read 0. Besides plain keys and buttons it times two
// gestures: a click counts as settled (actions 53 and 55) one click time
// after the last press of a series, and the Up and Down arrows tell a single
// press (58, 60) from a double press (59, 61) within the press time. Presses
// are seen one update late for the click gestures, since the mouse is read
// at the end of the mapper's update.
#pragma once

#include "Library/Input/GameActions.h"
#include "Library/Input/InputMapper.h"

#include <array>

class InputMapperGameFHV : public InputMapper
{
public:
    static constexpr int FirstAction = GameAction::First;
    static constexpr int LastAction = GameAction::Last;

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

    // What an action reads: its key held or pressed this frame, a mouse
    // button (the masked value, so a right-button action answers 2), a
    // pointer coordinate, or a function of several inputs.
    enum class Reading : unsigned char
    {
        Held,
        Pressed,
        LeftHeld,
        RightHeld,
        LeftPressed,
        RightPressed,
        LeftReleased,
        PointerX,
        PointerY,
        DeltaX,
        DeltaY,
        Computed,
    };
    using Compute = float (InputMapperGameFHV::*)();
    struct ActionRow
    {
        int action;
        int key; // virtual key, or for mouse actions the button mask; 0 none
        Reading reading;
        Compute compute = nullptr;
    };
    // One row per action from FirstAction to LastAction, in order.
    static const std::array<ActionRow, LastAction - FirstAction + 1> Actions;

    float Read(const ActionRow& row);
    void UpdateClick(float dt, int button, float& timer);

    float AnyPressNow();
    float ShiftHeld();
    float LeftClickSettled();
    float LeftDoubleClick();
    float RightClickSettled();
    float RightDoubleClick();
    float SteeringFromMouse();
    float UpSingle();
    float UpDouble();
    float DownSingle();
    float DownDouble();
    float ArrowSteering();
    float WheelTurnedUp();
    float WheelTurnedDown();
    float SpaceOrReturnPressed();
    float DraggedLeft();
    float DraggedRight();
    float DraggedUp();
    float DraggedDown();
    float ClickOrKeyReleased();
    float WheelForwards();
    float WheelBackwards();
    float NewRandom();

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
