/*
 * Makes buffers over new or shared data and ties each one to the device's mixer, where it
 * registers itself on construction. Bad arguments and a failed allocation of the sample bytes are
 * answered with a result code.
 */
#include "Library/Platform/Sound/SoundDevice.h"

#include <new>

namespace Snd {

SoundDevice::SoundDevice(int outputRate)
    : mixer(outputRate)
{
}

SoundResult SoundDevice::CreateSoundBuffer(
    const SoundFormat& format, int bytes, uint32_t caps, std::unique_ptr<SoundBuffer>& buffer)
{
    // Emptied first, so the caller holds no buffer after a failure.
    buffer.reset();
    if (!format.IsValid() || bytes < format.BlockAlign() || bytes > MaxBufferBytes)
        return SoundResult::InvalidParameter;
    auto data = std::make_shared<SoundData>();
    data->format = format;
    try {
        // 8-bit silence is the middle value.
        data->bytes.assign(static_cast<size_t>(bytes), format.bits == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        return SoundResult::OutOfMemory;
    }
    // Bits outside the known controls are dropped here, so GetCaps does not report them.
    buffer = std::make_unique<SoundBuffer>(mixer, std::move(data), caps & BufferCaps::All);
    return SoundResult::Ok;
}

SoundResult SoundDevice::DuplicateSoundBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate)
{
    // Only the data pointer and the controls are passed on; the play state starts from the member
    // defaults.
    duplicate = std::make_unique<SoundBuffer>(mixer, original.GetData(), original.GetCaps());
    return SoundResult::Ok;
}

SoundResult SoundDevice::SetCooperativeLevel(SDL_Window* window, int level)
{
    if (level != CooperativePriority)
        return SoundResult::InvalidParameter;
    focusWindow = window;
    return SoundResult::Ok;
}

} // namespace Snd
