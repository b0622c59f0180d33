/*
 * Puts RGBA pixels through the Ripple texture compressor's C functions and measures what comes
 * back, then checks fixed numbers of RippleFormat directly. Picture or Noise makes the pixels,
 * Compress asks for the largest possible size, compresses and trims, and Psnr compares decoded
 * pixels with the source. Several tests read or alter the compressed bytes themselves. They rely
 * on the layout of a wavelet stream: a 4-byte scratch size, then for each plane a coded length and
 * a raw length of 4 bytes each, followed by those two runs of bytes, with all numbers
 * little-endian.
 */
#include "ModelFile/Api/SinewTextures.h"
#include "ModelFile/Compression/RippleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using sinew::RippleFormat;

namespace {

// Bits that combine with | and go to the C functions as plain numbers, so they must keep the
// values the library tests for. With kAlpha four planes are coded, without it three. kRange
// selects the range coder in place of the bit arithmetic one.
constexpr uint32_t kAlpha = 1, kPlain = 2, kRange = 4;

// A smooth picture with some edges: gradients, a disc and a stripe.
std::vector<uint8_t> Picture(int32_t width, int32_t height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            const int32_t dx = x - width / 2, dy = y - height / 2;
            // The squared radius is width * height / 8: at 256 x 256 that is 8192, a radius of
            // about 90 pixels.
            const bool disc = dx * dx + dy * dy < width * height / 8;
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(disc ? 200 : y * 255 / height);
            p[2] = uint8_t((x + y) % 32 < 16 ? 60 : 140);
            // Outside the disc alpha runs from 128 to 191. The first pixel lies outside at the
            // sizes used here, so its alpha is 128, and an opaque value decoded there cannot be
            // the source alpha carried through.
            p[3] = uint8_t(disc ? 255 : 128 + x % 64);
        }
    }
    return pixels;
}

// Peak signal-to-noise ratio in decibels over the first bytes channels of each pixel. Both images
// must be packed at 4 bytes a pixel whatever bytes is, so passing 3 leaves alpha out of the error
// without changing the step.
double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t width, int32_t height, int32_t bytes)
{
    double sum = 0;
    size_t count = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t c = 0; c < bytes; ++c) {
                const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c);
                const double d = double(a[at]) - double(b[at]);
                sum += d * d;
                ++count;
            }
        }
    }
    // Equal images would divide by zero, so they get 99, above the floors asked for here. A mean
    // squared error of 65 gives about 30 dB and one of 650 about 20 dB.
    return sum == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / (sum / double(count)));
}

// Takes tightly packed RGBA rows. The buffer has the size the library names as the maximum for the
// same flags and ratio; a result of 0 leaves an empty vector, which callers check for before they
// decode.
std::vector<uint8_t> Compress(
    const std::vector<uint8_t>& pixels, int32_t width, int32_t height, uint32_t flags, int32_t ratio)
{
    std::vector<uint8_t> compressed(size_t(SinewGetMaximumRippleImageSize(width, height, flags, ratio)));
    const int32_t size
        = SinewRippleCompressTexture(width, height, width * 4, pixels.data(), flags, ratio, compressed.data());
    compressed.resize(size_t(size));
    return compressed;
}

} // namespace

