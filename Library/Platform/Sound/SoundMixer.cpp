/*
 * Produces the output stream one pass at a time. Mix clears a float sum, lets MixBuffer add each
 * playing buffer to it, then converts the sum to 16 bits. MixBuffer works out step and gains and
 * hands them to a MixRun instance chosen by format, or to Advance when the volume is silent. Both
 * move the buffer's 32.32 position and answer false when a one-shot has run out. Mix holds the
 * mutex for the whole pass, which is why MixBuffer may use the buffer's guarded fields directly.
 */
#include "Library/Platform/Sound/SoundMixer.h"

#include "Library/Platform/Sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace Snd {

namespace {

// 2^-32, which turns the low 32 bits of a position into a fraction of a frame.
constexpr float FractionScale = 1.0f / 4294967296.0f;

template <int Bits> float ReadValue(const uint8_t* at)
{
    if constexpr (Bits == 8)
        return static_cast<float>(static_cast<int>(at[0]) - 128) * (1.0f / 128.0f);
    else
        return static_cast<float>(static_cast<int16_t>(at[0] | (at[1] << 8))) * (1.0f / 32768.0f);
}

template <int Bits, int Channels> void ReadFrame(const uint8_t* bytes, uint32_t frame, float& left, float& right)
{
    const uint8_t* at = bytes + static_cast<size_t>(frame) * Channels * (Bits / 8);
    left = ReadValue<Bits>(at);
    right = Channels == 2 ? ReadValue<Bits>(at + Bits / 8) : left;
}

// Mixes until the output is full or a one-shot runs out; false for the latter.
template <int Bits, int Channels>
bool MixRun(const uint8_t* bytes, uint32_t frameCount, uint64_t& position, uint64_t step, bool loop, float leftGain,
    float rightGain, float* out, int frames)
{
    const uint64_t end = static_cast<uint64_t>(frameCount) << 32;
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!loop)
                return false;
            // The remainder keeps the overshoot, so the loop stays in step: with 4 frames,
            // position 4.5 becomes 0.5.
            position %= end;
        }
        const uint32_t frame = static_cast<uint32_t>(position >> 32);
        // The last frame blends into frame 0 when looping, which joins the seam; a one-shot blends
        // it with itself, so nothing past the data is read.
        const uint32_t next = frame + 1 < frameCount ? frame + 1 : (loop ? 0 : frame);
        const float fraction = static_cast<float>(position & 0xFFFFFFFFu) * FractionScale;
        float l0, r0, l1, r1;
        ReadFrame<Bits, Channels>(bytes, frame, l0, r0);
        ReadFrame<Bits, Channels>(bytes, next, l1, r1);
        // Added, not assigned, since earlier buffers are already in the sum. Values 0.2 and 0.6 at
        // fraction 0.25 give 0.3 before the gain.
        out[2 * i] += (l0 + (l1 - l0) * fraction) * leftGain;
        out[2 * i + 1] += (r0 + (r1 - r0) * fraction) * rightGain;
        position += step;
    }
    // Checked again after the last frame, so a one-shot that ends exactly with the pass stops now,
    // and a looping position is left inside the data for GetCurrentPosition.
    if (position >= end) {
        if (!loop)
            return false;
        position %= end;
    }
    return true;
}

using RunFunction = bool (*)(const uint8_t*, uint32_t, uint64_t&, uint64_t, bool, float, float, float*, int);

RunFunction RunFor(const SoundFormat& format)
{
    if (format.bits == 8)
        return format.channels == 1 ? MixRun<8, 1> : MixRun<8, 2>;
    return format.channels == 1 ? MixRun<16, 1> : MixRun<16, 2>;
}

int16_t ToSample(float value)
{
    // Full scale is uneven: 1.0 becomes 32768 and is cut to 32767, while -1.0 fits as -32768.
    return static_cast<int16_t>(std::clamp(std::lrint(value * 32768.0f), -32768L, 32767L));
}

} // namespace

SoundMixer::SoundMixer(int rate)
    : outputRate(rate)
{
}

void SoundMixer::Add(SoundBuffer* buffer)
{
    const std::lock_guard<std::mutex> guard(mutex);
    buffers.push_back(buffer);
}

void SoundMixer::Remove(SoundBuffer* buffer)
{
    const std::lock_guard<std::mutex> guard(mutex);
    std::erase(buffers, buffer);
}

void SoundMixer::Mix(int16_t* out, int frames, bool muted)
{
    const std::lock_guard<std::mutex> guard(mutex);
    // The sum only grows; a shorter pass clears and uses just its front part.
    if (sum.size() < static_cast<size_t>(frames) * 2)
        sum.resize(static_cast<size_t>(frames) * 2);
    std::fill_n(sum.begin(), static_cast<size_t>(frames) * 2, 0.0f);
    for (SoundBuffer* buffer : buffers) {
        if (buffer->playing)
            MixBuffer(*buffer, frames);
    }
    // Muting comes after the mixing, so positions have moved on and one-shots have ended as usual.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = muted ? 0 : ToSample(sum[i]);
}

bool SoundMixer::Advance(uint64_t& position, uint64_t step, uint64_t end, bool loop, int frames)
{
    // One multiplication lands where MixRun's repeated steps would, with the same end test and
    // wrap.
    position += step * static_cast<uint64_t>(frames);
    if (position < end)
        return true;
    if (!loop)
        return false;
    position %= end;
    return true;
}

void SoundMixer::MixBuffer(SoundBuffer& buffer, int frames)
{
    const SoundFormat& format = buffer.GetFormat();
    // Whole frames only: 10 bytes of 4-byte frames count as 2, and the odd bytes are not played.
    const uint32_t frameCount = static_cast<uint32_t>(buffer.GetSize() / format.BlockAlign());
    const int hertz = buffer.frequency == OriginalFrequency ? format.rate : buffer.frequency;
    // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives
    // 0x80000000, half a frame.
    const uint64_t step = (static_cast<uint64_t>(hertz) << 32) / static_cast<uint64_t>(outputRate);
    const float gain = AttenuationToGain(buffer.volume);
    // Pan only ever turns one side down: 2000 scales the left by 0.1 and leaves the right at the
    // volume's gain.
    const float leftGain = buffer.pan > 0 ? gain * AttenuationToGain(-buffer.pan) : gain;
    const float rightGain = buffer.pan < 0 ? gain * AttenuationToGain(buffer.pan) : gain;
    const bool going = gain == 0.0f
        ? Advance(buffer.position, step, static_cast<uint64_t>(frameCount) << 32, buffer.looping, frames)
        : RunFor(format)(buffer.GetData()->bytes.data(), frameCount, buffer.position, step, buffer.looping, leftGain,
            rightGain, sum.data(), frames);
    if (!going) {
        buffer.playing = false;
        buffer.position = 0;
    }
}

} // namespace Snd
