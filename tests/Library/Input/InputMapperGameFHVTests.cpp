/*
 * Drives the mapper through the shared input controller with hand-set mouse and keyboard state,
 * one frame at a time, and checks what the game actions answer. A test sets the raw device state
 * first and then runs a frame, so the answers read afterwards belong to that frame. Presses,
 * releases, clicks and double presses come from differences between frames and from elapsed time,
 * which makes the number and length of the frames part of what is expected.
 */
#include "InputFixture.h"

#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/InputMapperGameFHV.h"
#include "Library/Platform/Input/InputEvent.h"
#include "Library/Platform/Input/VirtualKeys.h"

#include <set>

namespace {

using namespace GameAction;

// Named after the class under test, written ::InputMapperGameFHV in this file.
class InputMapperGameFHV : public InputFixture
{
protected:
    static constexpr int NoButton = 0;

    // The body runs after the member mapper has been built, so the controller is given a complete
    // object.
    InputMapperGameFHV() { InputController::Instance()->RegisterInputMapper(&mapper); }

    static float Value(int action) { return InputController::Instance()->GetValue(action, -1); }

    // One frame with the given mouse buttons held.
    static void MouseFrame(int buttons, float dt)
    {
        Mouse().SetRaw(-1, -1, buttons);
        Frame(dt);
    }

    // Holds the key for exactly one frame. The release is set after that frame, so it takes effect
    // in the next one; a test that wants a second press runs a frame in between so that the key is
    // seen up.
    static void Tap(int key, float dt)
    {
        Keyboard().KeyDown(key);
        Frame(dt);
        Keyboard().KeyUp(key);
    }

    ::InputMapperGameFHV mapper;
};

// A single click cannot be reported at the press, because a second press could still turn it into
// a double click. The press itself answers at once through ButtonPressed, and RideClick follows
// for one frame when the click time has run out.
TEST_F(InputMapperGameFHV, ASingleClickSettlesOnceAfterTheClickTime)
{
    MouseFrame(MouseButtons::Left, 0.1f);
    EXPECT_EQ(Value(AnyButtonPressed), 1.0f);
    EXPECT_EQ(Value(ButtonPressed), 1.0f);
    EXPECT_EQ(Value(WalkToPointer), 1.0f);
    EXPECT_EQ(Value(RideClick), 0.0f);

    // The press reaches the click timer in the next update, which starts it.
    int settledFrames = 0;
    float sincePressSeen = 0.0f;
    // Frame 0 starts the timer and adds nothing; frames 1, 2 and 3 bring the sum to about 0.3 s,
    // where the click settles. The remaining frames show that it does not settle a second time.
    for (int frame = 0; frame < 8; ++frame) {
        MouseFrame(NoButton, 0.1f);
        if (frame > 0)
            sincePressSeen += 0.1f;
        if (Value(RideClick) == 1.0f) {
            ++settledFrames;
            // The bounds lie half a frame either side of 0.3 s, so rounding in the summed 0.1 s
            // steps cannot decide the result.
            EXPECT_GT(sincePressSeen, 0.25f);
            EXPECT_LT(sincePressSeen, 0.35f);
        }
        EXPECT_EQ(Value(ButtonPressed), 0.0f);
    }
    EXPECT_EQ(settledFrames, 1);
}

TEST_F(InputMapperGameFHV, ASecondPressWithinTheClickTimeIsADoubleClick)
{
    MouseFrame(MouseButtons::Left, 0.1f);
    // This frame both releases the button and starts the click timer. The second press then comes
    // 0.2 s later, before the 0.3 s at which a lone click settles, and it is answered in its own
    // frame.
    MouseFrame(NoButton, 0.1f);
    MouseFrame(NoButton, 0.1f);
    MouseFrame(MouseButtons::Left, 0.1f);
    EXPECT_EQ(Value(RideDoubleClick), 1.0f);
    EXPECT_EQ(Value(RideClick), 0.0f);
}

TEST_F(InputMapperGameFHV, RightButtonActionsAnswerTheMaskedValue)
{
    MouseFrame(MouseButtons::Right, 0.1f);
    // The answer is the button's bit, not 1, so callers must test these actions for non-zero
    // instead of comparing with 1.
    EXPECT_EQ(Value(MinigameRightClick), 2.0f);
    EXPECT_EQ(Value(SecondaryButton), 2.0f);
    EXPECT_EQ(Value(WalkToPointer), 0.0f);
    MouseFrame(NoButton, 0.1f);
    EXPECT_EQ(Value(MenuButtonReleased), 0.0f); // left released only
}

// A double press does not cancel the single one: the timer started by the first press keeps
// running, and the single is reported for one frame when it ends, after the double has already
// been answered.
TEST_F(InputMapperGameFHV, UpPressedTwiceIsADoublePressAndTheSingleFollowsLater)
{
    Tap(VirtualKey::Up, 0.1f); // timer 0 here
    Frame(0.1f);
    Frame(0.1f);
    Tap(VirtualKey::Up, 0.1f); // 0.3 s after the first press
    EXPECT_EQ(Value(RideUpDouble), 1.0f);
    EXPECT_EQ(Value(RideUpSingle), 0.0f);
    Frame(0.1f);
    EXPECT_EQ(Value(RideUpSingle), 1.0f); // 0.4 s: the press time has run out
    Frame(0.1f);
    EXPECT_EQ(Value(RideUpSingle), 0.0f);
}

// Steering adds the two sides, so -1 and 1 give 0 when both arrows are down, while WalkLeft looks
// at its own key and still answers 1.
TEST_F(InputMapperGameFHV, ArrowSteeringCancelsWhenBothAreHeld)
{
    const struct
    {
        bool left;
        bool right;
        float value;
    } cases[] = { { false, false, 0.0f }, { true, false, -1.0f }, { false, true, 1.0f }, { true, true, 0.0f } };
    for (const auto& c : cases) {
        // Both keys are set in each row because the keyboard keeps its state from the row before.
        c.left ? Keyboard().KeyDown(VirtualKey::Left) : Keyboard().KeyUp(VirtualKey::Left);
        c.right ? Keyboard().KeyDown(VirtualKey::Right) : Keyboard().KeyUp(VirtualKey::Right);
        Frame();
        EXPECT_EQ(Value(RideArrowSteering), c.value) << c.left << c.right;
        EXPECT_EQ(Value(WalkLeft), c.left ? 1.0f : 0.0f);
    }
}

// The offset from the centre is taken as a share of half the width, here 400. Up to 0.05 it gives
// 0, from 0.7 it gives full steering, and between them it rises evenly. At x = 540 the share is
// 140 / 400 = 0.35, so the answer is (0.35 - 0.05) / 0.65, about 0.46.
TEST_F(InputMapperGameFHV, MouseSteeringRisesFromFiveToSeventyPercent)
{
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
        EXPECT_NEAR(Value(RideMouseSteering), c.value, 1e-5f) << c.x;
    }
}

