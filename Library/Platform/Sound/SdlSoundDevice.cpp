#include "Library/Platform/Sound/SdlSoundDevice.h"

#include "Library/Platform/Window/PlatformWindow.h"

#include <SDL.h>

namespace Snd {

SdlSoundDevice::SdlSoundDevice()
    : SoundDevice(OutputRate)
{
}

SdlSoundDevice::~SdlSoundDevice()
{
    if (deviceId != 0)
        SDL_CloseAudioDevice(deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundResult SdlSoundDevice::Open(std::unique_ptr<SoundDevice>& device)
{
    device.reset();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return SoundResult::NoDevice;
    std::unique_ptr<SdlSoundDevice> sdl(new SdlSoundDevice());
    SDL_AudioSpec wanted {};
    wanted.freq = OutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = CallbackFrames;
    wanted.callback = Callback;
    wanted.userdata = sdl.get();
    SDL_AudioSpec obtained {};
    // No changes allowed: SDL converts our 44.1 kHz stereo to the hardware.
    sdl->deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (sdl->deviceId == 0)
        return SoundResult::NoDevice; // the destructor gives the subsystem back
    SDL_PauseAudioDevice(sdl->deviceId, 0);
    device = std::move(sdl);
    return SoundResult::Ok;
}

SoundResult SdlSoundDevice::OpenSilent(std::unique_ptr<SoundDevice>& device)
{
    // Over whatever the environment asked for; a later Open looks for the
    // speakers again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const SoundResult result = Open(device);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return result;
}

bool SdlSoundDevice::IsMuted() const
{
    // Reading the window's flags from the audio thread is a plain read of
    // what the main thread's event handling last stored.
    SDL_Window* window = focusWindow.load();
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) == 0
        && !PlatformWindow::IsOffscreen();
}

void SdlSoundDevice::Callback(void* self, uint8_t* stream, int bytes)
{
    auto* device = static_cast<SdlSoundDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(int16_t));
    device->mixer.Mix(reinterpret_cast<int16_t*>(stream), frames, device->IsMuted());
}

} // namespace Snd
