// One game controller, polled once per frame.
//
// Keeps this and the last frame's buttons (the first 32; a button pressed
// and released between two polls reads pressed and released), axes (X, Y,
// second X, second Y in -1..1) and direction bits (an axis beyond half way:
// 0x10000 X left, 0x20000 X right, 0x40000 Y up, 0x80000 Y down, and the
// same four times 0x10 for the second pair). A lost device is tried once per
// frame and reads as all zero until it is back, so a controller that stays
// unplugged never stalls the frame.
#pragma once

#include <cstdint>
#include <memory>

class JoystickDevice;

class JoystickInput
{
public:
    JoystickInput(std::unique_ptr<JoystickDevice> device, int number);
    virtual ~JoystickInput();

    void Poll();

    int GetNumber() const { return number; }
    uint32_t GetButtons() const { return buttons; }
    uint32_t GetPressed() const { return pressed; }
    uint32_t GetReleased() const { return released; }
    bool IsButtonDown(int button) const { return button >= 0 && button < 32 && (buttons >> button & 1u) != 0; }
    // 0 X, 1 Y, 2 second X, 3 second Y.
    float GetAxis(int axis) const { return axis >= 0 && axis < AxisCount ? axes[axis] : 0.0f; }
    uint32_t GetDirections() const { return directions; }

private:
    static constexpr int AxisCount = 4;

    std::unique_ptr<JoystickDevice> device;
    int number;
    uint32_t buttons = 0;
    uint32_t lastButtons = 0;
    uint32_t pressed = 0;
    uint32_t released = 0;
    float axes[AxisCount] = {};
    float lastAxes[AxisCount] = {};
    uint32_t directions = 0;
    uint32_t lastDirections = 0;
};
