/*
 * Answers queries for numbered actions from the keyboard and the mouse. A table built once at
 * start-up gives the key or button mask behind an action, and GetValue picks the way to read it,
 * leaving actions with several inputs or timing to SpecialValue. Update advances the click and
 * arrow timers and leaves its results in settled, up and down, where queries only read them. These
 * results last until the next Update, so it should run once per frame.
 */
#include "Library/Application/InputMapperGameFHV.h"

#include "Library/Application/KeyboardInput.h"
#include "Library/Application/MouseInput.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Input/VirtualKeys.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace {

using namespace VirtualKey;

// Mouse masks share the table with key codes, and nothing in an entry tells which it is. The
// action lists in GetValue decide that, so an action moved between a key row and a button row may
// have to change lists too.
constexpr int LeftButtonKey = MouseButtons::Left;
constexpr int RightButtonKey = MouseButtons::Right;

struct KeyRow
{
    int key;
    std::initializer_list<int> actions;
};

// The key (or for mouse actions the button mask) behind each action.
std::array<int, InputMapperGameFHV::LastAction + 1> BuildActionKeys()
{
    const KeyRow rows[] = {
        { LeftButtonKey, { 42, 71, 94, 95, 104, 108, 118, 119, 120, 121, 122 } },
        { RightButtonKey, { 105, 107, 123 } },
        { Left, { 43, 46, 69, 98, 109, 114, 125, 139 } },
        { Right, { 44, 47, 70, 99, 110, 115, 126, 140 } },
        { Up, { 45, 48, 58, 67, 91, 96, 111, 112, 127, 141 } },
        { Down, { 49, 60, 68, 92, 97, 113, 128, 142 } },
        { Space, { 65, 66, 74, 106, 129 } },
        { Backspace, { 72, 90 } },
        { Return, { 73 } },
        { Escape, { 79 } },
        { Letter('A'), { 64, 133 } },
        { Letter('B'), { 134 } },
        { Letter('D'), { 63 } },
        { Letter('I'), { 124 } },
        { Letter('M'), { 136 } },
        { Letter('P'), { 135 } },
        { Digit(1), { 86, 87 } },
        { Digit(2), { 85 } },
        { Digit(3), { 88 } },
        { Digit(4), { 93 } },
    };
    // Indexed directly by action number, hence LastAction + 1 entries. Actions without a row keep
    // 0, which GetValue takes as "no key".
    std::array<int, InputMapperGameFHV::LastAction + 1> keys {};
    for (const KeyRow& row : rows) {
        for (const int action : row.actions)
            keys[action] = row.key;
    }
    return keys;
}

const std::array<int, InputMapperGameFHV::LastAction + 1> ActionKeys = BuildActionKeys();

// Numbers outside the table give 0 as well, which makes GetValue answer 0 for them.
int KeyOf(int action)
{
    return action >= 0 && action <= InputMapperGameFHV::LastAction ? ActionKeys[action] : 0;
}

bool IsOneOf(int action, std::initializer_list<int> actions)
{
    for (const int a : actions) {
        if (a == action)
            return true;
    }
    return false;
}

} // namespace

bool InputMapperGameFHV::StartMapping(const char* name)
{
    // Names other than "mouse" change nothing and give false.
    return SwitchMouseMapping(name, true);
}

bool InputMapperGameFHV::StopMapping(const char* name)
{
    return SwitchMouseMapping(name, false);
}

float InputMapperGameFHV::GetValue(int action, int argument)
{
    const MouseInput* mouse = MouseInput::Instance();
    const int key = KeyOf(action);
    if (IsOneOf(action,
            { 65, 66, 74, 106, 67, 91, 68, 92, 69, 70, 72, 73, 79, 85, 86, 87, 88, 93, 124, 133, 134, 135, 136 }))
        return Flag(Pressed(key));
    // The mouse actions return the button's mask bit as a number, not necessarily 1, so callers
    // should test for a value above 0.
    if (IsOneOf(action, { 42, 95, 104 }))
        return static_cast<float>(mouse->GetButtons() & key);
    if (IsOneOf(action, { 94, 108, 118, 105, 107, 123 }))
        return static_cast<float>(mouse->GetPressed() & key);
    if (action == 71)
        return static_cast<float>(mouse->GetReleased() & key);
    bool handled = false;
    // This has to come before the plain key test, since some special actions also have table
    // entries. Action 58, for instance, is listed under Up and would otherwise read as "Up is
    // held" instead of as a single press.
    const float special = SpecialValue(action, handled);
    if (handled)
        return special;
    return Flag(key != 0 && Held(key));
}

