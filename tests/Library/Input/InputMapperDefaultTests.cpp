/*
 * Sets up keyboard and mouse, steps a frame and checks the number the default mapper gives for
 * each engine action. Actions it does not serve return NoMapping, which lets the controller pass
 * the question on to the game's mapper registered beside it. Most of the work is in tables of
 * actions and expected values, read within a single frame because presses last no longer than
 * that.
 */
#include "InputFixture.h"

#include "Library/Input/EngineActions.h"
#include "Library/Input/InputMapperDefault.h"
#include "Library/Input/InputMapperGameFHV.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

// Named after the class under test, written ::InputMapperDefault in this file.
class InputMapperDefault : public InputFixture
{
};

TEST_F(InputMapperDefault, AnswersTheEngineActionsAndDeclinesTheRest)
{
    ::InputMapperDefault mapper;
    // 0x11 is 17, the buttons with masks 1 and 16. Some actions return the whole mask, others a
    // single button's bit as its value, so 16 is expected rather than 1.
    Mouse().SetRaw(40, 30, 0x11);
    Keyboard().KeyDown(VirtualKey::Function(2));
    Keyboard().KeyDown('Q');
    Frame();
    // A 0 means the action is served but idle, while NoMapping means it is declined. For action
    // 12, argument -1 asks which key is held, and a key code asks about that key.
    const struct
    {
        int action;
        int argument;
        float value;
    } cases[] = {
        { 0, 0, 40.0f },
        { 1, 0, 30.0f },
        { 4, 0, 1.0f },
        { 5, 0, 16.0f },
        { 6, 0, 0.0f },
        { 7, 0, 17.0f },
        { 8, 0, 1.0f },
        { 11, 0, 17.0f },
        { 12, -1, 'Q' },
        { 12, 'Q', 1.0f },
        { 13, 'Z', 0.0f },
        { 21, 0, 1.0f },
        { 22, 0, 0.0f },
        { 24, 0, 1.0f },
        { 26, 0, 52.0f },
        { 33, 0, 0.0f },
        { 35, 0, 1.0f },
        { 27, 0, InputMapper::NoMapping },
        { 32, 0, InputMapper::NoMapping },
        { 41, 0, InputMapper::NoMapping },
        { -1, 0, InputMapper::NoMapping },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.GetValue(c.action, c.argument), c.value) << c.action;

    Mouse().SetRaw(-1, -1, 0x02);
    Keyboard().KeyDown('D');
    Frame();
    EXPECT_EQ(mapper.GetValue(EngineAction::FlySteer, 0), 2.0f) << "the right button's mask";
    EXPECT_EQ(mapper.GetValue(EngineAction::FlyRight, 0), 1.0f);
    EXPECT_EQ(mapper.GetValue(EngineAction::FlyForward, 0), 0.0f);
    EXPECT_EQ(mapper.GetValue(EngineAction::LeftButtonPressed, 0), 0.0f) << "pressed only in its frame";

    // F2 must be let go and pressed anew. A key still held gives no press, and the 0 below would
    // then say nothing about Shift.
    Keyboard().KeyUp(VirtualKey::Function(2));
    Frame();
    Keyboard().KeyDown(VirtualKey::Function(2));
    Keyboard().KeyDown(VirtualKey::Shift);
    Frame();
    EXPECT_EQ(mapper.GetValue(24, 0), 0.0f) << "Shift blocks the tool keys";
}

// Each tool key reaches its own action in the frame it goes down, and no
// other of 14 to 25; F12 has no action.
TEST_F(InputMapperDefault, EachToolKeyReachesOnlyItsAction)
{
    using namespace VirtualKey;
    using namespace EngineAction;
    ::InputMapperDefault mapper;
    // Lies outside the actions the loop goes through, so the F12 row expects 0 from each of them.
    constexpr int None = -1;
    const struct
    {
        int key;
        int action;
    } cases[] = { { LeftShift, LeftShiftHeld }, { Function(11), F11Pressed }, { Up, UpPressed }, { Down, DownPressed },
        { Right, RightPressed }, { Left, LeftPressed }, { Function(3), F3Pressed }, { Function(2), F2Pressed },
        { Function(1), F1Pressed }, { Function(12), None } };
    // Each row starts with a fresh keyboard. Otherwise the left Shift of the first row would still
    // be held and would answer its own action in the rows after it.
    for (const auto& c : cases) {
        *KeyboardInput::Instance() = ::KeyboardInput();
        Keyboard().KeyDown(c.key);
        Frame();
        for (int action = LeftShiftHeld; action <= F1Pressed; ++action)
            EXPECT_EQ(mapper.GetValue(action, 0), action == c.action ? 1.0f : 0.0f) << c.key << " " << action;
    }
}

TEST_F(InputMapperDefault, BesideTheGameMapperEachAnswersItsOwnNumbers)
{
    ::InputMapperDefault engine;
    InputMapperGameFHV game;
    // The engine mapper is registered first and so is asked first; the game's mapper gets only
    // what it declines.
    InputController::Instance()->RegisterInputMapper(&engine);
    InputController::Instance()->RegisterInputMapper(&game);
    Mouse().SetRaw(40, 30, 1);
    Frame();
    EXPECT_EQ(InputController::Instance()->GetValue(0, 0), 40.0f);
    EXPECT_EQ(InputController::Instance()->GetValue(GameAction::PointerX, 0), 40.0f);
    EXPECT_EQ(InputController::Instance()->GetValue(27, 0), 0.0f) << "declined by one, answered 0 by the other";
}

} // namespace
