// Our mixer with 32 voices playing at once, as the speakers' callback runs
// it: one iteration mixes one second of 44.1 kHz stereo output in passes of
// 1024 frames, so the time per iteration is the CPU the mixer takes per
// second of sound. The voices loop 22.05 kHz and 11.025 kHz sounds, mono
// and stereo, 8 and 16 bits, each at its own pitch, so every one of them is
// resampled; a second case plays the same voices at the output's own rate
// (no interpolation step changes) for comparison.
#include "Library/Platform/Sound/NullSoundDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Voices = 32;
constexpr int OutputRate = 44100;
constexpr int PassFrames = 1024;

std::vector<std::unique_ptr<Snd::SoundBuffer>> StartVoices(Snd::SoundDevice& device, bool resampled)
{
    std::vector<std::unique_ptr<Snd::SoundBuffer>> buffers;
    for (int v = 0; v < Voices; ++v) {
        const Snd::SoundFormat format { 1 + v % 2, resampled ? (v % 4 < 2 ? 22050 : 11025) : OutputRate,
            v % 3 == 0 ? 8 : 16 };
        const int bytes = format.rate * format.BlockAlign(); // one second
        std::unique_ptr<Snd::SoundBuffer> buffer;
        device.CreateSoundBuffer(format, bytes, Snd::BufferCaps::All, buffer);
        void* first = nullptr;
        void* second = nullptr;
        int firstBytes = 0;
        int secondBytes = 0;
        buffer->Lock(0, bytes, first, firstBytes, second, secondBytes);
        auto* pcm = static_cast<uint8_t*>(first);
        for (int i = 0; i < firstBytes; ++i)
            pcm[i] = static_cast<uint8_t>(128 + 60 * std::sin(0.05 * i * (v + 1)));
        buffer->Unlock(first, firstBytes, second, secondBytes);
        if (resampled)
            buffer->SetFrequency(format.rate * (90 + v) / 100);
        buffer->SetVolume(-600 - 20 * v);
        buffer->SetPan(-3000 + 200 * v);
        buffer->Play(true);
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

void MixOneSecond(benchmark::State& state, bool resampled)
{
    Snd::NullSoundDevice device(OutputRate);
    const auto voices = StartVoices(device, resampled);
    std::vector<int16_t> out(PassFrames * 2);
    for (auto _ : state) {
        for (int done = 0; done < OutputRate; done += PassFrames)
            device.Mix(out.data(), PassFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = Voices;
}

void Mixer32ResampledVoicesPerSecondOfSound(benchmark::State& state)
{
    MixOneSecond(state, true);
}
BENCHMARK(Mixer32ResampledVoicesPerSecondOfSound)->Unit(benchmark::kMillisecond);

void Mixer32VoicesAtOutputRatePerSecondOfSound(benchmark::State& state)
{
    MixOneSecond(state, false);
}
BENCHMARK(Mixer32VoicesAtOutputRatePerSecondOfSound)->Unit(benchmark::kMillisecond);

} // namespace