// The actions that read more than one key or button.
float InputMapperGameFHV::SpecialValue(int action, bool& handled)
{
    const MouseInput* mouse = MouseInput::Instance();
    const auto [x, y, dx, dy] = ReadMouse();
    const bool leftHeld = (mouse->GetButtons() & MouseButtons::Left) != 0;
    const int wheel = mouse->GetWheel();
    // Assumed true so that each case can return directly; only the default takes it back.
    handled = true;
    switch (action) {
    case 41:
        return Flag(mouse->GetPressed() != 0);
    case 50:
        return Flag(Held(LeftShift) || Held(RightShift));
    case 53:
        return Flag((settled & MouseButtons::Left) != 0);
    case 54:
        // A press is a double click when the previous one is less than clickTime old. The timer
        // still counts from that previous press here, because UpdateClick sees the new one an
        // update later. With 0.25, a second press after 0.2 seconds counts, one after 0.3 does
        // not.
        return Flag((mouse->GetPressed() & MouseButtons::Left) != 0 && leftClickTimer < clickTime);
    case 55:
        return Flag((settled & MouseButtons::Right) != 0);
    case 56:
        return Flag((mouse->GetPressed() & MouseButtons::Right) != 0 && rightClickTimer < clickTime);
    case 57:
        return SteeringFromMouse();
    case 58:
        return Flag(up.single);
    case 59:
        return Flag(up.twice);
    case 60:
        return Flag(down.single);
    case 61:
        return Flag(down.twice);
    case 62:
        // Gives 1 for Right, -1 for Left, and 0 when both or neither are held.
        return static_cast<float>(Held(Right)) - static_cast<float>(Held(Left));
    case 75:
        return Flag(wheel > 0);
    case 76:
        return Flag(wheel < 0);
    case 80:
        return static_cast<float>(mouse->GetButtons() & MouseButtons::Left);
    case 81:
    case 100:
    case 102:
        return static_cast<float>(x);
    case 82:
    case 101:
    case 103:
        return static_cast<float>(y);
    case 83:
    case 116:
        return static_cast<float>(dx);
    case 84:
    case 117:
        return static_cast<float>(dy);
    case 89:
        return Flag(Pressed(Space) || Pressed(Return));
    case 119:
        // The movement has to exceed 20 in a single reading: -21 counts, -20 does not.
        return Flag(leftHeld && dx < -20);
    case 120:
        return Flag(leftHeld && dx > 20);
    case 121:
        return Flag(leftHeld && dy < -20);
    case 122:
        return Flag(leftHeld && dy > 20);
    case 130:
    case 143:
    case 144:
    case 145:
    case 146:
    case 147:
    case 148:
        return static_cast<float>(mouse->GetPressed() & MouseButtons::Left);
    case 131:
        return Flag(
            (mouse->GetPressed() & MouseButtons::Left) != 0 || KeyboardInput::Instance()->GetLastReleased() > 0);
    case 137:
        // Actions 137 and 138 split the wheel by direction into amounts that are not negative: a
        // wheel of -2 reads 0 here and 2 there.
        return wheel > 0 ? static_cast<float>(wheel) : 0.0f;
    case 138:
        return wheel < 0 ? static_cast<float>(-wheel) : 0.0f;
    case 149:
        // A number is drawn at each query, so asking twice in a frame may give two values.
        random = RandomFloat();
        return random;
    case 150:
        return static_cast<float>(mouse->GetButtons() & MouseButtons::Right);
    default:
        handled = false;
        return 0.0f;
    }
}

// 0 within 5 % of the half width around the centre, then rising linearly to
// full steering at 70 %.
float InputMapperGameFHV::SteeringFromMouse() const
{
    const int x = ReadMouse().x;
    const float half = static_cast<float>(GraphicsManager::Instance()->GetScreenWidth()) * 0.5f;
    // Guards the division below against a screen width of 0.
    if (half <= 0.0f)
        return 0.0f;
    const float d = static_cast<float>(x) - half;
    const float v = std::fabs(d) / half;
    const float sign = d > 0.0f ? 1.0f : -1.0f;
    if (v <= 0.05f)
        return 0.0f;
    if (v > 0.7f)
        return sign;
    // The factor is 1 / (0.7 - 0.05), so steering reaches 1 just where the clamp above takes over.
    // On an 800 wide screen, x = 550 gives v = 150 / 400 = 0.375 and so 0.325 * 1.538 = 0.5.
    return sign * (v - 0.05f) * 1.5384616f;
}

void InputMapperGameFHV::Update(float dt)
{
    // Cleared before the click updates set it again, so a settled click shows for one update.
    settled = 0;
    UpdateClick(dt, MouseButtons::Left, leftClickTimer);
    UpdateClick(dt, MouseButtons::Right, rightClickTimer);
    // Stored after both click updates, which work on the presses of the update before.
    lastPressed = MouseInput::Instance()->GetPressed();
    up.Update(dt, Pressed(Up), pressTime);
    down.Update(dt, Pressed(Down), pressTime);
}

void InputMapperGameFHV::UpdateClick(float dt, int button, float& timer)
{
    timer += dt;
    // Each press restarts the wait, so a series settles once, after its last press: with presses
    // at 0 and 0.2 seconds and a clickTime of 0.25, that is after 0.45 seconds.
    if ((lastPressed & button) != 0) {
        timer = 0.0f;
        pending |= button;
    }
    if (timer > clickTime && (pending & button) != 0) {
        settled |= button;
        pending &= ~button;
    }
}

void InputMapperGameFHV::ArrowPresses::Update(float dt, bool pressedNow, float pressTime)
{
    timer += dt;
    single = false;
    twice = false;
    if (pressedNow) {
        if (timer <= pressTime && armed) {
            twice = true;
        } else {
            // The first press only opens the time window; what it was is decided later.
            timer = 0.0f;
            armed = true;
        }
    }
    // A single press can be reported only when the window has passed, since a second press might
    // still come. With a pressTime of 0.35 and steps of 0.1, that is the fourth step after the
    // press.
    if (timer > pressTime && armed) {
        single = true;
        armed = false;
    }
}

void InputMapperGameFHV::Reset()
{
    // Far beyond clickTime, so the first press after a reset cannot pass for a double click.
    leftClickTimer = rightClickTimer = 1000.0f;
    lastPressed = pending = settled = 0;
    up = ArrowPresses {};
    down = ArrowPresses {};
    random = 0.0f;
}

int InputMapperGameFHV::GetHeldKey()
{
    return LowestKey(Held);
}
