#include "InputFixture.h"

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
    Mouse().SetRaw(40, 30, 0x11);
    Keyboard().KeyDown(VirtualKey::Function(2));
    Keyboard().KeyDown('Q');
    Frame();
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
        { 7, 0, 17.0f },
        { 12, -1, 'Q' },
        { 12, 'Q', 1.0f },
        { 13, 'Z', 0.0f },
        { 21, 0, 1.0f },
        { 24, 0, 1.0f },
        { 26, 0, 52.0f },
        { 35, 0, 1.0f },
        { 27, 0, InputMapper::NoMapping },
        { 41, 0, InputMapper::NoMapping },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.GetValue(c.action, c.argument), c.value) << c.action;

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
    ::InputMapperDefault mapper;
    const struct
    {
        int key;
        int action; // -1: none
    } cases[] = { { LeftShift, 14 }, { Function(11), 15 }, { Up, 16 }, { Down, 17 }, { Right, 18 }, { Left, 19 },
        { Function(3), 20 }, { Function(2), 21 }, { Function(1), 22 }, { Function(12), -1 } };
    for (const auto& c : cases) {
        *KeyboardInput::Instance() = ::KeyboardInput();
        Keyboard().KeyDown(c.key);
        Frame();
        for (int action = 14; action <= 22; ++action)
            EXPECT_EQ(mapper.GetValue(action, 0), action == c.action ? 1.0f : 0.0f) << c.key << " " << action;
    }
}

TEST_F(InputMapperDefault, BesideTheGameMapperEachAnswersItsOwnNumbers)
{
    ::InputMapperDefault engine;
    InputMapperGameFHV game;
    InputController::Instance()->RegisterInputMapper(&engine);
    InputController::Instance()->RegisterInputMapper(&game);
    Mouse().SetRaw(40, 30, 1);
    Frame();
    EXPECT_EQ(InputController::Instance()->GetValue(0, 0), 40.0f);
    EXPECT_EQ(InputController::Instance()->GetValue(GameAction::PointerX, 0), 40.0f);
    EXPECT_EQ(InputController::Instance()->GetValue(27, 0), 0.0f) << "declined by one, answered 0 by the other";
}

} // namespace
