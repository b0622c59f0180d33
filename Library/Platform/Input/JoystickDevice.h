// One attached game controller as the joystick code reads it.
//
// A state has four axes in -127..127 (X, Y, second X, second Y), the
// first 32 buttons as a bit mask, and the buttons that went down and up
// since the last read, which the mask alone misses for a quick press. A device can be lost (unplugged, or taken
// by another program); Poll then fails, and Acquire tries once to get it
// back. Nothing here loops or logs: the caller decides how often to try.
#pragma once

#include <cstdint>

struct JoystickState
{
    static constexpr int AxisCount = 4;
    static constexpr int AxisRange = 127;

    int axes[AxisCount] = {};
    uint32_t buttons = 0;
    uint32_t wentDown = 0;
    uint32_t wentUp = 0;
};

class JoystickDevice
{
public:
    virtual ~JoystickDevice() = default;

    // Fetches fresh data; false when the device is lost.
    virtual bool Poll() = 0;
    // One attempt to regain a lost device.
    virtual bool Acquire() = 0;
    // The state fetched by the last successful Poll, with the presses and
    // releases since the last read; false when there is none.
    virtual bool ReadState(JoystickState& state) = 0;
};
