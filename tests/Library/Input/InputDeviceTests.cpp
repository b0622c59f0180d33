/*
 * Feeds raw key, mouse and joystick input to the device classes and checks what they report after
 * each frame. Input given between frames is only collected; Frame then turns it into held state
 * plus the presses and releases of that frame, which the next Frame clears. A press and release
 * that both fall between two frames must still be seen, though the key or button never reads as
 * held. Joysticks are polled through a fake device that can be unplugged.
 */
#include "InputFixture.h"

#include "Library/Input/JoystickInput.h"
#include "Library/Platform/Input/JoystickDevice.h"
#include "Library/Platform/Input/ScriptedEventSource.h"
#include "Library/Platform/Input/VirtualKeys.h"

namespace {

// Named after the class under test, written ::KeyboardInput in this file.
class KeyboardInput : public InputFixture
{
};
// Named after the class under test, written ::MouseInput in this file.
class MouseInput : public InputFixture
{
};
// Named after the class under test, written ::DXInput in this file.
class DXInput : public InputFixture
{
};

TEST_F(KeyboardInput, PressHoldAndReleaseEachShowForOneFrame)
{
    Keyboard().KeyDown('A');
    Frame();
    EXPECT_TRUE(Keyboard().IsDown('A'));
    EXPECT_TRUE(Keyboard().WasPressed('A'));
    EXPECT_EQ(Keyboard().GetHeldKey(), 'A');
    Frame();
    EXPECT_TRUE(Keyboard().IsDown('A'));
    EXPECT_FALSE(Keyboard().WasPressed('A'));
    Keyboard().KeyUp('A');
    Frame();
    EXPECT_FALSE(Keyboard().IsDown('A'));
    EXPECT_TRUE(Keyboard().WasReleased('A'));
    EXPECT_EQ(Keyboard().GetLastReleased(), 'A');
    EXPECT_EQ(Keyboard().GetHeldKey(), 0);
    Frame();
    // The last released key is a one-frame report as well and falls back to 0.
    EXPECT_EQ(Keyboard().GetLastReleased(), 0);
}

// A tap between two updates (a slow frame) is a press and a release of the
// next frame, never held; a tap in each of four frames is four presses.
TEST_F(KeyboardInput, AKeyTappedBetweenUpdatesReadsPressedAndReleased)
{
    // Four taps in a row show that each frame gets its own press and that nothing is carried over
    // or lost.
    for (int tap = 0; tap < 4; ++tap) {
        Keyboard().KeyDown('B');
        Keyboard().KeyUp('B');
        Frame();
        EXPECT_FALSE(Keyboard().IsDown('B'));
        EXPECT_TRUE(Keyboard().WasPressed('B')) << tap;
        EXPECT_TRUE(Keyboard().WasReleased('B')) << tap;
        EXPECT_EQ(Keyboard().GetLastReleased(), 'B');
    }
    Frame();
    EXPECT_FALSE(Keyboard().WasPressed('B'));
    EXPECT_FALSE(Keyboard().WasReleased('B'));
}

TEST_F(KeyboardInput, AKeyDownRepeatedWhileHeldIsNoNewPress)
{
    Keyboard().KeyDown('C');
    Frame();
    // Key repeat sends further key-downs while a key is held. The key was already down, so these
    // are not presses.
    Keyboard().KeyDown('C');
    Frame();
    EXPECT_TRUE(Keyboard().IsDown('C'));
    EXPECT_FALSE(Keyboard().WasPressed('C'));
    // The key ends the frame as it began, down, so comparing held states alone would miss this.
    // The press and release have to be noted as the events arrive.
    Keyboard().KeyUp('C');
    Keyboard().KeyDown('C');
    Frame();
    EXPECT_TRUE(Keyboard().IsDown('C'));
    EXPECT_TRUE(Keyboard().WasPressed('C')) << "let go and pressed again within the frame";
    EXPECT_TRUE(Keyboard().WasReleased('C'));
}

TEST_F(KeyboardInput, SideShiftComesFromTheSourceNotTheEvents)
{
    ScriptedEventSource source;
    Keyboard().SetSideKeySource(&source);
    Keyboard().KeyDown(VirtualKey::Shift);
    // The Shift event does not tell the side, so the source is asked for it and only the right one
    // reads as down.
    source.SetSideKeyHeld(VirtualKey::RightShift, true);
    Frame();
    EXPECT_TRUE(Keyboard().IsDown(VirtualKey::Shift));
    EXPECT_TRUE(Keyboard().IsDown(VirtualKey::RightShift));
    EXPECT_FALSE(Keyboard().IsDown(VirtualKey::LeftShift));
    // The source is a local, while the keyboard is shared and lives on; it must not keep a pointer
    // to it.
    Keyboard().SetSideKeySource(nullptr);
}

TEST_F(KeyboardInput, ReleasesSpellTypedWordsAndCharactersAreTakenOnce)
{
    for (const char key : std::string("XHORSE")) {
        Keyboard().KeyDown(key);
        Frame();
        Keyboard().KeyUp(key);
        Frame();
    }
    // Typed text is matched at its end and without regard to case: after XHORSE both "horse" and
    // "SE" fit, but "hors" does not, as an E follows it.
    EXPECT_TRUE(Keyboard().WasTyped("horse"));
    EXPECT_TRUE(Keyboard().WasTyped("SE"));
    EXPECT_FALSE(Keyboard().WasTyped("hors"));

    // A code above 0x7F must come back positive, since -1 means that no character is waiting.
    // Taking it also empties the slot.
    Keyboard().SetChar(0xE9);
    EXPECT_EQ(Keyboard().TakeChar(), 0xE9);
    EXPECT_EQ(Keyboard().TakeChar(), -1);
}

TEST_F(KeyboardInput, CodesOutsideTheTableAreIgnored)
{
    // The nearest codes on either side of the valid range 0 to 255; indexing with them would go
    // outside the table.
    Keyboard().KeyDown(-1);
    Keyboard().KeyDown(256);
    Frame();
    EXPECT_EQ(Keyboard().GetHeldKey(), 0);
    EXPECT_FALSE(Keyboard().IsDown(256));
}

TEST_F(MouseInput, FirstUpdateHasNoMovementThenDeltasFollowThePosition)
{
    Mouse().SetRaw(300, 200, 0);
    Frame();
    // Starts at 9 so that a GetDelta which writes nothing cannot pass for a zero.
    int dx = 9;
    int dy = 9;
    Mouse().GetDelta(dx, dy);
    // The first position has nothing to be compared with, so it must not count as a jump to (300,
    // 200).
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);

