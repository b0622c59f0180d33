/*
 * Returns mixed stereo output on request, in a vector of two samples per frame.
 */
#include "Library/Platform/Sound/NullSoundDevice.h"

namespace Snd {

NullSoundDevice::NullSoundDevice(int outputRate)
    : SoundDevice(outputRate)
{
}

std::vector<int16_t> NullSoundDevice::Mix(int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    Mix(out.data(), frames);
    return out;
}

} // namespace Snd