TEST(RippleTexture, RoundTripsEveryVariantAboveAQualityFloor)
{
    struct Size
    {
        int32_t width, height;
    };
    for (const Size size :
        { Size { 16, 16 }, Size { 17, 16 }, Size { 20, 40 }, Size { 256, 256 }, Size { 512, 512 } }) {
        for (const uint32_t flags : { 0u, kAlpha, kRange, kRange | kAlpha, kPlain | kAlpha, kPlain | kRange }) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " flags " << flags);
            const std::vector<uint8_t> pixels = Picture(size.width, size.height);
            const std::vector<uint8_t> compressed = Compress(pixels, size.width, size.height, flags, 4);
            ASSERT_GT(compressed.size(), 0u);
            // The destination is wider than the image: its other pixels stay.
            const int32_t stride = (size.width + 3) * 4;
            // Three spare pixels on each row and one spare row are filled with 0xA5, so a write
            // past the image's right or bottom edge shows up in the loop below.
            std::vector<uint8_t> wide(size_t(stride) * size_t(size.height + 1), 0xA5);
            ASSERT_TRUE(SinewRippleDecompressTexture(size.width, size.height, flags, int32_t(compressed.size()),
                compressed.data(), SinewRGBA8888PixelFormat, stride, wide.data()));
            std::vector<uint8_t> decoded(pixels.size());
            for (int32_t y = 0; y <= size.height; ++y) {
                for (int32_t x = 0; x < size.width + 3; ++x) {
                    const uint8_t* p = &wide[size_t(y) * size_t(stride) + size_t(x) * 4];
                    if (y == size.height || x >= size.width) {
                        for (int32_t c = 0; c < 4; ++c)
                            ASSERT_EQ(p[c], 0xA5) << x << "," << y;
                    } else {
                        std::copy(p, p + 4, &decoded[(size_t(y) * size_t(size.width) + size_t(x)) * 4]);
                    }
                }
            }
            // Without kAlpha the source alpha is not kept, so only the three colour channels are
            // compared.
            const int32_t bytes = (flags & kAlpha) != 0 ? 4 : 3;
            EXPECT_GT(Psnr(pixels, decoded, size.width, size.height, bytes), 30.0);
            // Without alpha the wavelet decoder gives opaque pixels.
            if ((flags & kAlpha) == 0 && !RippleFormat::IsRaw(size.width, size.height)) {
                EXPECT_EQ(decoded[3], 255);
            }
        }
    }
}