    Mouse().SetRaw(310, -1, -1); // y and buttons stay
    Frame();
    int x = 0;
    int y = 0;
    Mouse().GetPosition(x, y);
    Mouse().GetDelta(dx, dy);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(dy, 0);
}

TEST_F(MouseInput, ButtonMasksAndWheelLastOneFrame)
{
    Mouse().SetRaw(-1, -1, 3);
    Mouse().SetWheel(-2);
    Frame();
    EXPECT_EQ(Mouse().GetPressed(), 3);
    EXPECT_EQ(Mouse().GetWheel(), -2);
    // Going from mask 3 to 2 lets go of bit 1 only: released is 3 & ~2 = 1, and pressed is 2 & ~3
    // = 0.
    Mouse().SetRaw(-1, -1, 2);
    Frame();
    EXPECT_EQ(Mouse().GetPressed(), 0);
    EXPECT_EQ(Mouse().GetReleased(), 1);
    EXPECT_EQ(Mouse().GetButtons(), 2);
    EXPECT_EQ(Mouse().GetWheel(), 0);
}

TEST_F(MouseInput, AClickBetweenUpdatesReadsPressedAndReleased)
{
    // The buttons are 0 before and after, so the click shows only if each SetRaw notes its own
    // change.
    Mouse().SetRaw(50, 60, 1);
    Mouse().SetRaw(50, 60, 0);
    Frame();
    EXPECT_EQ(Mouse().GetButtons(), 0);
    EXPECT_EQ(Mouse().GetPressed(), 1);
    EXPECT_EQ(Mouse().GetReleased(), 1);
    Mouse().SetRaw(-1, -1, 2);
    Frame();
    EXPECT_EQ(Mouse().GetPressed(), 2) << "the next frame has only its own press";
    EXPECT_EQ(Mouse().GetReleased(), 0);
}