TEST_F(InputMapperGameFHV, KeysAndUnlistedNumbers)
{
    Keyboard().KeyDown(VirtualKey::Escape);
    Keyboard().KeyDown('D');
    Frame();
    EXPECT_EQ(Value(GameAction::Pause), 1.0f);
    EXPECT_EQ(Value(RideCameraTurnD), 1.0f);
    // First + 10 lies inside the range, so the numbering has gaps, and a gap must answer 0 just as
    // a number outside the range does.
    for (const int unlisted : { First - 1, First + 10, Last + 1 })
        EXPECT_EQ(Value(unlisted), 0.0f) << unlisted;
    EXPECT_EQ(mapper.GetHeldKey(), VirtualKey::Escape); // the lowest code held
    // Both keys are still down here, so this frame differs from the last only in that Pause is no
    // longer newly pressed.
    Frame();
    EXPECT_EQ(Value(GameAction::Pause), 0.0f); // pressed, not held
}

TEST_F(InputMapperGameFHV, AfterResetAPressIsNotADoubleClick)
{
    MouseFrame(MouseButtons::Left, 0.05f);
    MouseFrame(NoButton, 0.05f);
    mapper.Reset();
    MouseFrame(MouseButtons::Left, 0.05f);
    EXPECT_EQ(Value(RideDoubleClick), 0.0f);
    // Three frames are the limit here. The first starts the timer for the new press and the others
    // bring it to 0.2 s; a fourth would reach 0.3 s and settle that press as a click of its own.
    for (int frame = 0; frame < 3; ++frame)
        MouseFrame(NoButton, 0.1f);
    EXPECT_EQ(Value(RideClick), 0.0f); // the press before the reset never settles
}

