/*
 * Turns an action number into a value by a table lookup: GetValue checks the range and picks the
 * row, and Read switches on the row's reading to ask the mouse or the keyboard. The mapper keeps
 * no state of its own between frames, so its Update has nothing to do and no answer depends on an
 * earlier call. A new action needs a row at the place its number gives.
 */
#include "Library/Input/InputMapperDefault.h"

#include "Library/Input/KeyboardInput.h"
#include "Library/Input/MouseInput.h"
#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

using namespace EngineAction;
using namespace VirtualKey;

constexpr int NoKey = 0;
// The argument of the by-key actions that asks for the lowest key instead.
constexpr int LowestKeyArgument = -1;
// All bits are set, so masking with it leaves the mouse's button state whole.
constexpr int EveryButton = ~0;

} // namespace

// An action's number is its index, so the declined rows 27 to 32 have to stay: without them
// FlySteer and the rows after it would be found under the wrong numbers. What the key column means
// depends on the reading; for Constant it is the value itself, so action 26 answers 52.
constexpr std::array<InputMapperDefault::ActionRow, InputMapperDefault::ActionCount> InputMapperDefault::Actions = { {
    { PointerX, NoKey, Reading::PointerX },
    { PointerY, NoKey, Reading::PointerY },
    { PointerDeltaX, NoKey, Reading::DeltaX },
    { PointerDeltaY, NoKey, Reading::DeltaY },
    { LeftButtonHeld, MouseButtons::Left, Reading::ButtonsHeld },
    { MiddleButtonHeld, MouseButtons::Middle, Reading::ButtonsHeld },
    { RightButtonHeld, MouseButtons::Right, Reading::ButtonsHeld },
    { ButtonsHeld, EveryButton, Reading::ButtonsHeld },
    { LeftButtonPressed, MouseButtons::Left, Reading::ButtonsPressed },
    { MiddleButtonPressed, MouseButtons::Middle, Reading::ButtonsPressed },
    { RightButtonPressed, MouseButtons::Right, Reading::ButtonsPressed },
    { ButtonsPressed, EveryButton, Reading::ButtonsPressed },
    { KeyPressed, NoKey, Reading::KeyPressedByArgument },
    { KeyHeld, NoKey, Reading::KeyHeldByArgument },
    { LeftShiftHeld, LeftShift, Reading::Held },
    { F11Pressed, Function(11), Reading::Pressed },
    { UpPressed, Up, Reading::Pressed },
    { DownPressed, Down, Reading::Pressed },
    { RightPressed, Right, Reading::Pressed },
    { LeftPressed, Left, Reading::Pressed },
    { F3Pressed, Function(3), Reading::Pressed },
    { F2Pressed, Function(2), Reading::Pressed },
    { F1Pressed, Function(1), Reading::Pressed },
    // F12, named after F1 among the tool keys, has no number left: 23 is
    // F1's release, so F12 reads nothing rather than take a number that
    // means something else.
    { ToolF1, Function(1), Reading::ReleasedWithoutShift },
    { ToolF2, Function(2), Reading::PressedWithoutShift },
    { ToolF3, Function(3), Reading::PressedWithoutShift },
    { Constant, 52, Reading::Constant },
    { 27, NoKey, Reading::Declined },
    { 28, NoKey, Reading::Declined },
    { 29, NoKey, Reading::Declined },
    { 30, NoKey, Reading::Declined },
    { 31, NoKey, Reading::Declined },
    { 32, NoKey, Reading::Declined },
    { FlySteer, MouseButtons::Right, Reading::ButtonsHeld },
    { FlyRight, Letter('D'), Reading::Held },
    { FlyLeft, Letter('Q'), Reading::Held },
    { FlyForward, Letter('Z'), Reading::Held },
    { FlyBack, Letter('S'), Reading::Held },
    { FlyTurnX, NoKey, Reading::DeltaX },
    { FlyTurnY, NoKey, Reading::DeltaY },
} };

float InputMapperDefault::GetValue(int action, int argument)
{
    if (action < First || action > Last)
        return NoMapping;
    return Read(Actions[action - First], argument);
}

float InputMapperDefault::Read(const ActionRow& row, int argument)
{
    // Stops the build when a row is missing or out of place. It stands inside a member because the
    // table is private and InActionOrder is protected.
    static_assert(InActionOrder(Actions, First), "one row per action, in order");
    const MouseInput* mouse = MouseInput::Instance();
    switch (row.reading) {
    case Reading::PointerX:
        return static_cast<float>(ReadMouse().x);
    case Reading::PointerY:
        return static_cast<float>(ReadMouse().y);
    case Reading::DeltaX:
        return static_cast<float>(ReadMouse().dx);
    case Reading::DeltaY:
        return static_cast<float>(ReadMouse().dy);
    // The masked bits are returned as they are, so a held button gives its mask value, not
    // necessarily 1; test the result against 0.
    case Reading::ButtonsHeld:
        return static_cast<float>(mouse->GetButtons() & row.key);
    case Reading::ButtonsPressed:
        return static_cast<float>(mouse->GetPressed() & row.key);
    // With -1 the answer is a key code; with any other argument it is 0 or 1 for that key.
    case Reading::KeyPressedByArgument:
        return argument == LowestKeyArgument ? static_cast<float>(LowestKey(Pressed)) : Flag(Pressed(argument));
    case Reading::KeyHeldByArgument:
        return argument == LowestKeyArgument ? static_cast<float>(GetHeldKey()) : Flag(Held(argument));
    case Reading::Held:
        return Flag(Held(row.key));
    case Reading::Pressed:
        return Flag(Pressed(row.key));
    case Reading::PressedWithoutShift:
        return Flag(Pressed(row.key) && !Held(Shift));
    // F1 answers when it is let go with Shift up, while the other two tool keys answer when they
    // go down.
    case Reading::ReleasedWithoutShift:
        return Flag(KeyboardInput::Instance()->WasReleased(row.key) && !Held(Shift));
    case Reading::Constant:
        return static_cast<float>(row.key);
    case Reading::Declined:
        return NoMapping;
    }
    return NoMapping;
}

bool InputMapperDefault::HasAnyInput()
{
    for (int action = First; action <= Last; ++action) {
        for (const int argument : { 0, 1 }) {
            const float value = GetValue(action, argument);
            // The lower bound keeps out NoMapping, -999999, which the declined actions give.
            if (value > -100.0f && value != 0.0f)
                return true;
        }
    }
    return false;
}
