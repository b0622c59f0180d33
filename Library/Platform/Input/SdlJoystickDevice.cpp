/*
 * Keeps one SDL controller per object and turns its readings into a JoystickState. Button presses
 * and releases come in by a separate path: an event watch gathers them into two masks, which
 * ReadState hands over and clears, while axes and held buttons are sampled during the call. After
 * an unplug Poll and ReadState fail until Acquire finds a match.
 */
#include "Library/Platform/Input/SdlJoystickDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

int SdlJoystickDevice::ScaleAxis(int sdlValue)
{
    // SDL's range is one step longer below zero than above; each half is
    // scaled on its own so that full deflection either way reads in full.
    constexpr int SdlMaximum = 32767;
    constexpr int SdlMinimum = 32768;
    // Division truncates towards zero: 32767 gives 127, -32768 gives -127, and anything within 258
    // of the centre gives 0.
    return sdlValue * JoystickState::AxisRange / (sdlValue >= 0 ? SdlMaximum : SdlMinimum);
}

bool SdlJoystickDevice::OpenAttached(std::vector<std::unique_ptr<JoystickDevice>>& devices)
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return false;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_Joystick* joystick = SDL_JoystickOpen(i); joystick != nullptr)
            devices.push_back(std::unique_ptr<JoystickDevice>(new SdlJoystickDevice(joystick)));
    }
    return true;
}

SdlJoystickDevice::SdlJoystickDevice(SDL_Joystick* joystick)
    : joystick(joystick)
{
    const SDL_JoystickGUID id = SDL_JoystickGetGUID(joystick);
    std::memcpy(guid, id.data, sizeof guid);
    SDL_AddEventWatch(OnEvent, this);
}

SdlJoystickDevice::~SdlJoystickDevice()
{
    // The watch holds a raw pointer to this object and OnEvent uses the handle, so it goes before
    // the handle is closed.
    SDL_DelEventWatch(OnEvent, this);
    if (joystick != nullptr)
        SDL_JoystickClose(joystick);
}

bool SdlJoystickDevice::Poll()
{
    if (joystick == nullptr || SDL_JoystickGetAttached(joystick) == SDL_FALSE)
        return false;
    SDL_JoystickUpdate();
    return true;
}

bool SdlJoystickDevice::Acquire()
{
    if (joystick != nullptr && SDL_JoystickGetAttached(joystick) == SDL_TRUE)
        return true;
    // A null handle makes Poll, ReadState and OnEvent give up early until a reopening succeeds.
    if (joystick != nullptr) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        const SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(i);
        if (std::memcmp(id.data, guid, sizeof guid) == 0) {
            joystick = SDL_JoystickOpen(i);
            return joystick != nullptr;
        }
    }
    return false;
}

int SdlJoystickDevice::OnEvent(void* self, SDL_Event* event)
{
    auto* device = static_cast<SdlJoystickDevice*>(self);
    const bool down = event->type == SDL_JOYBUTTONDOWN;
    // The watch sees other controllers' events too, hence the instance check; a shift by 32 or
    // more would be undefined for these masks.
    if ((!down && event->type != SDL_JOYBUTTONUP) || device->joystick == nullptr
        || event->jbutton.which != SDL_JoystickInstanceID(device->joystick) || event->jbutton.button >= 32)
        return 0;
    (down ? device->wentDown : device->wentUp) |= 1u << event->jbutton.button;
    return 0;
}

bool SdlJoystickDevice::ReadState(JoystickState& state)
{
    state = JoystickState {};
    // Taken before the attachment check, so even a failed read delivers the last presses, once.
    state.wentDown = wentDown;
    state.wentUp = wentUp;
    wentDown = wentUp = 0;
    if (joystick == nullptr || SDL_JoystickGetAttached(joystick) == SDL_FALSE)
        return false;
    const int axes = std::min(SDL_JoystickNumAxes(joystick), JoystickState::AxisCount);
    for (int i = 0; i < axes; ++i)
        state.axes[i] = ScaleAxis(SDL_JoystickGetAxis(joystick, i));
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(joystick, i) != 0)
            state.buttons |= 1u << i;
    }
    return true;
}
