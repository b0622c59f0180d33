// The sound device of the sound-buffer layer: makes sound buffers and plays
// them through its mixer.
//
// A device is one of two back-ends: SdlSoundDevice (the speakers, through
// SDL2's audio callback) or NullSoundDevice (mixes into memory when a test
// asks). Buffers are zero-filled when made; a duplicate shares its
// original's data. The cooperative level names the window whose focus the
// sound follows: while that window lacks focus the speakers are silent. Every
// buffer must be destroyed before its device.
//
// Threads: buffers may be made and destroyed on any thread; the game uses
// the main thread only.
#pragma once

#include "Library/Platform/Sound/SoundBuffer.h"
#include "Library/Platform/Sound/SoundMixer.h"
#include "Library/Platform/Sound/SoundTypes.h"

#include <atomic>
#include <memory>

struct SDL_Window;

namespace Snd {

class SoundDevice
{
public:
    virtual ~SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // InvalidParameter for a format the mixer cannot play or a size outside
    // one sample frame to MaxBufferBytes.
    SoundResult CreateSoundBuffer(
        const SoundFormat& format, int bytes, uint32_t caps, std::unique_ptr<SoundBuffer>& buffer);
    // A new buffer over the same data, with the original's controls,
    // stopped at position 0, at full volume, centred, at the data's rate.
    SoundResult DuplicateSoundBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate);
    // level must be CooperativePriority; the window may be null (no window:
    // never muted).
    SoundResult SetCooperativeLevel(SDL_Window* window, int level);

    int GetOutputRate() const { return mixer.GetOutputRate(); }

protected:
    explicit SoundDevice(int outputRate);

    SoundMixer mixer;
    std::atomic<SDL_Window*> focusWindow { nullptr };
};

} // namespace Snd
