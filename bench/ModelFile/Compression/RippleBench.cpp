// Ripple decoding of a 256 x 256 and a 512 x 512 picture with alpha (smooth
// gradients, a disc and stripes) at ratio 8, in both entropy-coder variants,
// into the game's BGRA layout. Speeds are of the decoded pixels' bytes; the
// counter gives the compressed size.
#include "ModelFile/Api/SinewTextures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> Picture(int32_t side)
{
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            uint8_t* p = &pixels[(size_t(y) * size_t(side) + size_t(x)) * 4];
            const int32_t dx = x - side / 2, dy = y - side / 2;
            const bool disc = dx * dx + dy * dy < side * side / 8;
            p[0] = uint8_t(x * 255 / side);
            p[1] = uint8_t(disc ? 200 : y * 255 / side);
            p[2] = uint8_t((x + y) % 32 < 16 ? 60 : 140);
            p[3] = uint8_t(disc ? 255 : 128 + x % 64);
        }
    }
    return pixels;
}

void RippleDecode(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    const auto flags = uint32_t(1 | state.range(1));
    const std::vector<uint8_t> pixels = Picture(side);
    std::vector<uint8_t> compressed(size_t(SinewGetMaximumRippleImageSize(side, side, flags, 8)));
    compressed.resize(
        size_t(SinewRippleCompressTexture(side, side, side * 4, pixels.data(), flags, 8, compressed.data())));
    if (compressed.empty()) {
        state.SkipWithError("the encoder could not code this picture");
        return;
    }
    std::vector<uint8_t> out(pixels.size());
    for (auto _ : state) {
        const bool decoded = SinewRippleDecompressTexture(side, side, flags, int32_t(compressed.size()),
            compressed.data(), SinewBGRA8888PixelFormat, side * 4, out.data());
        benchmark::DoNotOptimize(decoded);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
    state.counters["compressed"] = double(compressed.size());
}

} // namespace

// Second argument: 0 the bit arithmetic coder, 4 the range coder.
BENCHMARK(RippleDecode)->ArgsProduct({ { 256, 512 }, { 0, 4 } })->Unit(benchmark::kMicrosecond);
