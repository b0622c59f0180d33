// The sound device for tests: nothing reaches a speaker; a test pulls the
// mixed stream when it wants it.
//
// Implements: everything of SoundDevice; Mix runs one pass of our mixer
// into memory, exactly as the speakers' device does on its audio thread, so
// play positions move only when a test mixes.
// Does not implement: muting by window focus (there is no window).
#pragma once

#include "Library/Platform/Sound/SoundDevice.h"

#include <vector>

namespace Snd {

class NullSoundDevice : public SoundDevice
{
public:
    static constexpr int DefaultRate = 44100;

    explicit NullSoundDevice(int outputRate = DefaultRate);

    // frames stereo frames, left and right interleaved.
    std::vector<int16_t> Mix(int frames);
    void Mix(int16_t* out, int frames) { mixer.Mix(out, frames, false); }
};

} // namespace Snd
