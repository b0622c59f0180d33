// The sound device of the running game: our mixer in SDL2's audio callback.
//
// Implements: 44.1 kHz 16-bit stereo output (SDL converts to what the
// hardware takes), the mixer run once per callback, silence while the
// cooperative level's window lacks input focus (an offscreen window counts
// as focused).
// Does not implement: choosing an output device (SDL's default is used).
//
// Open answers NoDevice when SDL has no audio output to give (no sound card,
// no sound server); OpenSilent then gives a device on SDL's own "dummy"
// driver, whose callback runs at the speakers' pace and whose sound nobody
// hears, so a machine without sound plays the game as one with it.
#pragma once

#include "Library/Platform/Sound/SoundDevice.h"

#include <cstdint>

namespace Snd {

class SdlSoundDevice : public SoundDevice
{
public:
    static constexpr int OutputRate = 44100;
    static constexpr int CallbackFrames = 1024;

    static SoundResult Open(std::unique_ptr<SoundDevice>& device);
    static SoundResult OpenSilent(std::unique_ptr<SoundDevice>& device);
    ~SdlSoundDevice() override;

private:
    SdlSoundDevice();
    static void Callback(void* self, uint8_t* stream, int bytes);
    bool IsMuted() const;

    uint32_t deviceId = 0;
};

} // namespace Snd