// The actions that answer other than 0 in the frame in which one key or
// button goes down: every action the key serves, and only those.
TEST_F(InputMapperGameFHV, EachKeyAndButtonReachesExactlyItsActions)
{
    using namespace VirtualKey;
    GraphicsManager::Instance()->SetScreenSize(800, 600);
    // These answer from where the pointer is, so a non-zero value says nothing about which key or
    // button went down.
    const std::set<int> readsPosition
        = { PointerX, PointerY, MinigameX, MinigameY, MinigamePointerX, MinigamePointerY };
    const struct
    {
        int key;
        int button;
        std::set<int> actions;
    } cases[] = {
        { Left, NoButton,
            { LeftHeld, WalkLeft, RideArrowSteering, MenuLeft, MenuLeftHeld, MinigameLeft, MinigameTurnLeft, MapLeft,
                CameraLeft } },
        { Right, NoButton,
            { RightHeld, WalkRight, RideArrowSteering, MenuRight, MenuRightHeld, MinigameRight, MinigameTurnRight,
                MapRight, CameraRight } },
        { Up, NoButton,
            { UpHeld, WalkForward, MenuUp, ContextListUp, MenuScrollUp, MinigameUp, MinigameForward, MapUp,
                CameraUp } },
        { Down, NoButton, { WalkBack, MenuDown, ContextListDown, MenuScrollDown, MinigameDown, MapDown, CameraDown } },
        { Space, NoButton, { SpacePressed, RideExit, MenuSelect, WorldClick, LeaveMinigame, MapClose } },
        { Backspace, NoButton, { MenuBack, CloseContextList } },
        { Return, NoButton, { MenuForward, WorldClick } },
        { Escape, NoButton, { GameAction::Pause } },
        { LeftShift, NoButton, { WalkRun } },
        { RightShift, NoButton, { WalkRun } },
        { Letter('A'), NoButton, { RideCameraTurnA, ShortcutA } },
        { Letter('B'), NoButton, { ShortcutB } },
        { Letter('D'), NoButton, { RideCameraTurnD } },
        { Letter('I'), NoButton, { Inventory } },
        { Letter('M'), NoButton, { ShortcutMinus } },
        { Letter('P'), NoButton, { ShortcutPlus } },
        { Digit(1), NoButton, { Key1, CloseLexicon } },
        { Digit(2), NoButton, { QuickMenu } },
        { Digit(3), NoButton, { Key3 } },
        { Digit(4), NoButton, { Key4 } },
        { 0, MouseButtons::Left,
            { AnyButtonPressed, WalkToPointer, PrimaryButton, ButtonPressed, MenuButton, MinigameButton, MinigameClick,
                DragStart, SkipLogo, Skip, ActivityClickA, ActivityClickB, ActivityClickC, FoodBagClick, FoodBowlClick,
                ActivityClickD } },
        { 0, MouseButtons::Right,
            { AnyButtonPressed, MinigameRightClick, MinigameRightPressed, DragRightPressed, SecondaryButton } },
    };
    // Each row starts from fresh devices and a reset mapper, since held keys or running press
    // timers from the row before would add actions to the answer. Actions that need time are
    // absent from the table: RideUpSingle is not in the Up row because it is reported only after
    // the press time.
    for (const auto& c : cases) {
        *KeyboardInput::Instance() = KeyboardInput();
        *MouseInput::Instance() = MouseInput();
        mapper.Reset();
        Mouse().SetRaw(400, 300, NoButton); // the centre: no mouse steering
        // An idle frame comes first so that the key or button goes from up to down in the next
        // one; without that change the pressed actions would have nothing to report.
        Frame();
        if (c.key != 0)
            Keyboard().KeyDown(c.key);
        Mouse().SetRaw(400, 300, c.button);
        Frame();
        std::set<int> answered;
        for (int action = First; action <= Last; ++action) {
            // Any non-zero answer counts, which takes in -1 from steering left and 2 from the
            // right button.
            if (!readsPosition.contains(action) && action != GameAction::Random && Value(action) != 0.0f)
                answered.insert(action);
        }
        EXPECT_EQ(answered, c.actions) << "key " << c.key << " button " << c.button;
    }
}

TEST_F(InputMapperGameFHV, DragsAndTheWheel)
{
    GraphicsManager::Instance()->SetScreenSize(800, 600);
    Mouse().SetRaw(400, 300, MouseButtons::Left);
    Frame();
    // Screen y grows downwards, so moving from 300 to 270 is a drag up, and 400 to 430 is a drag
    // right by 30.
    Mouse().SetRaw(430, 270, MouseButtons::Left);
    Frame();
    EXPECT_EQ(Value(DragRight), 1.0f);
    EXPECT_EQ(Value(DragUp), 1.0f);
    EXPECT_EQ(Value(DragLeft), 0.0f);
    EXPECT_EQ(Value(DragDown), 0.0f);
    EXPECT_EQ(Value(DragDeltaX), 30.0f);
    EXPECT_EQ(Value(PointerY), 270.0f);

    const struct
    {
        int notches;
        // The wheel actions answer 1 however many notches were turned, while the zoom actions
        // answer the number of notches, positive in either direction: 2 notches give WheelUp 1 and
        // ZoomIn 2.
        float up, down, zoomIn, zoomOut;
    } wheel[] = { { 2, 1.0f, 0.0f, 2.0f, 0.0f }, { -1, 0.0f, 1.0f, 0.0f, 1.0f }, { 0, 0.0f, 0.0f, 0.0f, 0.0f } };
    for (const auto& w : wheel) {
        Mouse().SetWheel(w.notches);
        Frame();
        EXPECT_EQ(Value(WheelUp), w.up) << w.notches;
        EXPECT_EQ(Value(WheelDown), w.down) << w.notches;
        EXPECT_EQ(Value(ZoomIn), w.zoomIn) << w.notches;
        EXPECT_EQ(Value(ZoomOut), w.zoomOut) << w.notches;
    }
}

} // namespace
