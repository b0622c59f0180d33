/*
 * Answers the game's actions from one table, reading the devices directly for plain keys, buttons
 * and pointer values and calling a member function for the computed ones. Single and double
 * presses take time to tell apart, so Update, run once per frame after the devices, advances
 * timers for two mouse buttons and the Up and Down arrows and leaves its verdicts in settled, up
 * and down. The computed readings fetch those verdicts, which hold until the next Update. Reset
 * drops any press still being timed.
 */
#include "Library/Input/InputMapperGameFHV.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Input/VirtualKeys.h"

#include <cmath>

namespace {

using namespace GameAction;
using namespace VirtualKey;

constexpr int NoKey = 0;
constexpr int LeftButton = MouseButtons::Left;
constexpr int RightButton = MouseButtons::Right;

// A drag counts once the mouse moves more than this many pixels in a frame
// with the left button held.
constexpr int DragPixels = 20;

// Mouse steering: nothing within the dead zone around the centre, full
// steering beyond the full zone, linear in between (fractions of the half
// screen width).
constexpr float SteeringDeadZone = 0.05f;
constexpr float SteeringFullZone = 0.7f;
// Has to change with either zone: 1 / (0.7 - 0.05) is 1 / 0.65, which makes the line reach 1 just
// at the full zone, with no jump.
constexpr float SteeringSlope = 1.5384616f; // 1 / (full zone - dead zone)

bool ButtonDown(int mask, int button)
{
    return (mask & button) != 0;
}

} // namespace

