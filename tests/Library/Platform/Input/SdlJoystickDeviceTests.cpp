/*
 * Checks joystick reading, mostly against a virtual SDL controller: axes are scaled to -127 to
 * 127, buttons become bits, and a press that ends before the next poll is still reported. The
 * fixture's tests set the virtual device's state, then call Poll and ReadState in that order.
 */
#include "Library/Platform/Input/SdlJoystickDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(SdlJoystickDevice, FullDeflectionEitherWayReadsTheWholeRange)
{
    // A step is 32767 / 127, about 258, and fractions are cut towards zero: 259 gives 1, and
    // 16384, about 63.5 steps, gives 63.
    const struct
    {
        int sdl;
        int scaled;
    } cases[] = { { 32767, 127 }, { -32768, -127 }, { 0, 0 }, { 16384, 63 }, { -16384, -63 }, { 259, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(SdlJoystickDevice::ScaleAxis(c.sdl), c.scaled) << c.sdl;
}

// A virtual controller of SDL's own, opened as a real one would be.
class VirtualController : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 4, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SdlJoystickDevice::OpenAttached(devices));
        ASSERT_EQ(devices.size(), 1u);
        // The lookup by instance id finds only opened joysticks, so it has to follow OpenAttached.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    void TearDown() override
    {
        if (!devices.empty()) {
            // The devices go before the subsystem they were opened from is released.
            devices.clear();
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK); // balances OpenAttached
        }
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    int index = -1;
    std::vector<std::unique_ptr<JoystickDevice>> devices;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, AtFullDeflectionReadsTheWholeRange)
{
    SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
    SDL_JoystickSetVirtualAxis(joystick, 1, -32768);
    SDL_JoystickSetVirtualButton(joystick, 1, 1);
    JoystickState state;
    ASSERT_TRUE(devices[0]->Poll());
    ASSERT_TRUE(devices[0]->ReadState(state));
    EXPECT_EQ(state.axes[0], 127);
    EXPECT_EQ(state.axes[1], -127);
    // Button 1 is bit 1, hence 2.
    EXPECT_EQ(state.buttons, 2u);
}

// A press and release between two polls reach the state through SDL's
// events, though the buttons read up again.
TEST_F(VirtualController, AQuickPressBetweenTwoReadsIsReportedOnce)
{
    SDL_JoystickSetVirtualButton(joystick, 2, 1);
    // Without this update SDL would see only the final released state, and no press.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(joystick, 2, 0);
    JoystickState state;
    ASSERT_TRUE(devices[0]->Poll());
    ASSERT_TRUE(devices[0]->ReadState(state));
    EXPECT_EQ(state.buttons, 0u);
    EXPECT_EQ(state.wentDown, 4u);
    EXPECT_EQ(state.wentUp, 4u);
    // No poll in between: reading alone clears the reported presses.
    ASSERT_TRUE(devices[0]->ReadState(state));
    EXPECT_EQ(state.wentDown, 0u);
}
