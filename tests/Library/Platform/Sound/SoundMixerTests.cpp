/*
 * Checks the software mixer on a null device that renders frames only when Mix is called, so every
 * expected sample can be worked out by hand. MonoBuffer creates a buffer and fills it through
 * Lock, Play starts it, and Left and Right pick one side out of the interleaved result of Mix.
 * Each Mix call moves the playing buffers on, so a second call continues where the first one
 * ended. The final test opens the SDL device instead, under a driver named by an environment
 * variable.
 */
#include "Library/Platform/Sound/NullSoundDevice.h"
#include "Library/Platform/Sound/SdlSoundDevice.h"

#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Snd;

constexpr int Rate = 8000;

// A 16-bit buffer holding the given mono values, on a device mixing at Rate.
std::unique_ptr<SoundBuffer> MonoBuffer(SoundDevice& device, const std::vector<int16_t>& values, int rate = Rate)
{
    std::unique_ptr<SoundBuffer> buffer;
    // Two bytes for each 16-bit mono value; Lock and the positions count in bytes too.
    const int bytes = static_cast<int>(values.size() * 2);
    EXPECT_EQ(device.CreateSoundBuffer({ 1, rate, 16 }, bytes, BufferCaps::All, buffer), SoundResult::Ok);
    void* first = nullptr;
    void* second = nullptr;
    int firstBytes = 0;
    int secondBytes = 0;
    // A lock of the whole buffer from offset 0 does not wrap, so all the data fits the first
    // region and the copy below can leave the second one alone.
    EXPECT_EQ(buffer->Lock(0, bytes, first, firstBytes, second, secondBytes), SoundResult::Ok);
    std::memcpy(first, values.data(), static_cast<size_t>(bytes));
    buffer->Unlock(first, firstBytes, second, secondBytes);
    return buffer;
}

// Gives 1000, 2000, 3000 and so on, so a sample tells which source frame it came from. A count
// above 32 would not fit: 33 gives 33000, past the int16_t limit of 32767.
std::vector<int16_t> Ramp(int count)
{
    std::vector<int16_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<int16_t>(1000 * (i + 1)));
    return values;
}

// Each frame holds two samples, left then right: frame 3 has its left sample at index 6 and its
// right one at index 7.
int Left(const std::vector<int16_t>& mixed, int frame)
{
    return mixed[static_cast<size_t>(frame) * 2];
}

int Right(const std::vector<int16_t>& mixed, int frame)
{
    return mixed[static_cast<size_t>(frame) * 2 + 1];
}

TEST(SoundMixer, AttenuationScalesEverySampleAndPanTurnsOneSideDown)
{
    NullSoundDevice device(Rate);
    auto buffer = MonoBuffer(device, Ramp(8));
    // Attenuation counts in hundredths of a decibel: 10^(-602 / 2000) is about 0.5.
    buffer->SetVolume(-602); // half
    buffer->SetPan(-602); // right side half again
    buffer->Play(false);
    const std::vector<int16_t> mixed = device.Mix(8);
    for (int i = 0; i < 8; ++i) {
        // The first value 1000 becomes 500 on the left, and 250 on the right, where volume and pan
        // multiply. The factor is not exactly one half, hence the tolerance of 1.
        EXPECT_NEAR(Left(mixed, i), 500 * (i + 1), 1) << i;
        EXPECT_NEAR(Right(mixed, i), 250 * (i + 1), 1) << i;
    }
}

TEST(SoundMixer, AOneShotStopsAtItsEndAndRewinds)
{
    NullSoundDevice device(Rate);
    auto buffer = MonoBuffer(device, Ramp(4));
    buffer->Play(false);
    // Two frames more than the buffer holds: frames 4 and 5 must come out silent.
    const std::vector<int16_t> mixed = device.Mix(6);
    EXPECT_EQ(Left(mixed, 3), 4000);
    EXPECT_EQ(Left(mixed, 4), 0);
    EXPECT_EQ(buffer->GetStatus(), 0u);
    // Starts at -1 so that a call which wrote nothing could not pass for a rewound position.
    int play = -1;
    int write = -1;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0);
}

TEST(SoundMixer, ALoopingBufferWrapsAround)
{
    NullSoundDevice device(Rate);
    auto buffer = MonoBuffer(device, Ramp(3));
    buffer->Play(true);
    const std::vector<int16_t> mixed = device.Mix(7);
    // Seven frames from three values: two full passes and the first value of a third.
    const int expected[] = { 1000, 2000, 3000, 1000, 2000, 3000, 1000 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Left(mixed, i), expected[i]) << i;
    EXPECT_EQ(buffer->GetStatus(), BufferStatus::Playing | BufferStatus::Looping);
}