// Rows are found by number, action 79 at index 79 - 41 = 38, so the unnamed rows 51, 52, 77, 78
// and 132 have to stay; they answer 0. Only the Held and Pressed readings look at the key column.
// The mouse readings name their button themselves and the computed functions are not given the
// key, so changing it for WalkToPointer or RideUpSingle here has no effect.
constexpr std::array<InputMapperGameFHV::ActionRow,
    InputMapperGameFHV::LastAction - InputMapperGameFHV::FirstAction + 1>
    InputMapperGameFHV::Actions = { {
        { AnyButtonPressed, NoKey, Reading::Computed, &InputMapperGameFHV::AnyPressNow },
        { WalkToPointer, LeftButton, Reading::LeftHeld },
        { LeftHeld, Left, Reading::Held },
        { RightHeld, Right, Reading::Held },
        { UpHeld, Up, Reading::Held },
        { WalkLeft, Left, Reading::Held },
        { WalkRight, Right, Reading::Held },
        { WalkForward, Up, Reading::Held },
        { WalkBack, Down, Reading::Held },
        { WalkRun, NoKey, Reading::Computed, &InputMapperGameFHV::ShiftHeld },
        { 51, NoKey, Reading::Held },
        { 52, NoKey, Reading::Held },
        { RideClick, NoKey, Reading::Computed, &InputMapperGameFHV::LeftClickSettled },
        { RideDoubleClick, NoKey, Reading::Computed, &InputMapperGameFHV::LeftDoubleClick },
        { RideRightClick, NoKey, Reading::Computed, &InputMapperGameFHV::RightClickSettled },
        { RideRightDoubleClick, NoKey, Reading::Computed, &InputMapperGameFHV::RightDoubleClick },
        { RideMouseSteering, NoKey, Reading::Computed, &InputMapperGameFHV::SteeringFromMouse },
        { RideUpSingle, Up, Reading::Computed, &InputMapperGameFHV::UpSingle },
        { RideUpDouble, NoKey, Reading::Computed, &InputMapperGameFHV::UpDouble },
        { RideDownSingle, Down, Reading::Computed, &InputMapperGameFHV::DownSingle },
        { RideDownDouble, NoKey, Reading::Computed, &InputMapperGameFHV::DownDouble },
        { RideArrowSteering, NoKey, Reading::Computed, &InputMapperGameFHV::ArrowSteering },
        { RideCameraTurnD, Letter('D'), Reading::Held },
        { RideCameraTurnA, Letter('A'), Reading::Held },
        { SpacePressed, Space, Reading::Pressed },
        { RideExit, Space, Reading::Pressed },
        { MenuUp, Up, Reading::Pressed },
        { MenuDown, Down, Reading::Pressed },
        { MenuLeft, Left, Reading::Pressed },
        { MenuRight, Right, Reading::Pressed },
        { MenuButtonReleased, LeftButton, Reading::LeftReleased },
        { MenuBack, Backspace, Reading::Pressed },
        { MenuForward, Return, Reading::Pressed },
        { MenuSelect, Space, Reading::Pressed },
        { WheelUp, NoKey, Reading::Computed, &InputMapperGameFHV::WheelTurnedUp },
        { WheelDown, NoKey, Reading::Computed, &InputMapperGameFHV::WheelTurnedDown },
        { 77, NoKey, Reading::Held },
        { 78, NoKey, Reading::Held },
        { GameAction::Pause, Escape, Reading::Pressed },
        { PrimaryButton, NoKey, Reading::LeftHeld },
        { PointerX, NoKey, Reading::PointerX },
        { PointerY, NoKey, Reading::PointerY },
        { PointerDeltaX, NoKey, Reading::DeltaX },
        { PointerDeltaY, NoKey, Reading::DeltaY },
        { QuickMenu, Digit(2), Reading::Pressed },
        { Key1, Digit(1), Reading::Pressed },
        { CloseLexicon, Digit(1), Reading::Pressed },
        { Key3, Digit(3), Reading::Pressed },
        { WorldClick, NoKey, Reading::Computed, &InputMapperGameFHV::SpaceOrReturnPressed },
        { CloseContextList, Backspace, Reading::Held },
        { ContextListUp, Up, Reading::Pressed },
        { ContextListDown, Down, Reading::Pressed },
        { Key4, Digit(4), Reading::Pressed },
        { ButtonPressed, LeftButton, Reading::LeftPressed },
        { MenuButton, LeftButton, Reading::LeftHeld },
        { MenuScrollUp, Up, Reading::Held },
        { MenuScrollDown, Down, Reading::Held },
        { MenuLeftHeld, Left, Reading::Held },
        { MenuRightHeld, Right, Reading::Held },
        { MinigameX, NoKey, Reading::PointerX },
        { MinigameY, NoKey, Reading::PointerY },
        { MinigamePointerX, NoKey, Reading::PointerX },
        { MinigamePointerY, NoKey, Reading::PointerY },
        { MinigameButton, LeftButton, Reading::LeftHeld },
        { MinigameRightClick, RightButton, Reading::RightPressed },
        { LeaveMinigame, Space, Reading::Pressed },
        { MinigameRightPressed, RightButton, Reading::RightPressed },
        { MinigameClick, LeftButton, Reading::LeftPressed },
        { MinigameLeft, Left, Reading::Held },
        { MinigameRight, Right, Reading::Held },
        { MinigameUp, Up, Reading::Held },
        { MinigameForward, Up, Reading::Held },
        { MinigameDown, Down, Reading::Held },
        { MinigameTurnLeft, Left, Reading::Held },
        { MinigameTurnRight, Right, Reading::Held },
        { DragDeltaX, NoKey, Reading::DeltaX },
        { DragDeltaY, NoKey, Reading::DeltaY },
        { DragStart, LeftButton, Reading::LeftPressed },
        { DragLeft, LeftButton, Reading::Computed, &InputMapperGameFHV::DraggedLeft },
        { DragRight, LeftButton, Reading::Computed, &InputMapperGameFHV::DraggedRight },
        { DragUp, LeftButton, Reading::Computed, &InputMapperGameFHV::DraggedUp },
        { DragDown, LeftButton, Reading::Computed, &InputMapperGameFHV::DraggedDown },
        { DragRightPressed, RightButton, Reading::RightPressed },
        { Inventory, Letter('I'), Reading::Pressed },
        { MapLeft, Left, Reading::Held },
        { MapRight, Right, Reading::Held },
        { MapUp, Up, Reading::Held },
        { MapDown, Down, Reading::Held },
        { MapClose, Space, Reading::Held },
        { SkipLogo, NoKey, Reading::LeftPressed },
        { Skip, NoKey, Reading::Computed, &InputMapperGameFHV::ClickOrKeyReleased },
        { 132, NoKey, Reading::Held },
        { ShortcutA, Letter('A'), Reading::Pressed },
        { ShortcutB, Letter('B'), Reading::Pressed },
        { ShortcutPlus, Letter('P'), Reading::Pressed },
        { ShortcutMinus, Letter('M'), Reading::Pressed },
        { ZoomIn, NoKey, Reading::Computed, &InputMapperGameFHV::WheelForwards },
        { ZoomOut, NoKey, Reading::Computed, &InputMapperGameFHV::WheelBackwards },
        { CameraLeft, Left, Reading::Held },
        { CameraRight, Right, Reading::Held },
        { CameraUp, Up, Reading::Held },
        { CameraDown, Down, Reading::Held },
        { ActivityClickA, NoKey, Reading::LeftPressed },
        { ActivityClickB, NoKey, Reading::LeftPressed },
        { ActivityClickC, NoKey, Reading::LeftPressed },
        { FoodBagClick, NoKey, Reading::LeftPressed },
        { FoodBowlClick, NoKey, Reading::LeftPressed },
        { ActivityClickD, NoKey, Reading::LeftPressed },
        { Random, NoKey, Reading::Computed, &InputMapperGameFHV::NewRandom },
        { SecondaryButton, NoKey, Reading::RightHeld },
    } };