// A linear congruential generator with a fixed seed, so each run compresses the same bytes. The
// top 8 bits of the state are taken because the low bits of such a generator modulo 2^32 repeat
// after short periods.
std::vector<uint8_t> Noise(int32_t width, int32_t height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    uint32_t state = 12345;
    for (uint8_t& byte : pixels) {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    return pixels;
}

TEST(RippleTexture, NoiseAtFullRateComesBackClose)
{
    // Large magnitudes in every band: the biggest models the format allows.
    const std::vector<uint8_t> pixels = Noise(64, 64);
    for (const uint32_t flags : { kAlpha, kAlpha | kPlain, kAlpha | kRange }) {
        SCOPED_TRACE(flags);
        const std::vector<uint8_t> compressed = Compress(pixels, 64, 64, flags, 1);
        ASSERT_GT(compressed.size(), 0u);
        std::vector<uint8_t> out(pixels.size());
        ASSERT_TRUE(SinewRippleDecompressTexture(64, 64, flags, int32_t(compressed.size()), compressed.data(),
            SinewRGBA8888PixelFormat, 64 * 4, out.data()));
        // The floor is 10 dB below that of the smooth pictures: even at ratio 1 the wavelet path
        // is lossy, and noise leaves it little to predict.
        EXPECT_GT(Psnr(pixels, out, 64, 64, 4), 20.0);
    }
}

// Both coders aim at the target plus 72 bytes a plane. Smooth pictures shrink
// far below their lossless size to get there; noise at ratio 1 estimates
// within its budget at once yet codes larger, and must be brought back.
TEST(RippleTexture, LandsNearItsTargetSize)
{
    struct Case
    {
        int32_t side;
        bool noise;
        uint32_t flags;
        int32_t ratio;
    };
    for (const Case c : { Case { 256, false, kAlpha, 8 }, Case { 256, false, kAlpha | kRange, 8 },
             Case { 512, false, 0, 8 }, Case { 512, false, kRange, 16 }, Case { 256, false, kAlpha | kPlain, 16 },
             Case { 64, true, 0, 1 }, Case { 64, true, kAlpha, 1 }, Case { 64, true, kAlpha | kRange, 1 } }) {
        SCOPED_TRACE(
            testing::Message() << c.side << (c.noise ? " noise" : "") << " flags " << c.flags << " ratio " << c.ratio);
        const std::vector<uint8_t> pixels = c.noise ? Noise(c.side, c.side) : Picture(c.side, c.side);
        const int32_t planes = (c.flags & kAlpha) != 0 ? 4 : 3;
        // For 256 x 256 with alpha at ratio 8 the goal is 32768 + 4 * 72 = 33056 bytes, so sizes
        // between about 29750 and 34048 pass. The lower bound matters too: a much smaller stream
        // would have given away quality that the target allows.
        const double goal = double(c.side * c.side * planes / c.ratio + 72 * planes);
        const double size = double(Compress(pixels, c.side, c.side, c.flags, c.ratio).size());
        EXPECT_LT(size, goal * 1.03);
        EXPECT_GT(size, goal * 0.9);
    }
}

TEST(RippleTexture, SmallImagesAreStoredRaw)
{
    const std::vector<uint8_t> pixels = Picture(16, 16);
    // Raw storage ignores the ratio: 16 * 16 pixels take 1024 bytes with alpha and 768 without,
    // although the ratio asked for is 4.
    EXPECT_EQ(SinewGetMaximumRippleImageSize(16, 16, kAlpha, 4), 1024);
    EXPECT_EQ(SinewGetMaximumRippleImageSize(16, 16, 0, 4), 768);
    EXPECT_EQ(Compress(pixels, 16, 16, 0, 4).size(), 768u);
    const std::vector<uint8_t> raw = Compress(pixels, 16, 16, kAlpha, 4);
    // With alpha the raw layout is RGBA, the same as the source, so the bytes must match exactly.
    EXPECT_EQ(raw, pixels);
    EXPECT_EQ(SinewGetRipplePixelLayout(true), SinewRGBA8888PixelFormat);
    EXPECT_EQ(SinewGetRipplePixelLayout(false), SinewRGB888PixelFormat);
    // Too few raw bytes are refused.
    std::vector<uint8_t> out(1024);
    EXPECT_FALSE(
        SinewRippleDecompressTexture(16, 16, kAlpha, 1000, raw.data(), SinewRGBA8888PixelFormat, 64, out.data()));
}

TEST(RippleTexture, MaximumSizeFollowsTheTarget)
{
    // 64 x 64 with alpha at ratio 8: a target of 2048 bytes.
    // 64 x 64 with alpha at ratio 8: a target of 2048 bytes, which the bit
    // arithmetic variant caps at 4 bytes a sample and the range variant
    // raises to the floor of 16384.
    EXPECT_EQ(SinewGetMaximumRippleImageSize(64, 64, kAlpha, 8), 64 * 64 * 4 * 4);
    EXPECT_EQ(SinewGetMaximumRippleImageSize(64, 64, kAlpha | kRange, 8), 16384);
    // Here the target is 256 * 256 * 4 / 8 = 32768 bytes, and the limit is three times that plus
    // 864, which is 99168. That lies well above the floor of 16384, so this case shows the limit
    // growing with the target.
    EXPECT_EQ(SinewGetMaximumRippleImageSize(256, 256, kAlpha | kRange, 8), 216 * 4 + 3 * 32768);
    // A ratio of 0 counts as 1 instead of being divided by.
    EXPECT_EQ(SinewGetMaximumRippleImageSize(64, 64, kAlpha, 0), SinewGetMaximumRippleImageSize(64, 64, kAlpha, 1));
}

TEST(RippleTexture, AConstantImageCodesEveryBandAsConstant)
{
    std::vector<uint8_t> pixels(size_t(64) * 64 * 4, 77);
    for (const uint32_t flags : { kAlpha, kAlpha | kRange }) {
        const std::vector<uint8_t> compressed = Compress(pixels, 64, 64, flags, 4);
        ASSERT_GT(compressed.size(), 4u);
        std::vector<uint8_t> out(pixels.size());
        ASSERT_TRUE(SinewRippleDecompressTexture(64, 64, flags, int32_t(compressed.size()), compressed.data(),
            SinewRGBA8888PixelFormat, 64 * 4, out.data()));
        EXPECT_EQ(out, pixels);
        // Plane 0's raw stream: 17 bits of low band and 33 for each of the 12
        // detail bands, padded to whole words.
        const uint32_t rawBytes = uint32_t(compressed[8]) | uint32_t(compressed[9]) << 8;
        // The sum is 17 + 396 = 413 bits, which rounds up to 13 words or 52 bytes.
        EXPECT_EQ(rawBytes, (17u + 12u * 33u + 31u) / 32u * 4u);
        // No band needs a model: the scratch is the row flags and the
        // wavelet's temporary plane.
        const uint32_t scratch = uint32_t(compressed[0]) | uint32_t(compressed[1]) << 8;
        // One byte for each of 64 rows plus 64 * 64 samples of 2 bytes makes 8256 bytes. A band
        // that needed a model would raise this number.
        EXPECT_EQ(scratch, 64u + 2u * 64u * 64u);
    }
}

TEST(RippleTexture, DamagedStreamsAreRefusedWithoutWriting)
{
    const std::vector<uint8_t> pixels = Picture(64, 48);
    for (const uint32_t flags : { kAlpha, kAlpha | kRange }) {
        const std::vector<uint8_t> compressed = Compress(pixels, 64, 48, flags, 4);
        ASSERT_GT(compressed.size(), 16u);
        // The output starts as 0x11 and is shared by all the attempts below, so the single
        // comparison at the end catches a write by any of them.
        std::vector<uint8_t> out(pixels.size(), 0x11);
        // Cut short, lengths past the end, a scratch size too small.
        for (size_t cut : { size_t(3), size_t(12), compressed.size() / 2, compressed.size() - 4 }) {
            EXPECT_FALSE(SinewRippleDecompressTexture(
                64, 48, flags, int32_t(cut), compressed.data(), SinewRGBA8888PixelFormat, 64 * 4, out.data()));
        }
        std::vector<uint8_t> damaged = compressed;
        // Byte 7 is the top byte of plane 0's coded length, which becomes at least 0x7F000000 and
        // so points far past the end.
        damaged[7] = 0x7F;
        EXPECT_FALSE(SinewRippleDecompressTexture(
            64, 48, flags, int32_t(damaged.size()), damaged.data(), SinewRGBA8888PixelFormat, 64 * 4, out.data()));
        damaged = compressed;
        // A scratch size of zero cannot cover even the row flags, so the decoder must compare the
        // stored number with what it needs before it uses the memory.
        damaged[0] = damaged[1] = damaged[2] = damaged[3] = 0;
        EXPECT_FALSE(SinewRippleDecompressTexture(
            64, 48, flags, int32_t(damaged.size()), damaged.data(), SinewRGBA8888PixelFormat, 64 * 4, out.data()));
        EXPECT_EQ(out, std::vector<uint8_t>(pixels.size(), 0x11));
    }
}

// The last plane's coded bytes end a few bytes early, its length saying so:
// the plane decoder reads on past them, beyond the padding a reader leaves,
// which only its coder can tell. The stream is otherwise whole, every length
// fits, and so few bytes missing mostly still decode to valid symbols.
TEST(RippleTexture, PlaneCodedPastItsBytesIsRefused)
{
    const std::vector<uint8_t> pixels = Picture(64, 48);
    for (const uint32_t flags : { kAlpha, kAlpha | kRange }) {
        SCOPED_TRACE(flags);
        const std::vector<uint8_t> compressed = Compress(pixels, 64, 48, flags, 4);
        // Reads a little-endian 32-bit number byte by byte, since plane records need not start on
        // a word boundary.
        auto word = [&](size_t at) {
            return size_t(compressed[at]) | size_t(compressed[at + 1]) << 8 | size_t(compressed[at + 2]) << 16
                | size_t(compressed[at + 3]) << 24;
        };
        // Records lie end to end, each 8 bytes of lengths plus its coded and raw bytes. The walk
        // therefore ends at the end of the stream, with last at the start of the final record.
        size_t last = 4;
        for (size_t at = 4; at < compressed.size(); at += 8 + word(at) + word(at + 4))
            last = at;
        constexpr size_t kCut = 6;
        const size_t coded = word(last);
        ASSERT_GT(coded, kCut);
        // Drops the last 6 coded bytes but keeps the raw bytes that follow, so the raw stream
        // still starts where the shortened length says.
        std::vector<uint8_t> damaged(compressed.begin(), compressed.begin() + std::ptrdiff_t(last + 8 + coded - kCut));
        damaged.insert(damaged.end(), compressed.begin() + std::ptrdiff_t(last + 8 + coded), compressed.end());
        // Rewriting the two low bytes is enough while the coded length is below 65536; the two
        // upper bytes stay as they were.
        damaged[last] = uint8_t(coded - kCut);
        damaged[last + 1] = uint8_t((coded - kCut) >> 8);
        std::vector<uint8_t> out(pixels.size(), 0x11);
        EXPECT_FALSE(SinewRippleDecompressTexture(
            64, 48, flags, int32_t(damaged.size()), damaged.data(), SinewRGBA8888PixelFormat, 64 * 4, out.data()));
        EXPECT_EQ(out, std::vector<uint8_t>(pixels.size(), 0x11));
    }
}

TEST(RippleFormat, FixedNumbers)
{
    struct Case
    {
        uint32_t value;
        int32_t length;
    };
    // Up to 16383 the result is the place of the highest set bit, so 128 and 129 both give 8 and
    // 256 gives 9. From 16384 on it stays at 15, as 1u << 30 shows.
    for (const Case c : { Case { 0, 0 }, Case { 1, 1 }, Case { 3, 2 }, Case { 128, 8 }, Case { 129, 8 },
             Case { 256, 9 }, Case { 16383, 14 }, Case { 16384, 15 }, Case { 1u << 30, 15 } })
        EXPECT_EQ(RippleFormat::BitLength(c.value), c.length) << c.value;
    // The argument is a run code, not a length. Code 59 still stands for itself, while the last
    // code, 63, reaches 1024. Zero runs leave that pattern at once: code 1 already means 3.
    EXPECT_EQ(RippleFormat::NonZeroRunLength(59), 59);
    EXPECT_EQ(RippleFormat::NonZeroRunLength(63), 1024);
    EXPECT_EQ(RippleFormat::ZeroRunLength(0), 0);
    EXPECT_EQ(RippleFormat::ZeroRunLength(1), 3);
    EXPECT_EQ(RippleFormat::ZeroRunLength(252), 514);
    EXPECT_EQ(RippleFormat::ZeroRunLength(255), 3074);
    // Columns are split into halves but rows stay interleaved. After four levels a band of a
    // 32-wide plane has 32 / 16 = 2 columns, so this one starts at column 2, and its rows are
    // every 16th, starting halfway at row 8.
    const sinew::RippleBand hh4 = RippleFormat::Band(3, 32, 48);
    EXPECT_EQ(hh4.firstColumn, 2);
    EXPECT_EQ(hh4.firstRow, 8);
    EXPECT_EQ(hh4.rowStep, 16);
    // At the first level the low columns fill the left half, 16 wide, and the high rows are the
    // odd ones, 24 of 48.
    const sinew::RippleBand lh1 = RippleFormat::Band(11, 32, 48);
    EXPECT_EQ(lh1.firstColumn, 0);
    EXPECT_EQ(lh1.firstRow, 1);
    EXPECT_EQ(lh1.width, 16);
    EXPECT_EQ(lh1.height, 24);
}
