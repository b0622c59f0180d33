/*
 * Works out how long a sound lasts: 176400 bytes of 16-bit stereo at 44100 give one second.
 */
#include "Library/Audio/SampleData.h"

float SampleData::Duration() const
{
    const long long bitsPerSecond = static_cast<long long>(bits) * channels * rate;
    if (bitsPerSecond <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(bytes) * 8.0 / static_cast<double>(bitsPerSecond));
}
