/*
 * Plays raw mouse and keyboard states to a mapper frame by frame and checks what the
 * InputController answers for numbered actions. The fixture registers its own mapper, so the
 * values asked for pass through the controller on their way to the test. Frame lengths matter:
 * single and double presses are told apart by the time that passes between frames, so the tests
 * count seconds as well as frames.
 */
#include "InputFixture.h"

#include "Library/Application/InputMapperGameFHV.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

// Named after the class under test, written ::InputMapperGameFHV in this file.
class InputMapperGameFHV : public InputFixture
{
protected:
    InputMapperGameFHV() { InputController::Instance()->RegisterInputMapper(&mapper); }

    static float Value(int action) { return InputController::Instance()->GetValue(action, -1); }

    // One frame with the given mouse buttons held.
    static void MouseFrame(int buttons, float dt)
    {
        Mouse().SetRaw(-1, -1, buttons);
        Frame(dt);
    }

    // The key goes up after the frame, so a value read right after Tap still belongs to the press;
    // the release reaches the mapper with the next frame.
    static void Tap(int key, float dt)
    {
        Keyboard().KeyDown(key);
        Frame(dt);
        Keyboard().KeyUp(key);
    }

    ::InputMapperGameFHV mapper;
};

TEST_F(InputMapperGameFHV, ASingleClickSettlesOnceAfterTheClickTime)
{
    MouseFrame(1, 0.1f);
    EXPECT_EQ(Value(41), 1.0f);
    EXPECT_EQ(Value(94), 1.0f);
    EXPECT_EQ(Value(42), 1.0f);
    EXPECT_EQ(Value(53), 0.0f);

    // The press reaches the click timer in the next update, which starts it.
    int settledFrames = 0;
    // The first released frame starts the timer at 0 and is not counted. The following frames give
    // 0.1, 0.2 and 0.3, so the click settles at about 0.3; the bounds leave room for float
    // rounding.
    float sincePressSeen = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        MouseFrame(0, 0.1f);
        if (frame > 0)
            sincePressSeen += 0.1f;
        if (Value(53) == 1.0f) {
            ++settledFrames;
            EXPECT_GT(sincePressSeen, 0.25f);
            EXPECT_LT(sincePressSeen, 0.35f);
        }
        EXPECT_EQ(Value(94), 0.0f);
    }
    EXPECT_EQ(settledFrames, 1);
}

TEST_F(InputMapperGameFHV, ASecondPressWithinTheClickTimeIsADoubleClick)
{
    MouseFrame(1, 0.1f);
    MouseFrame(0, 0.1f);
    MouseFrame(0, 0.1f);
    // By the count of the test above, the timer stands at about 0.2 s here, so the click has not
    // settled yet.
    MouseFrame(1, 0.1f);
    EXPECT_EQ(Value(54), 1.0f);
    EXPECT_EQ(Value(53), 0.0f);
}

TEST_F(InputMapperGameFHV, RightButtonActionsAnswerTheMaskedValue)
{
    MouseFrame(2, 0.1f);
    // The answer is the button's bit in the mask, 2, and not 1 as for the left button.
    EXPECT_EQ(Value(105), 2.0f);
    EXPECT_EQ(Value(150), 2.0f);
    EXPECT_EQ(Value(42), 0.0f);
    MouseFrame(0, 0.1f);
    EXPECT_EQ(Value(71), 0.0f); // left released only
}

TEST_F(InputMapperGameFHV, UpPressedTwiceIsADoublePressAndTheSingleFollowsLater)
{
    Tap(VirtualKey::Up, 0.1f); // timer 0 here
    Frame(0.1f);
    Frame(0.1f);
    Tap(VirtualKey::Up, 0.1f); // 0.3 s after the first press
    EXPECT_EQ(Value(59), 1.0f);
    EXPECT_EQ(Value(58), 0.0f);
    Frame(0.1f);
    EXPECT_EQ(Value(58), 1.0f); // 0.4 s: the press time has run out
    Frame(0.1f);
    EXPECT_EQ(Value(58), 0.0f);
}

TEST_F(InputMapperGameFHV, ArrowSteeringCancelsWhenBothAreHeld)
{
    const struct
    {
        bool left;
        bool right;
        float value;
    } cases[] = { { false, false, 0.0f }, { true, false, -1.0f }, { false, true, 1.0f }, { true, true, 0.0f } };
    // The keyboard keeps its state between the cases, so each one sets both keys; otherwise Left
    // would still be held in the third.
    for (const auto& c : cases) {
        c.left ? Keyboard().KeyDown(VirtualKey::Left) : Keyboard().KeyUp(VirtualKey::Left);
        c.right ? Keyboard().KeyDown(VirtualKey::Right) : Keyboard().KeyUp(VirtualKey::Right);
        Frame();
        EXPECT_EQ(Value(62), c.value) << c.left << c.right;
        EXPECT_EQ(Value(46), c.left ? 1.0f : 0.0f);
    }
}

TEST_F(InputMapperGameFHV, MouseSteeringRisesFromFiveToSeventyPercent)
{
    // With a width of 800 the centre is 400 and the offset is measured against half the width. 420
    // gives 0.05, the edge of the dead zone; 540 gives 0.35, and (0.35 - 0.05) / 0.65 is about
    // 0.46; 799 is past 0.7 and is held at 1.
    GraphicsManager::Instance()->SetScreenSize(800, 600);
    const struct
    {
        int x;
        float value;
    } cases[] = {
        { 400, 0.0f },
        { 420, 0.0f },
        { 799, 1.0f },
        { 0, -1.0f },
        { 540, 0.3f / 0.65f },
    };
    for (const auto& c : cases) {
        Mouse().SetRaw(c.x, 300, 0);
        Frame();
        EXPECT_NEAR(Value(57), c.value, 1e-5f) << c.x;
    }
}

TEST_F(InputMapperGameFHV, KeysAndUnlistedNumbers)
{
    Keyboard().KeyDown(VirtualKey::Escape);
    Keyboard().KeyDown('D');
    Frame();
    EXPECT_EQ(Value(79), 1.0f);
    EXPECT_EQ(Value(63), 1.0f);
    EXPECT_EQ(Value(51), 0.0f);
    EXPECT_EQ(Value(12), 0.0f);
    EXPECT_EQ(Value(151), 0.0f);
    EXPECT_EQ(mapper.GetHeldKey(), VirtualKey::Escape); // the lowest code held
    Frame();
    EXPECT_EQ(Value(79), 0.0f); // pressed, not held
}

TEST_F(InputMapperGameFHV, AfterResetAPressIsNotADoubleClick)
{
    MouseFrame(1, 0.05f);
    MouseFrame(0, 0.05f);
    mapper.Reset();
    MouseFrame(1, 0.05f);
    EXPECT_EQ(Value(54), 0.0f);
    // The new press starts its timer in the first of these frames and stands at 0.2 s after the
    // third, too early to settle. A settled click here could come only from the earlier press.
    for (int frame = 0; frame < 3; ++frame)
        MouseFrame(0, 0.1f);
    EXPECT_EQ(Value(53), 0.0f); // the press before the reset never settles
}

} // namespace
