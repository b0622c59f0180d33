/*
 * Holds the play state that the mixer moves forward and that callers change from outside. The
 * constructor registers the buffer with its mixer and the destructor takes it out again, so the
 * mixer can reach it for as long as it exists. Calls that touch the guarded state take the mixer's
 * lock, which a mix pass holds from start to end, so a change takes effect between passes and not
 * within one. Lock is different: it gives out pointers straight into the shared data without
 * taking that lock.
 */
#include "Library/Platform/Sound/SoundBuffer.h"

#include "Library/Platform/Sound/SoundMixer.h"

#include <algorithm>
#include <mutex>

namespace Snd {

SoundBuffer::SoundBuffer(SoundMixer& owner, std::shared_ptr<SoundData> pcm, uint32_t controls)
    : mixer(owner)
    , data(std::move(pcm))
    , caps(controls)
{
    mixer.Add(this);
}

SoundBuffer::~SoundBuffer()
{
    // Waits for a running pass to finish, so the mixer is not using this buffer while its members
    // are destroyed.
    mixer.Remove(this);
}

SoundResult SoundBuffer::Lock(int offset, int bytes, void*& first, int& firstBytes, void*& second, int& secondBytes)
{
    const int size = GetSize();
    if (offset < 0 || offset >= size || bytes <= 0 || bytes > size)
        return SoundResult::InvalidParameter;
    first = data->bytes.data() + offset;
    // With a size of 1000, offset 900 and 300 bytes, first covers the last 100 bytes and second
    // the 200 bytes at the start.
    firstBytes = std::min(bytes, size - offset);
    secondBytes = bytes - firstBytes;
    second = secondBytes > 0 ? data->bytes.data() : nullptr;
    return SoundResult::Ok;
}

SoundResult SoundBuffer::Unlock(void* first, int firstBytes, void* second, int secondBytes)
{
    return SoundResult::Ok;
}

SoundResult SoundBuffer::Play(bool loop)
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    playing = true;
    looping = loop;
    return SoundResult::Ok;
}

SoundResult SoundBuffer::Stop()
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    playing = false;
    return SoundResult::Ok;
}

SoundResult SoundBuffer::SetCurrentPosition(int byteOffset)
{
    if (byteOffset < 0 || byteOffset >= GetSize())
        return SoundResult::InvalidParameter;
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    // The division drops a partial frame and the shift clears the fraction: byte 10 of 16-bit
    // stereo (4 bytes a frame) becomes frame 2, exactly.
    position = static_cast<uint64_t>(byteOffset / GetFormat().BlockAlign()) << 32;
    return SoundResult::Ok;
}

SoundResult SoundBuffer::GetCurrentPosition(int& play, int& write) const
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    // The fraction between two frames is dropped, so the answer is a multiple of the frame size.
    play = static_cast<int>(position >> 32) * GetFormat().BlockAlign();
    write = play;
    return SoundResult::Ok;
}

uint32_t SoundBuffer::GetStatus() const
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    if (!playing)
        return 0;
    return looping ? BufferStatus::Playing | BufferStatus::Looping : BufferStatus::Playing;
}

SoundResult SoundBuffer::SetVolume(int hundredthsDb)
{
    if ((caps & BufferCaps::Volume) == 0)
        return SoundResult::ControlUnavailable;
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    volume = std::clamp(hundredthsDb, MinVolume, MaxVolume);
    return SoundResult::Ok;
}

int SoundBuffer::GetVolume() const
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    return volume;
}

SoundResult SoundBuffer::SetPan(int hundredthsDb)
{
    if ((caps & BufferCaps::Pan) == 0)
        return SoundResult::ControlUnavailable;
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    pan = std::clamp(hundredthsDb, MinPan, MaxPan);
    return SoundResult::Ok;
}

int SoundBuffer::GetPan() const
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    return pan;
}

SoundResult SoundBuffer::SetFrequency(int hertz)
{
    if ((caps & BufferCaps::Frequency) == 0)
        return SoundResult::ControlUnavailable;
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    // OriginalFrequency is 0, which the clamp alone would raise to MinFrequency, so it is let
    // through first.
    frequency = hertz == OriginalFrequency ? OriginalFrequency : std::clamp(hertz, MinFrequency, MaxFrequency);
    return SoundResult::Ok;
}

int SoundBuffer::GetFrequency() const
{
    const std::lock_guard<std::mutex> guard(mixer.Mutex());
    return frequency == OriginalFrequency ? GetFormat().rate : frequency;
}

} // namespace Snd