TEST(SoundMixer, FrequencyResamplesByLinearInterpolation)
{
    NullSoundDevice device(Rate);
    auto buffer = MonoBuffer(device, Ramp(8));
    buffer->SetFrequency(Rate / 2); // half speed: every second value lies between two
    buffer->Play(false);
    const std::vector<int16_t> mixed = device.Mix(4);
    // The source moves half a frame per output frame, through 0, 0.5, 1 and 1.5; at 0.5 the result
    // is the mean of 1000 and 2000.
    const int expected[] = { 1000, 1500, 2000, 2500 };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Left(mixed, i), expected[i], 1) << i;

    // Twice the rate runs the sound out in half the frames.
    auto fast = MonoBuffer(device, Ramp(8), Rate * 2);
    buffer->Stop();
    fast->Play(false);
    // Four output frames at two source frames each use up all eight values, so the buffer has
    // stopped by the end of this very call.
    device.Mix(4);
    EXPECT_EQ(fast->GetStatus(), 0u);
}

TEST(SoundMixer, DuplicatesShareDataButKeepTheirOwnState)
{
    NullSoundDevice device(Rate);
    auto original = MonoBuffer(device, Ramp(4));
    std::unique_ptr<SoundBuffer> copy;
    ASSERT_EQ(device.DuplicateSoundBuffer(*original, copy), SoundResult::Ok);
    copy->SetVolume(-10000);
    // Positions are byte offsets: 4 bytes are two 16-bit frames, so the next value heard is 3000.
    original->SetCurrentPosition(4); // frame 2
    original->Play(false);
    copy->Play(false);
    EXPECT_EQ(Left(device.Mix(1), 0), 3000) << "the silenced copy adds nothing";
    int play = 0;
    int write = 0;
    copy->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 2) << "the copy moved one frame from its own start";

    void* first = nullptr;
    void* second = nullptr;
    int firstBytes = 0;
    int secondBytes = 0;
    // After one mixed frame the original stands at frame 3, byte 6, so the value written here is
    // the one the next Mix reads from it.
    ASSERT_EQ(copy->Lock(6, 2, first, firstBytes, second, secondBytes), SoundResult::Ok);
    const int16_t changed = 7777;
    std::memcpy(first, &changed, 2);
    EXPECT_EQ(Left(device.Mix(1), 0), 7777) << "written through the copy, heard through the original";
}

TEST(SoundMixer, LockWrapsPastTheEndToTheStart)
{
    NullSoundDevice device(Rate);
    auto buffer = MonoBuffer(device, Ramp(8));
    void* first = nullptr;
    void* second = nullptr;
    int firstBytes = 0;
    int secondBytes = 0;
    // The buffer has 16 bytes. Eight bytes from offset 12 give 12 to 15 as the first region and 0
    // to 3 as the second.
    ASSERT_EQ(buffer->Lock(12, 8, first, firstBytes, second, secondBytes), SoundResult::Ok);
    EXPECT_EQ(firstBytes, 4);
    EXPECT_EQ(secondBytes, 4);
    EXPECT_EQ(second, buffer->GetData()->bytes.data());
    // Offset 16 is already outside, as valid offsets end at 15; the next call asks for one byte
    // more than the whole buffer.
    EXPECT_EQ(buffer->Lock(16, 4, first, firstBytes, second, secondBytes), SoundResult::InvalidParameter);
    EXPECT_EQ(buffer->Lock(0, 17, first, firstBytes, second, secondBytes), SoundResult::InvalidParameter);
}

TEST(SoundMixer, ControlsStayInTheirRangesAndNeedTheirCapability)
{
    NullSoundDevice device(Rate);
    auto buffer = MonoBuffer(device, Ramp(2));
    // Volume runs from -10000 to 0 and frequency from 100 to 200000; values outside are pulled to
    // the nearest limit, not refused.
    buffer->SetVolume(500);
    EXPECT_EQ(buffer->GetVolume(), 0);
    buffer->SetVolume(-20000);
    EXPECT_EQ(buffer->GetVolume(), -10000);
    buffer->SetPan(-20000);
    EXPECT_EQ(buffer->GetPan(), -10000);
    buffer->SetFrequency(5);
    EXPECT_EQ(buffer->GetFrequency(), 100);
    buffer->SetFrequency(1000000);
    EXPECT_EQ(buffer->GetFrequency(), 200000);
    // Zero is a special value and must be handled before the clamp, which would otherwise turn it
    // into 100.
    buffer->SetFrequency(0);
    EXPECT_EQ(buffer->GetFrequency(), Rate) << "0 is the data's own rate";

    std::unique_ptr<SoundBuffer> volumeOnly;
    ASSERT_EQ(device.CreateSoundBuffer({ 2, Rate, 8 }, 64, BufferCaps::Volume, volumeOnly), SoundResult::Ok);
    // A missing capability is answered with an error, unlike a value out of range, which is
    // clamped.
    EXPECT_EQ(volumeOnly->SetPan(100), SoundResult::ControlUnavailable);
    EXPECT_EQ(volumeOnly->SetFrequency(100), SoundResult::ControlUnavailable);
    EXPECT_EQ(volumeOnly->SetVolume(-100), SoundResult::Ok);
}

