// Our mixer: adds every playing sound buffer into one stereo 16-bit stream.
//
// Each buffer is resampled from the rate it plays at to the output rate by
// linear interpolation between neighbouring sample frames, scaled by its
// volume and pan gains and summed; the sum is clipped to 16 bits. A mono
// buffer feeds both sides. While muted the buffers run on exactly as they
// would be heard, only the output is silence.
//
// Implements: 8-bit unsigned and 16-bit signed PCM, mono and stereo, any
// rate from 100 Hz to 200 kHz, looping and one-shot play.
// Does not implement: 3D positioning, effects, more than two channels.
//
// Threads: Mix runs on the audio thread; Add, Remove and every state change
// of a buffer take Mutex() on the caller's thread. Mix allocates only when a
// pass is longer than every pass before it.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace Snd {

class SoundBuffer;

class SoundMixer
{
public:
    explicit SoundMixer(int outputRate);
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    int GetOutputRate() const { return outputRate; }

    // Writes frames stereo frames (2 × frames values) into out.
    void Mix(int16_t* out, int frames, bool muted);

    void Add(SoundBuffer* buffer);
    void Remove(SoundBuffer* buffer);
    std::mutex& Mutex() const { return mutex; }

private:
    // Adds one buffer into the pass; stops a one-shot that ran out.
    void MixBuffer(SoundBuffer& buffer, int frames);
    // Moves a buffer that is not heard on by frames output frames.
    static bool Advance(uint64_t& position, uint64_t step, uint64_t end, bool loop, int frames);

    const int outputRate;
    mutable std::mutex mutex;
    std::vector<SoundBuffer*> buffers;
    std::vector<float> sum; // the pass being mixed, left and right interleaved
};

} // namespace Snd