bool InputMapperGameFHV::StartMapping(const char* name)
{
    return SwitchMouseMapping(name, true);
}

bool InputMapperGameFHV::StopMapping(const char* name)
{
    return SwitchMouseMapping(name, false);
}

// Numbers outside the table read like an action whose key is never down.
float InputMapperGameFHV::GetValue(int action, int /*argument*/)
{
    // Answering 0 here, not NoMapping, means that InputController::GetValue goes no further than
    // this mapper: one registered after it is never asked for a value.
    if (action < FirstAction || action > LastAction)
        return 0.0f;
    return Read(Actions[action - FirstAction]);
}

float InputMapperGameFHV::Read(const ActionRow& row)
{
    static_assert(InActionOrder(Actions, FirstAction), "one row per action, in order");
    const MouseInput* mouse = MouseInput::Instance();
    switch (row.reading) {
    case Reading::Held:
        return Flag(row.key != NoKey && Held(row.key));
    case Reading::Pressed:
        return Flag(Pressed(row.key));
    // The button readings give the masked bit, not a plain 1, so callers should test for non-zero.
    case Reading::LeftHeld:
        return static_cast<float>(mouse->GetButtons() & LeftButton);
    case Reading::RightHeld:
        return static_cast<float>(mouse->GetButtons() & RightButton);
    case Reading::LeftPressed:
        return static_cast<float>(mouse->GetPressed() & LeftButton);
    case Reading::RightPressed:
        return static_cast<float>(mouse->GetPressed() & RightButton);
    case Reading::LeftReleased:
        return static_cast<float>(mouse->GetReleased() & LeftButton);
    case Reading::PointerX:
        return static_cast<float>(ReadMouse().x);
    case Reading::PointerY:
        return static_cast<float>(ReadMouse().y);
    case Reading::DeltaX:
        return static_cast<float>(ReadMouse().dx);
    case Reading::DeltaY:
        return static_cast<float>(ReadMouse().dy);
    case Reading::Computed:
        return (this->*row.compute)();
    }
    return 0.0f;
}

float InputMapperGameFHV::AnyPressNow()
{
    // Counts every mouse button but no keyboard key.
    return Flag(MouseInput::Instance()->GetPressed() != 0);
}

float InputMapperGameFHV::ShiftHeld()
{
    return Flag(Held(LeftShift) || Held(RightShift));
}

// True only in the frame in which UpdateClick finds that clickTime has run out since the last
// press, so a click is reported late by that wait.
float InputMapperGameFHV::LeftClickSettled()
{
    return Flag(ButtonDown(settled, LeftButton));
}

// A second press while the click timer still runs.
float InputMapperGameFHV::LeftDoubleClick()
{
    // The timer still belongs to the earlier press, because UpdateClick restarts it for this one
    // only in the next frame. That keeps a lone press from passing as its own double.
    return Flag(ButtonDown(MouseInput::Instance()->GetPressed(), LeftButton) && leftClickTimer < clickTime);
}

float InputMapperGameFHV::RightClickSettled()
{
    return Flag(ButtonDown(settled, RightButton));
}

float InputMapperGameFHV::RightDoubleClick()
{
    return Flag(ButtonDown(MouseInput::Instance()->GetPressed(), RightButton) && rightClickTimer < clickTime);
}

// 0 within the dead zone around the centre, then rising linearly to full
// steering at the full zone.
float InputMapperGameFHV::SteeringFromMouse()
{
    const int x = ReadMouse().x;
    const float half = static_cast<float>(MouseInput::GetScreenWidth()) * 0.5f;
    if (half <= 0.0f)
        return 0.0f;
    const float d = static_cast<float>(x) - half;
    const float v = std::fabs(d) / half;
    const float sign = d > 0.0f ? 1.0f : -1.0f;
    if (v <= SteeringDeadZone)
        return 0.0f;
    if (v > SteeringFullZone)
        return sign;
    // On a screen 800 wide, half is 400. A pointer at 550 gives d = 150 and v = 0.375, so the
    // answer is 0.325 * 1.538, about 0.5; at 200, v is 0.5 and the answer about -0.69.
    return sign * (v - SteeringDeadZone) * SteeringSlope;
}

float InputMapperGameFHV::UpSingle()
{
    return Flag(up.single);
}

float InputMapperGameFHV::UpDouble()
{
    return Flag(up.twice);
}

float InputMapperGameFHV::DownSingle()
{
    return Flag(down.single);
}

float InputMapperGameFHV::DownDouble()
{
    return Flag(down.twice);
}

// -1 for Left alone, 1 for Right alone; both cancel.
float InputMapperGameFHV::ArrowSteering()
{
    return static_cast<float>(Held(Right)) - static_cast<float>(Held(Left));
}

float InputMapperGameFHV::WheelTurnedUp()
{
    return Flag(MouseInput::Instance()->GetWheel() > 0);
}

