/*
 * Turns hundredths of a decibel into a linear factor, such as -2000 into 0.1.
 */
#include "Library/Platform/Sound/SoundTypes.h"

#include <cmath>

namespace Snd {

float AttenuationToGain(int hundredthsDb)
{
    // Exactly 0 rather than 0.00001, so MixBuffer can test for silence.
    if (hundredthsDb <= MinVolume)
        return 0.0f;
    return std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

} // namespace Snd
