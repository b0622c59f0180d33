// Game controllers through SDL's joystick interface.
//
// SDL's first four axes become X, Y, second X and second Y, scaled from
// SDL's -32768..32767 to -127..127 so that full deflection either way reads
// the whole range; buttons beyond 32 are not read. A device
// that is unplugged is lost until one with the same GUID is attached again.
// The presses and releases come from SDL's button events as they are
// queued, so a press and release within one frame still count. Main thread
// only (SDL updates joysticks and queues their events there).
#pragma once

#include "Library/Platform/Input/JoystickDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_Joystick;
union SDL_Event;

class SdlJoystickDevice : public JoystickDevice
{
public:
    // Starts SDL's joystick subsystem and appends every attached controller
    // to devices, in SDL's order; a controller that will not open is left
    // out. False when the subsystem will not start.
    static bool OpenAttached(std::vector<std::unique_ptr<JoystickDevice>>& devices);

    ~SdlJoystickDevice() override;

    bool Poll() override;
    bool Acquire() override;
    bool ReadState(JoystickState& state) override;

    // An SDL axis value in -32768..32767 as -127..127.
    static int ScaleAxis(int sdlValue);

private:
    explicit SdlJoystickDevice(_SDL_Joystick* joystick);
    static int OnEvent(void* self, SDL_Event* event);

    _SDL_Joystick* joystick;
    unsigned char guid[16];
    uint32_t wentDown = 0;
    uint32_t wentUp = 0;
};