TEST_F(MouseInput, SetPositionMovesWithoutMovement)
{
    Mouse().SetRaw(10, 10, 0);
    Frame();
    // The position used for the next delta moves along; otherwise the next frame would report a
    // movement of (502, 374).
    Mouse().SetPosition(512, 384);
    Frame();
    int dx = 1;
    int dy = 1;
    Mouse().GetDelta(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// A controller that can be unplugged; counts the attempts to get it back.
class FakeJoystick : public JoystickDevice
{
public:
    bool attached = true;
    int acquireCalls = 0;
    JoystickState state;

    bool Poll() override { return attached; }
    bool Acquire() override
    {
        ++acquireCalls;
        return attached;
    }
    // Hands out the state even when unplugged, so the zeros expected of a lost controller must
    // come from the code that reads it.
    bool ReadState(JoystickState& out) override
    {
        out = state;
        return attached;
    }
};

FakeJoystick* AttachFake()
{
    auto device = std::make_unique<FakeJoystick>();
    // The plain pointer is taken before ownership moves to DXInput. It stays usable only while
    // DXInput keeps the device, which the fixture ends with Exit.
    FakeJoystick* fake = device.get();
    std::vector<std::unique_ptr<JoystickDevice>> devices;
    devices.push_back(std::move(device));
    ::DXInput::Instance()->Attach(std::move(devices));
    return fake;
}

TEST_F(DXInput, AxesButtonsAndDirectionsOfAController)
{
    FakeJoystick* fake = AttachFake();
    // Raw axes run from -127 to 127 and are scaled to -1 to 1. The small 10 on axis 3 is too weak
    // to count as a direction, so only three direction bits are expected.
    fake->state.axes[0] = -127;
    fake->state.axes[1] = 127;
    fake->state.axes[2] = 127;
    fake->state.axes[3] = 10;
    // The lowest and the highest of 32 buttons. The masks are unsigned, so that bit 31 is handled
    // like the others.
    fake->state.buttons = 0x80000001u;
    Frame();
    const JoystickInput* joystick = ::DXInput::Instance()->GetJoystick(0);
    ASSERT_NE(joystick, nullptr);
    EXPECT_FLOAT_EQ(joystick->GetAxis(0), -1.0f);
    EXPECT_FLOAT_EQ(joystick->GetAxis(1), 1.0f);
    EXPECT_EQ(joystick->GetDirections(), 0x10000u | 0x80000u | 0x200000u);
    EXPECT_TRUE(joystick->IsButtonDown(31));
    EXPECT_EQ(joystick->GetPressed(), 0x80000001u);
    fake->state.buttons = 1;
    Frame();
    EXPECT_EQ(joystick->GetReleased(), 0x80000000u);
    EXPECT_EQ(::DXInput::Instance()->GetJoystick(1), nullptr);
}

TEST_F(DXInput, AButtonPressedAndReleasedBetweenPollsReadsPressedAndReleased)
{
    FakeJoystick* fake = AttachFake();
    // The device itself reports the presses and releases since the last poll; the button mask
    // stays 0 and could not show them.
    fake->state.wentDown = fake->state.wentUp = 0x4;
    Frame();
    const JoystickInput* joystick = ::DXInput::Instance()->GetJoystick(0);
    EXPECT_EQ(joystick->GetButtons(), 0u);
    EXPECT_EQ(joystick->GetPressed(), 0x4u);
    EXPECT_EQ(joystick->GetReleased(), 0x4u);
}

TEST_F(DXInput, ALostControllerIsTriedOncePerFrameAndReadsZero)
{
    FakeJoystick* fake = AttachFake();
    // Button and axis are set although the controller is gone, so stale values would be noticed.
    fake->state.buttons = 1;
    fake->state.axes[0] = 127;
    fake->attached = false;
    for (int frame = 1; frame <= 3; ++frame) {
        Frame();
        // One attempt per frame, neither repeated within the frame nor given up after a failure.
        EXPECT_EQ(fake->acquireCalls, frame);
    }
    const JoystickInput* joystick = ::DXInput::Instance()->GetJoystick(0);
    EXPECT_EQ(joystick->GetButtons(), 0u);
    EXPECT_FLOAT_EQ(joystick->GetAxis(0), 0.0f);

    fake->attached = true;
    Frame();
    EXPECT_EQ(joystick->GetButtons(), 1u);
    // Once the poll succeeds again there is no need to acquire, so the count stays at 3.
    EXPECT_EQ(fake->acquireCalls, 3);
}

} // namespace