float InputMapperGameFHV::WheelTurnedDown()
{
    return Flag(MouseInput::Instance()->GetWheel() < 0);
}

float InputMapperGameFHV::SpaceOrReturnPressed()
{
    return Flag(Pressed(Space) || Pressed(Return));
}

// Compares the movement of a single frame, not of the whole drag: a dx of -21 counts and -20 does
// not, and slow movement is not added up. A diagonal move can answer two directions at once: dx =
// -30 with dy = 30 is both left and down.
float InputMapperGameFHV::DraggedLeft()
{
    return Flag(ButtonDown(MouseInput::Instance()->GetButtons(), LeftButton) && ReadMouse().dx < -DragPixels);
}

float InputMapperGameFHV::DraggedRight()
{
    return Flag(ButtonDown(MouseInput::Instance()->GetButtons(), LeftButton) && ReadMouse().dx > DragPixels);
}

float InputMapperGameFHV::DraggedUp()
{
    return Flag(ButtonDown(MouseInput::Instance()->GetButtons(), LeftButton) && ReadMouse().dy < -DragPixels);
}

float InputMapperGameFHV::DraggedDown()
{
    return Flag(ButtonDown(MouseInput::Instance()->GetButtons(), LeftButton) && ReadMouse().dy > DragPixels);
}

float InputMapperGameFHV::ClickOrKeyReleased()
{
    return Flag(ButtonDown(MouseInput::Instance()->GetPressed(), LeftButton)
        || KeyboardInput::Instance()->GetLastReleased() > 0);
}

// Gives how far the wheel turned, where WheelTurnedUp gives only 0 or 1, so a larger turn yields a
// larger value.
float InputMapperGameFHV::WheelForwards()
{
    const int wheel = MouseInput::Instance()->GetWheel();
    return wheel > 0 ? static_cast<float>(wheel) : 0.0f;
}

float InputMapperGameFHV::WheelBackwards()
{
    const int wheel = MouseInput::Instance()->GetWheel();
    return wheel < 0 ? static_cast<float>(-wheel) : 0.0f;
}

float InputMapperGameFHV::NewRandom()
{
    // Drawn anew at each call, so two reads in one frame can differ; a caller that needs the same
    // number twice has to keep it.
    random = RandomFloat();
    return random;
}

// The order matters. settled is emptied first, so that a click is reported in one frame only. Both
// UpdateClick calls then work on the presses stored by the previous Update, and lastPressed is
// renewed after them. Renewed before, it would zero the timer in the frame of the press, and
// LeftDoubleClick would take a single press for a double. The arrows need no such delay, because
// ArrowPresses::Update compares its timer before restarting it.
void InputMapperGameFHV::Update(float dt)
{
    settled = 0;
    UpdateClick(dt, LeftButton, leftClickTimer);
    UpdateClick(dt, RightButton, rightClickTimer);
    lastPressed = MouseInput::Instance()->GetPressed();
    up.Update(dt, Pressed(Up), pressTime);
    down.Update(dt, Pressed(Down), pressTime);
}

void InputMapperGameFHV::UpdateClick(float dt, int button, float& timer)
{
    timer += dt;
    if (ButtonDown(lastPressed, button)) {
        timer = 0.0f;
        pending |= button;
    }
    if (timer > clickTime && ButtonDown(pending, button)) {
        settled |= button;
        // Cleared so that the click settles once, though the timer stays above clickTime.
        pending &= ~button;
    }
}

// single and twice last until the next call. With pressTime 0.25 and frames of 0.1, a first press
// sets the timer to 0 and arms it; a second press two frames later finds 0.2 and sets twice.
// Without a second press, the third frame reaches 0.3 and sets single.
void InputMapperGameFHV::ArrowPresses::Update(float dt, bool pressedNow, float pressTime)
{
    timer += dt;
    single = false;
    twice = false;
    if (pressedNow) {
        if (timer <= pressTime && armed) {
            twice = true;
        } else {
            timer = 0.0f;
            armed = true;
        }
    }
    // Tested after the press, so that one that has just zeroed the timer is not reported at once.
    // Disarming keeps single from coming again in each later frame.
    if (timer > pressTime && armed) {
        single = true;
        armed = false;
    }
}

void InputMapperGameFHV::Reset()
{
    // A timer at 0 would make the first press after a reset look like the second of a double
    // click; a large value puts it past the wait.
    leftClickTimer = rightClickTimer = 1000.0f;
    // pending has to go too, or a half-timed click would settle in the next Update, the timer
    // being large already.
    lastPressed = pending = settled = 0;
    up = ArrowPresses {};
    down = ArrowPresses {};
    random = 0.0f;
}

int InputMapperGameFHV::GetHeldKey()
{
    // With several keys down the lowest code wins, whichever went down first.
    return LowestKey(Held);
}