TEST(SoundMixer, RefusesFormatsAndSizesItCannotPlay)
{
    NullSoundDevice device(Rate);
    std::unique_ptr<SoundBuffer> buffer;
    // Each row breaks a rule: three channels, 24 bits, a rate of 0, one byte where a frame needs
    // two, no data, and one byte over the limit.
    const struct
    {
        SoundFormat format;
        int bytes;
    } refused[] = {
        { { 3, Rate, 16 }, 64 },
        { { 1, Rate, 24 }, 64 },
        { { 1, 0, 16 }, 64 },
        { { 1, Rate, 16 }, 1 },
        { { 1, Rate, 16 }, 0 },
        { { 2, Rate, 16 }, MaxBufferBytes + 1 },
    };
    for (const auto& c : refused) {
        EXPECT_EQ(device.CreateSoundBuffer(c.format, c.bytes, BufferCaps::All, buffer), SoundResult::InvalidParameter)
            << c.format.channels << " " << c.format.bits << " " << c.format.rate << " " << c.bytes;
        // A refusal leaves the out pointer null, which also lets the loop reuse it.
        EXPECT_EQ(buffer, nullptr);
    }
}

TEST(SoundMixer, EightBitStereoFeedsEachSideAndSilenceIsTheMiddle)
{
    NullSoundDevice device(Rate);
    std::unique_ptr<SoundBuffer> buffer;
    ASSERT_EQ(device.CreateSoundBuffer({ 2, Rate, 8 }, 4, BufferCaps::All, buffer), SoundResult::Ok);
    void* first = nullptr;
    void* second = nullptr;
    int firstBytes = 0;
    int secondBytes = 0;
    // Only the first of the two frames is written; the second keeps what the new buffer was
    // created with.
    buffer->Lock(0, 2, first, firstBytes, second, secondBytes);
    // Unsigned 8-bit samples are centred on 128: (192 - 128) / 128 is 0.5, or 16384 in 16 bits,
    // and 64 gives -16384.
    static_cast<uint8_t*>(first)[0] = 192; // left +0.5
    static_cast<uint8_t*>(first)[1] = 64; // right -0.5
    buffer->Play(false);
    const std::vector<int16_t> mixed = device.Mix(2);
    EXPECT_EQ(Left(mixed, 0), 16384);
    EXPECT_EQ(Right(mixed, 0), -16384);
    EXPECT_EQ(Left(mixed, 1), 0) << "a new 8-bit buffer holds silence";
}

TEST(SoundMixer, TheSumIsClippedTo16Bits)
{
    NullSoundDevice device(Rate);
    // The sums are 60000 and -60000. Cut down to 16 bits without a clamp they would wrap to -5536
    // and 5536, turning loud peaks into the opposite sign.
    auto a = MonoBuffer(device, { 30000, -30000 });
    auto b = MonoBuffer(device, { 30000, -30000 });
    a->Play(false);
    b->Play(false);
    const std::vector<int16_t> mixed = device.Mix(2);
    EXPECT_EQ(Left(mixed, 0), 32767);
    EXPECT_EQ(Left(mixed, 1), -32768);
}

TEST(SdlSoundDevice, OpensThroughSdlOrAnswersNoDevice)
{
    std::unique_ptr<SoundDevice> device;
    {
        // The inner block destroys this override before the next one is made for the same
        // variable.
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_EQ(SdlSoundDevice::Open(device), SoundResult::NoDevice);
        EXPECT_EQ(device, nullptr);
    }
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(SdlSoundDevice::Open(device), SoundResult::Ok);
    EXPECT_EQ(device->GetOutputRate(), SdlSoundDevice::OutputRate);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, CooperativePriority), SoundResult::Ok);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, 1), SoundResult::InvalidParameter);
    std::unique_ptr<SoundBuffer> buffer;
    ASSERT_EQ(device->CreateSoundBuffer({ 2, 22050, 16 }, 4096, BufferCaps::All, buffer), SoundResult::Ok);
    // Looping keeps the status check independent of timing: 4096 bytes are 1024 stereo frames,
    // about 46 ms at 22050 Hz, which a one-shot might have finished.
    buffer->Play(true);
    EXPECT_NE(buffer->GetStatus() & BufferStatus::Playing, 0u);
    buffer.reset(); // while the callback may be mixing it
    device.reset();
}

} // namespace
