// The values the sound-buffer layer shares with its callers: results,
// formats, buffer capabilities and status bits, and the ranges of volume,
// pan and frequency.
//
// Volumes and pans are hundredths of a decibel, as the game's sample code
// speaks them: a volume of 0 is the sound as recorded, -10000 is silence; a
// pan below 0 turns the right channel down by that much, above 0 the left.
// Gains follow 10^(hundredths / 2000). Nothing here touches a device.
#pragma once

#include <cstdint>

namespace Snd {

enum class SoundResult : uint32_t
{
    Ok = 0,
    NoDevice = 0x5D01, // no sound output could be opened
    InvalidParameter = 0x5D02, // a format, size or range that makes no sense
    ControlUnavailable = 0x5D03, // the buffer was made without that control
    OutOfMemory = 0x5D04,
};

inline bool Succeeded(SoundResult result)
{
    return result == SoundResult::Ok;
}

// Interleaved little-endian PCM: 8-bit unsigned or 16-bit signed, mono or
// stereo.
struct SoundFormat
{
    int channels = 0;
    int rate = 0;
    int bits = 0;

    int BlockAlign() const { return channels * bits / 8; }
    bool IsValid() const
    {
        return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= MinRate && rate <= MaxRate;
    }

    static constexpr int MinRate = 100;
    static constexpr int MaxRate = 200000;
};

// Controls a buffer is made with; setting any other fails.
namespace BufferCaps {
constexpr uint32_t Volume = 1;
constexpr uint32_t Frequency = 2;
constexpr uint32_t Pan = 4;
constexpr uint32_t All = Volume | Frequency | Pan;
} // namespace BufferCaps

// Bits of SoundBuffer::GetStatus.
namespace BufferStatus {
constexpr uint32_t Playing = 1;
constexpr uint32_t Looping = 4;
} // namespace BufferStatus

constexpr int MinVolume = -10000;
constexpr int MaxVolume = 0;
constexpr int MinPan = -10000;
constexpr int MaxPan = 10000;
// A frequency of 0 plays the buffer at its own rate.
constexpr int OriginalFrequency = 0;
constexpr int MinFrequency = 100;
constexpr int MaxFrequency = 200000;
// The largest buffer the layer makes (256 MiB).
constexpr int MaxBufferBytes = 0x10000000;
// The cooperative level the game asks for; the only one there is.
constexpr int CooperativePriority = 2;

// The linear gain of an attenuation in hundredths of a decibel.
float AttenuationToGain(int hundredthsDb);

} // namespace Snd
