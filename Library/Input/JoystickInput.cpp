/*
 * Turns one device reading per frame into button edges, scaled axes and direction bits. Poll moves
 * the present values into the last-frame copies before it overwrites them, so the edges compare
 * two consecutive polls.
 */
#include "Library/Input/JoystickInput.h"

#include "Library/Platform/Input/JoystickDevice.h"

#include <algorithm>

namespace {

// The direction bits of one pair of axes; the second pair's bits are the
// first pair's shifted by four.
uint32_t DirectionsOf(float x, float y)
{
    uint32_t bits = 0;
    if (x < -0.5f)
        bits |= 0x10000;
    if (x > 0.5f)
        bits |= 0x20000;
    if (y < -0.5f)
        bits |= 0x40000;
    if (y > 0.5f)
        bits |= 0x80000;
    return bits;
}

} // namespace

JoystickInput::JoystickInput(std::unique_ptr<JoystickDevice> device, int number)
    : device(std::move(device))
    , number(number)
{
}

JoystickInput::~JoystickInput() = default;

void JoystickInput::Poll()
{
    JoystickState state;
    const bool fresh = device->Poll() || device->Acquire();
    // A failed read leaves zeros, so a button held until then comes out as released: lastButtons
    // 0x5 and buttons 0 give released 0x5.
    if (!fresh || !device->ReadState(state))
        state = JoystickState {};

    lastButtons = buttons;
    std::copy(axes, axes + AxisCount, lastAxes);
    lastDirections = directions;

    buttons = state.buttons;
    pressed = (buttons & ~lastButtons) | state.wentDown;
    released = (lastButtons & ~buttons) | state.wentUp;
    for (int i = 0; i < AxisCount; ++i)
        axes[i] = static_cast<float>(state.axes[i]) / static_cast<float>(JoystickState::AxisRange);
    // A second X of 0.8 gives 0x20000, shifted to 0x200000.
    directions = DirectionsOf(axes[0], axes[1]) | DirectionsOf(axes[2], axes[3]) << 4;
}
