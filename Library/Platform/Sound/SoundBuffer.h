// One sound buffer of the sound-buffer layer: PCM data and the state of one
// playing copy of it.
//
// Copies made by SoundDevice::DuplicateSoundBuffer share the data (writing
// through one is heard through all) and each keeps its own play position,
// volume, pan, frequency and status. A buffer plays once or looping from its
// play position; a one-shot that reaches its end stops and goes back to 0.
// Setting a control the buffer was not made with answers
// ControlUnavailable; values outside their range are kept within it
// (volume -10000 to 0, pan -10000 to 10000, frequency 0 or 100 to 200,000).
//
// Threads: every call may come from any thread; the state is guarded by the
// lock of the mixer that plays the buffer, so a call waits while a mix pass
// runs. The bytes handed out by Lock are not guarded: the caller writes
// where the mixer is not reading, as with any sound buffer. A buffer must
// be destroyed before the device that made it.
#pragma once

#include "Library/Platform/Sound/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Snd {

class SoundMixer;

// The PCM of a buffer and all its copies.
struct SoundData
{
    SoundFormat format;
    std::vector<uint8_t> bytes;
};

class SoundBuffer
{
public:
    SoundBuffer(SoundMixer& mixer, std::shared_ptr<SoundData> data, uint32_t caps);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Hands out bytes bytes from offset on; the part past the end of the
    // buffer continues at its start (second, else null and 0). bytes must lie
    // within 1 and the buffer's size, offset within the buffer.
    SoundResult Lock(int offset, int bytes, void*& first, int& firstBytes, void*& second, int& secondBytes);
    // Nothing to give back: the bytes were written in place.
    SoundResult Unlock(void* first, int firstBytes, void* second, int secondBytes);

    SoundResult Play(bool loop);
    // Stops where it is; the play position stays.
    SoundResult Stop();
    // A byte offset, rounded down to a whole sample frame.
    SoundResult SetCurrentPosition(int byteOffset);
    // The byte offset the mixer reads next; the write position is the same
    // (the mixer reads no further ahead than its current pass).
    SoundResult GetCurrentPosition(int& play, int& write) const;
    uint32_t GetStatus() const;

    SoundResult SetVolume(int hundredthsDb);
    int GetVolume() const;
    SoundResult SetPan(int hundredthsDb);
    int GetPan() const;
    // Hz; OriginalFrequency plays at the data's own rate.
    SoundResult SetFrequency(int hertz);
    // The rate the buffer plays at, in Hz.
    int GetFrequency() const;

    int GetSize() const { return static_cast<int>(data->bytes.size()); }
    const SoundFormat& GetFormat() const { return data->format; }
    uint32_t GetCaps() const { return caps; }
    const std::shared_ptr<SoundData>& GetData() const { return data; }

private:
    friend class SoundMixer;

    SoundMixer& mixer;
    const std::shared_ptr<SoundData> data;
    const uint32_t caps;
    // Guarded by the mixer's lock.
    bool playing = false;
    bool looping = false;
    uint64_t position = 0; // sample frames, 32.32 fixed point
    int volume = MaxVolume;
    int pan = 0;
    int frequency = OriginalFrequency;
};

} // namespace Snd
