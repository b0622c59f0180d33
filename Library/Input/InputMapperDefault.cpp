#include "Library/Input/InputMapperDefault.h"

#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

using namespace VirtualKey;

// Actions 15 to 22: keys pressed this frame. F12, named after F1 among the
// tool keys, has no number left: 23 is F1's release, so F12 reads nothing
// rather than take a number that means something else.
constexpr int PressedKeys[] = { Function(11), Up, Down, Right, Left, Function(3), Function(2), Function(1) };

} // namespace

float InputMapperDefault::GetValue(int action, int argument)
{
    bool handled = false;
    float value = MouseValue(action, handled);
    if (!handled)
        value = KeyValue(action, argument, handled);
    return handled ? value : NoMapping;
}

float InputMapperDefault::MouseValue(int action, bool& handled) const
{
    const MouseInput* mouse = MouseInput::Instance();
    const auto [x, y, dx, dy] = ReadMouse();
    handled = true;
    switch (action) {
    case 0:
        return static_cast<float>(x);
    case 1:
        return static_cast<float>(y);
    case 2:
    case 38:
        return static_cast<float>(dx);
    case 3:
    case 39:
        return static_cast<float>(dy);
    case 4:
        return static_cast<float>(mouse->GetButtons() & MouseButtons::Left);
    case 5:
        return static_cast<float>(mouse->GetButtons() & MouseButtons::Middle);
    case 6:
    case 33:
        return static_cast<float>(mouse->GetButtons() & MouseButtons::Right);
    case 7:
        return static_cast<float>(mouse->GetButtons());
    case 8:
        return static_cast<float>(mouse->GetPressed() & MouseButtons::Left);
    case 9:
        return static_cast<float>(mouse->GetPressed() & MouseButtons::Middle);
    case 10:
        return static_cast<float>(mouse->GetPressed() & MouseButtons::Right);
    case 11:
        return static_cast<float>(mouse->GetPressed());
    default:
        handled = false;
        return 0.0f;
    }
}

float InputMapperDefault::KeyValue(int action, int argument, bool& handled)
{
    handled = true;
    if (action >= 15 && action <= 22)
        return Flag(Pressed(PressedKeys[action - 15]));
    const bool shift = Held(Shift);
    switch (action) {
    case 12:
        return argument == -1 ? static_cast<float>(LowestKey(Pressed)) : Flag(Pressed(argument));
    case 13:
        return argument == -1 ? static_cast<float>(GetHeldKey()) : Flag(Held(argument));
    case 14:
        return Flag(Held(LeftShift));
    case 23:
        return Flag(KeyboardInput::Instance()->WasReleased(Function(1)) && !shift);
    case 24:
        return Flag(Pressed(Function(2)) && !shift);
    case 25:
        return Flag(Pressed(Function(3)) && !shift);
    case 26:
        return 52.0f;
    case 34:
        return Flag(Held(Letter('D')));
    case 35:
        return Flag(Held(Letter('Q')));
    case 36:
        return Flag(Held(Letter('Z')));
    case 37:
        return Flag(Held(Letter('S')));
    default:
        handled = false;
        return 0.0f;
    }
}

bool InputMapperDefault::HasAnyInput()
{
    for (int action = 0; action < ActionCount; ++action) {
        for (const int argument : { 0, 1 }) {
            const float value = GetValue(action, argument);
            if (value > -100.0f && value != 0.0f)
                return true;
        }
    }
    return false;
}
