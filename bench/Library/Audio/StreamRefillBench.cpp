// One refill tick of a music stream: 40,000 bytes of 44.1 kHz stereo Ogg
// Vorbis decoded from memory and written into the stream's one-second
// buffer, as the timer thread runs it every 100 ms. The counter
// "ticksPerBudget" says how many such ticks fit into the 100 ms between two
// ticks; the tick must take a small part of it. The tune loops, so the
// decoder's restart at the end of the file is measured too, as often as it
// comes in play.
#include "Library/Audio/AudioStream.h"
#include "Library/Audio/OggStream.h"
#include "Library/Platform/Sound/NullSoundDevice.h"
#include "Library/Platform/Timer/TimerService.h"
#include "tests/Library/Audio/SoundFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int Rate = 44100;

std::unique_ptr<OggStream> OpenTune()
{
    const std::string ogg = SoundFiles::OggBytes(
        SoundFiles::Tune(3.0f, 2, Rate, { 392.0f, 440.0f, 494.0f, 523.0f, 587.0f, 659.0f }, 0.2f), 2, Rate);
    auto* bytes = static_cast<uint8_t*>(std::malloc(ogg.size()));
    std::memcpy(bytes, ogg.data(), ogg.size());
    auto source = std::make_unique<OggStream>();
    SampleData format;
    source->OpenBytes(bytes, static_cast<int>(ogg.size()), format);
    return source;
}

void RefillTick(benchmark::State& state)
{
    Tmr::TimerService::Instance().SetManualTicks(true);
    Snd::NullSoundDevice device(Rate);
    std::unique_ptr<Snd::SoundBuffer> buffer;
    device.CreateSoundBuffer({ 2, Rate, 16 }, Rate * 4, Snd::BufferCaps::Volume, buffer);
    Snd::SoundBuffer* raw = buffer.get();
    auto stream = std::make_unique<AudioStream>(OpenTune(), std::move(buffer), 1.0f);
    stream->Play(true);
    const int size = stream->GetBufferSize();
    for (auto _ : state) {
        // The cursor a full tick's room ahead of the writer.
        raw->SetCurrentPosition((stream->GetWritePosition() + size / 4 + AudioStream::MaxBytesPerRefill) % size);
        benchmark::DoNotOptimize(stream->Refill());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * AudioStream::MaxBytesPerRefill);
    state.counters["ticksPerBudget"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * 0.1, benchmark::Counter::kIsRate);
    stream.reset();
    Tmr::TimerService::Instance().SetManualTicks(false);
}

BENCHMARK(RefillTick)->Unit(benchmark::kMicrosecond);

} // namespace
