// Ripple images pinned by fixed streams that the library's encoder did not
// make: coefficient bands chosen by hand, coded once with the entropy
// coders, kept here as bytes, and decoded both by the library and by the
// short reference decoder below, written from the image format (bands,
// runs, contexts, row flags, the inverse wavelet and the colour transform)
// over the reference entropy coders. A change made alike to the library's
// encoder and decoder still breaks these; the reference decoder shows that
// the bytes and the expected pixels are right.
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewTextures.h"
#include "ReferenceCoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using reference::Bytes;

// 17 x 16 without alpha, colour transform (planes 32 x 16). Y: a low band of
// 360, 351; HL3 constant with step 3 and value 0xFFFE (-6 as 16 bits); HL1
// (16 x 8, step 2, largest 3) in four run pairs: 13 coefficients then 5
// zeros across the end of the first row, 5 and 3, 5 and none, 2 and 1026
// zeros past the band's end; every other band constant 0. U: all 0. V: a
// constant low band of 40 and LH2 constant 5.
const Bytes kRippleBitNoAlpha = { 0x10, 0x04, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xaf, 0xc4,
    0x22, 0xc6, 0x17, 0x5b, 0xcb, 0x6c, 0x9e, 0x55, 0x87, 0xca, 0x86, 0x26, 0x00, 0x00, 0x12, 0x00, 0xd0, 0x02, 0x06,
    0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x60, 0x00, 0xa0, 0xff, 0x7f, 0x00, 0x40, 0x00,
    0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x10, 0x00,
    0x30, 0x00, 0xa0, 0x19, 0x90, 0xa8, 0x08, 0x10, 0x80, 0x10, 0xfa, 0x0d, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00,
    0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00,
    0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x34, 0x00,
    0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x51, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04,
    0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00,
    0x80, 0x00, 0x00, 0x01, 0x00, 0x0b, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00,
    0x10, 0x00, 0x10, 0x00, 0x00 };
// The raw bits of each plane equal those of kRippleBitNoAlpha; only the arithmetic-coded bytes and
// their lengths differ, since signs, run symbols and band headers do not pass through the entropy
// coder.
const Bytes kRippleRangeNoAlpha = { 0x10, 0x04, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xf5, 0x20,
    0xb6, 0x56, 0x86, 0xc4, 0xdf, 0x0e, 0x3d, 0x1c, 0x14, 0xf9, 0xd2, 0x00, 0x00, 0x00, 0x12, 0x00, 0xd0, 0x02, 0x06,
    0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x60, 0x00, 0xa0, 0xff, 0x7f, 0x00, 0x40, 0x00,
    0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x10, 0x00,
    0x30, 0x00, 0xa0, 0x19, 0x90, 0xa8, 0x08, 0x10, 0x80, 0x10, 0xfa, 0x0d, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00,
    0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0xf0, 0xf0, 0xf0, 0xe0, 0x01, 0x00, 0x02, 0x00, 0x02,
    0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00,
    0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00,
    0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0xf0, 0xf0,
    0xf0, 0xe0, 0x51, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10,
    0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x0b, 0x00, 0x02,
    0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00 };

// 20 x 20 with alpha, planes red, green, blue and alpha unscaled by the
// colour transform (32 x 32). Red: a low band 2 x 2 of 1600, 1700 (+100),
// 1500 (-100), 1640 (+40 on the mean of its neighbours) and LH1 (16 x 16,
// step 16, largest 2) whose one pair codes 16 coefficients, the last of
// them at the start of the band's second row, and 514 zeros past the band's
// end. Green: constant 1600. Blue: constant 800 and HH3 (4 x 4, step 24,
// largest 1) in a pair of 3 and 4 zeros, then a run of 128 cut at the
// band's end. Alpha: constant 3200.
const Bytes kRippleBitAlpha = { 0x20, 0x08, 0x01, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0xff, 0x9a,
    0xf2, 0x1e, 0x38, 0xf1, 0x48, 0x91, 0xd6, 0x16, 0x00, 0x00, 0xc8, 0x00, 0x80, 0x0c, 0x14, 0x00, 0x10, 0x00, 0x20,
    0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02,
    0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x00, 0x04,
    0x00, 0x01, 0x80, 0x10, 0xbf, 0x48, 0x0c, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x34, 0x00,
    0x00, 0x00, 0x1f, 0x7c, 0xf0, 0x41, 0x00, 0x00, 0x00, 0x00, 0x81, 0x0c, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04,
    0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00,
    0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00,
    0x10, 0x00, 0x10, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0x73, 0xe1, 0x21, 0x98, 0x6a, 0x11,
    0x00, 0x00, 0x41, 0x06, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10,
    0x00, 0x20, 0x00, 0x20, 0x00, 0x00, 0x06, 0x80, 0x00, 0x80, 0x83, 0x80, 0x3c, 0x00, 0x09, 0x00, 0x08, 0x00, 0x10,
    0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0x1f, 0x7c, 0xf0, 0x41, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x19, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10,
    0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02,
    0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00 };
// Pairs with kRippleBitAlpha in the same way, so both images must decode to the same pixels.
const Bytes kRippleRangeAlpha = { 0x20, 0x08, 0x01, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0xff, 0x09,
    0x8e, 0x90, 0x0d, 0xb9, 0xb5, 0x17, 0x82, 0xc0, 0x00, 0x00, 0xc8, 0x00, 0x80, 0x0c, 0x14, 0x00, 0x10, 0x00, 0x20,
    0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02,
    0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x00, 0x04,
    0x00, 0x01, 0x80, 0x10, 0xbf, 0x48, 0x0c, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x34, 0x00,
    0x00, 0x00, 0xf8, 0x3e, 0x0f, 0x80, 0x81, 0x0c, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08,
    0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00,
    0x00, 0x08, 0x00, 0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0xc9, 0x9b, 0x2f, 0x83, 0xe0, 0xc0, 0x00, 0x00, 0x41, 0x06,
    0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20,
    0x00, 0x00, 0x06, 0x80, 0x00, 0x80, 0x83, 0x80, 0x3c, 0x00, 0x09, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20,
    0x00, 0x20, 0x00, 0x40, 0x00, 0x40, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x04, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0xf8, 0x3e, 0x0f, 0x80, 0x01, 0x19, 0x02, 0x00, 0x02, 0x00,
    0x04, 0x00, 0x04, 0x00, 0x08, 0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x20, 0x00, 0x20, 0x00, 0x40, 0x00, 0x40,
    0x00, 0x80, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x00, 0x04, 0x00, 0x08,
    0x00, 0x08, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00 };

// Little-endian 32-bit words read from their lowest bit up.
struct RawBits
{
    // Refers to the whole image, which must outlive the reader.
    const Bytes& bytes;
    // Counted from the start of the image, not of the block.
    size_t bit;

    // The first bit read becomes the lowest of the value, the reverse of BitDecoder::Bits. From
    // the bytes 0x51 0x00, a Read(1) gives 1 and the next 16 bits start with 0x51 >> 1, which is
    // 40. Reading past the image throws through at(), whereas the entropy decoders read zeros
    // there.
    uint32_t Read(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit)
            value |= uint32_t((bytes.at(bit / 8) >> (bit % 8)) & 1) << i;
        return value;
    }
    // A magnitude of 0 has no sign bit in the stream. The test for 0 must come first, or Read
    // would take a bit that belongs to the next value.
    int32_t Signed(uint32_t magnitude)
    {
        return magnitude != 0 && Read(1) != 0 ? -int32_t(magnitude) : int32_t(magnitude);
    }
};

// The two entropy-coder variants, as the image uses them.
struct BitVariant
{
    using Decoder = reference::BitDecoder;
    using Model = reference::BucketedModel;
    // Magnitudes run from 0 to largest, so there are largest + 1 symbols to learn. Once the last
    // is learned the model drops its escape, so a smaller count would end the learning too early.
    static Model ModelFor(uint32_t largest) { return Model(largest + 1); }
    // Decodes one bit whose 0 has the share split / total. Target stays below total, so a split
    // equal to total always gives 0 and a split of 0 always gives 1.
    static uint32_t Binary(Decoder& decoder, uint32_t split, uint32_t total)
    {
        const uint32_t bit = decoder.Target(total) >= split;
        decoder.Narrow(bit ? split : 0, bit ? total - split : split, total);
        return bit;
    }
};

struct RangeVariant
{
    using Decoder = reference::RangeDecoder;
    using Model = reference::DeferredModel;
    // The deferred model takes the largest value as well as the symbol count, because its rescale
    // limit and its rebuild interval are derived from it.
    static Model ModelFor(uint32_t largest) { return Model(int32_t(largest), largest + 1); }
    static uint32_t Binary(Decoder& decoder, uint32_t split, uint32_t total)
    {
        // Frequency must run before Update: it normalises the range and sets the help value that
        // Update multiplies by.
        const uint32_t bit = decoder.Frequency(total) >= split;
        decoder.Update(bit ? split : 0, bit ? total - split : split, total);
        return bit;
    }
};

// The number of significant bits, at most 15: 0 gives 0, 1 gives 1, 6 gives 3. Context numbers are
// made from it.
int32_t BitLength(uint32_t value)
{
    int32_t length = 0;
    for (; value != 0; value >>= 1)
        ++length;
    return std::min(length, 15);
}

// Maps a symbol to a count of coded coefficients. Symbols up to 59 stand for themselves and 60 to
// 63 for the long runs; the six raw bits of a new symbol keep the index within the table.
int32_t NonZeroRun(uint32_t symbol)
{
    static const int32_t longer[4] = { 128, 256, 512, 1024 };
    return symbol <= 59 ? int32_t(symbol) : longer[symbol - 60];
}

// Symbol 1 means 3 zeros, 3 means 5 and 251 means 253. Runs of one or two zeros have no symbol, so
// such gaps are coded as coefficients of magnitude 0.
int32_t ZeroRun(uint32_t symbol)
{
    static const int32_t longer[4] = { 514, 1026, 2050, 3074 };
    return symbol == 0 ? 0 : symbol <= 251 ? int32_t(symbol) + 2 : longer[symbol - 252];
}

// What the fixtures made the reference decoder meet.
struct Seen
{
    // The flags are set and never cleared, so one object can gather what several planes and images
    // reach.
    bool constantLowBand = false, constantDetailBand = false, zeroRunAcrossARow = false, nonZeroRunAcrossARow = false;
    bool rowFlagSet = false, rawRunSymbol = false, knownRunSymbol = false, droppedRunRest = false;
};

// Little-endian, with no bounds check: four bytes must be there. The top byte is widened before
// its shift so that a value of 0x80 or more does not land in the sign bit of an int.
size_t Word(const Bytes& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | size_t(bytes[at + 3]) << 24;
}

// One plane block: the bands of a W x H plane of coefficients, then its row
// flags, from the block's arithmetic-coded stream and raw bits.
template <typename Variant> class PlaneReader
{
public:
    // A block is two length words, then the arithmetic-coded bytes, then the raw bits. In
    // kRippleBitNoAlpha the first block starts at 4 with lengths 16 and 64, so its stream starts
    // at 12, its raw bits at 28 and the next block at 92. The stream is copied out so that reading
    // past its end gives zeros and not raw bits.
    PlaneReader(const Bytes& image, size_t block, Seen& seen)
        : arithmetic(image.begin() + long(block + 8), image.begin() + long(block + 8 + Word(image, block)))
        , decoder(arithmetic, 0)
        , raw { image, 8 * (block + 8 + Word(image, block)) }
        , seen(seen)
    {
    }

    // The bands share one arithmetic decoder and one raw bit position, so they must be read in
    // stream order and none can be skipped. The width and height must be multiples of 16 for the
    // level 4 bands to divide evenly.
    void Read(int32_t width, int32_t height, int16_t* coefficients, std::vector<uint8_t>& flags)
    {
        // Level, in the right half, on the odd rows; in stream order.
        static const int32_t kBands[13][3] = { { 4, 0, 0 }, { 4, 1, 0 }, { 4, 0, 1 }, { 4, 1, 1 }, { 3, 1, 0 },
            { 3, 0, 1 }, { 3, 1, 1 }, { 2, 1, 0 }, { 2, 0, 1 }, { 2, 1, 1 }, { 1, 1, 0 }, { 1, 0, 1 }, { 1, 1, 1 } };
        for (const auto& band : kBands) {
            const int32_t level = band[0];
            w = width >> level;
            h = height >> level;
            // Bands lie side by side across a row but interleaved down the plane. In a 32 x 16
            // plane HL1 has w = 16 and h = 8, starts at column 16 of row 0 and takes every second
            // row; LH1 starts at column 0 of row 1.
            first = coefficients + size_t(band[2] << (level - 1)) * size_t(width) + size_t(band[1] * w);
            rowStride = size_t(width) << level;
            // The first table entry is the one band that is predicted from its neighbours; the
            // others are coded as magnitudes and zero runs.
            if (&band == &kBands[0])
                LowBand();
            else
                DetailBand();
        }
        // The number of rows with flag 0 comes first and fixes the odds for all the flags. The
        // flags end the arithmetic stream, so they can be decoded only after every band.
        const uint32_t zeros = decoder.Uniform(uint32_t(height) + 1);
        flags.resize(size_t(height));
        for (uint8_t& flag : flags) {
            flag = uint8_t(Variant::Binary(decoder, zeros, uint32_t(height)));
            seen.rowFlagSet |= flag != 0;
        }
    }

private:
    // Works within the current band, so first and rowStride must be set before it is used.
    int16_t& At(int32_t x, int32_t y) { return first[size_t(y) * rowStride + size_t(x)]; }
    void Fill(int16_t value)
    {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                At(x, y) = value;
    }
    // Reads a constant flag, then either the value or the largest residual and the first
    // coefficient. For the first Y plane these are largest 9 and first 360; the next residual has
    // magnitude 9 and sign bit 1, which gives 351.
    void LowBand()
    {
        if (raw.Read(1) != 0) {
            Fill(int16_t(raw.Read(16)));
            seen.constantLowBand = true;
            return;
        }
        const uint32_t largest = raw.Read(16);
        typename Variant::Model model = Variant::ModelFor(largest);
        // Stored whole, as 16 bits in two's complement, since it has no neighbour to be predicted
        // from.
        At(0, 0) = int16_t(raw.Read(16));
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = y == 0 ? 1 : 0; x < w; ++x) {
                // The magnitude comes from the arithmetic stream and its sign from the raw bits. A
                // magnitude new to the model is decoded uniformly over 0 to largest.
                const int32_t residual
                    = raw.Signed(model.DecodeWith(decoder, [&] { return decoder.Uniform(largest + 1); }));
                // The mean truncates towards zero: for 1500 on the left and 1700 above it is 1600,
                // and for -3 and 0 it is -1.
                const int32_t prediction = y == 0 ? At(x - 1, 0)
                    : x == 0                      ? At(0, y - 1)
                                                  : (At(x - 1, y) + At(x, y - 1)) / 2;
                At(x, y) = int16_t(prediction + residual);
            }
        }
    }
    // Picks a magnitude model from the mean size of four decoded neighbours, already multiplied by
    // the step. All of them must be in place before the coefficient is decoded, which holds
    // because the band is filled in row order.
    int32_t Context(int32_t x, int32_t y)
    {
        const auto at = [&](int32_t cx, int32_t cy) { return std::abs(int32_t(At(std::max(cx, 0), cy))); };
        int32_t left, above, aboveLeft, aboveRight;
        // The first row has nothing above it, so the three coefficients to the left stand in, with
        // the nearest counted twice. Columns before the first are clamped to it: at x = 1 all four
        // are the first coefficient.
        if (y == 0) {
            left = aboveRight = at(x - 1, 0);
            above = at(x - 2, 0);
            aboveLeft = at(x - 3, 0);
        } else if (x == 0) {
            // In the first column the coefficient above stands in for the left ones too, so it
            // counts three times.
            left = aboveLeft = above = at(0, y - 1);
            aboveRight = at(1, y - 1);
        } else {
            left = at(x - 1, y);
            above = at(x, y - 1);
            aboveLeft = at(x - 1, y - 1);
            aboveRight = x + 1 < w ? at(x + 1, y - 1) : 0;
        }
        // The last column has no neighbour above and to the right, so the left one counts twice.
        // The weights add up to four either way, and the shift below makes the sum a mean.
        const int32_t sum = x == w - 1 ? 2 * left + aboveLeft + above : aboveRight + aboveLeft + above + left;
        return BitLength(uint32_t(sum >> 2));
    }
    // Reads the step, a constant flag, and then either one value or the largest magnitude followed
    // by run pairs. The models are created here, so nothing learned in one band carries over to
    // the next.
    void DetailBand()
    {
        const uint32_t quantiser = raw.Read(16);
        if (raw.Read(1) != 0) {
            // The product is kept to 16 bits, which is how negative constants are stored: 3 x
            // 0xFFFE is 0x2FFFA, whose low 16 bits are 0xFFFA, or -6.
            Fill(int16_t(uint16_t(quantiser * raw.Read(16))));
            seen.constantDetailBand = true;
            return;
        }
        const uint32_t largest = raw.Read(16);
        // A mean of neighbours cannot exceed step x largest while the products fit in 16 bits, so
        // this many contexts is enough. With step 2 and largest 3 the bound is 6, three bits long,
        // hence contexts 0 to 3.
        const int32_t contexts = BitLength(quantiser * largest) + 1;
        // Each context gets its own copy of the empty model and must learn every magnitude for
        // itself.
        std::vector<typename Variant::Model> magnitudes(size_t(contexts), Variant::ModelFor(largest));
        typename Variant::Model nonZeroRuns = Variant::ModelFor(63), zeroRuns = Variant::ModelFor(255);
        const auto magnitude = [&] { return decoder.Uniform(largest + 1); };
        // The first coefficient is outside the runs and the models: its magnitude is uniform.
        // Context needs at least one decoded neighbour, so the runs start at position 1.
        At(0, 0) = int16_t(int32_t(quantiser) * raw.Signed(magnitude()));
        const int32_t count = w * h;
        for (int32_t position = 1; position < count;) {
            const auto symbol = [&](typename Variant::Model& model, int bits) {
                bool learned = false;
                // The callback runs only on an escape, so it both supplies the new symbol from the
                // raw bits and records that the symbol was not known.
                const uint32_t value = model.DecodeWith(decoder, [&] { return learned = true, raw.Read(bits); });
                seen.rawRunSymbol |= learned;
                seen.knownRunSymbol |= !learned;
                return value;
            };
            // Both symbols of a pair come before its coefficients, the non-zero run first;
            // swapping them would put the decoder out of step.
            const uint32_t nonZero = symbol(nonZeroRuns, 6), zero = symbol(zeroRuns, 8);
            // Runs count positions in row order and may pass a row's end. In HL1 of the first
            // image, 13 coefficients from position 1 end at 14 and 5 zeros end at 19, in the
            // second row. The last pair goes from 32 to 34, and its 1026 zeros are cut at 128.
            const int32_t codedEnd = std::min(count, position + NonZeroRun(nonZero));
            const int32_t zeroEnd = std::min(count, codedEnd + ZeroRun(zero));
            seen.nonZeroRunAcrossARow |= position < codedEnd && position / w != (codedEnd - 1) / w;
            seen.zeroRunAcrossARow |= codedEnd < zeroEnd && codedEnd / w != (zeroEnd - 1) / w;
            seen.droppedRunRest |= position + NonZeroRun(nonZero) + ZeroRun(zero) > count;
            for (; position < codedEnd; ++position) {
                const int32_t x = position % w, y = position / w, context = Context(x, y);
                // The expectation only records a failure and lets the code go on; the at() below
                // then throws instead of reading outside the models.
                EXPECT_LT(context, contexts);
                At(x, y) = int16_t(
                    int32_t(quantiser) * raw.Signed(magnitudes.at(size_t(context)).DecodeWith(decoder, magnitude)));
            }
            // The zeros are written out because Context reads them as neighbours, whatever the
            // buffer held before.
            for (; position < zeroEnd; ++position)
                At(position % w, position / w) = 0;
        }
    }

    // Must stay declared before decoder, which keeps a reference to it and reads its first bits
    // while being constructed.
    Bytes arithmetic;
    typename Variant::Decoder decoder;
    RawBits raw;
    Seen& seen;
    int16_t* first = nullptr; // the current band's first coefficient
    size_t rowStride = 0; // between the band's rows
    int32_t w = 0, h = 0;
};

// 16.16 fixed point to the nearest integer, halves going down.
int16_t Round(int64_t sum)
{
    // Adding 32767 and not 32768 sends an exact half down: 32768 gives 0, 32769 gives 1 and -32768
    // gives -1. The 64-bit sum leaves ample room for the filter products.
    return int16_t((sum + 32767) >> 16);
}

// One line of n = 2 x half samples from its low and high halves: the long
// filters with the mirrored ends, or the two-sample average and difference.
void SynthesiseLine(const std::vector<int16_t>& low, const std::vector<int16_t>& high, bool longFilters, int16_t* x)
{
    const int32_t half = int32_t(low.size());
    // Low samples sit at the even positions of the output line and high samples at the odd ones,
    // and the line is mirrored about its first and last positions. So the two halves reflect
    // differently: with half = 8, L(-1) is L(1) and L(8) is L(7), but H(-1) is H(0) and H(8) is
    // H(6).
    const auto L = [&](int32_t k) { return int64_t(low[size_t(k < 0 ? -k : k >= half ? 2 * half - 1 - k : k)]); };
    const auto H = [&](int32_t k) { return int64_t(high[size_t(k < 0 ? -1 - k : k >= half ? 2 * half - 2 - k : k)]); };
    const auto T = [](int32_t v) { return int16_t(v >= 0 ? (v + 1) / 2 : (v - 2) / 2); };
    for (int32_t k = 0; k < half; ++k) {
        if (!longFilters) {
            // The low sample is doubled so that halving the sum keeps its size: low 10 and high 3
            // give 12 and 9, which are 3 apart.
            x[2 * k] = T(2 * low[size_t(k)] + high[size_t(k)]);
            x[2 * k + 1] = T(2 * low[size_t(k)] - high[size_t(k)]);
            continue;
        }
        // The low weights of either output add up to 46340 / 65536, about 0.707, so a flat line of
        // 1000 becomes 707 and a pass over rows and columns halves the level. The short filters
        // leave it unchanged.
        x[2 * k] = Round(
            51674 * L(k) - 2667 * (L(k - 1) + L(k + 1)) + 24733 * (H(k - 1) + H(k)) - 1563 * (H(k - 2) + H(k + 1)));
        x[2 * k + 1] = Round(27400 * (L(k) + L(k + 1)) - 4230 * (L(k - 1) + L(k + 2)) - 55882 * H(k)
            + 7250 * (H(k - 1) + H(k + 1)) - 2479 * (H(k - 2) + H(k + 2)));
    }
}

// Levels 4 to 1, each rows first and then columns; at level 1 a row whose
// flag is 0 has no high half.
void InverseWavelet(int32_t width, int32_t height, int16_t* plane, const std::vector<uint8_t>& flags)
{
    // The coarsest level must come first: its output, on every step-th row and in the left w
    // columns, is the low band that the next level reads.
    for (int32_t level = 4; level >= 1; --level) {
        const int32_t step = 1 << (level - 1), w = width >> (level - 1), h = height >> (level - 1);
        // The row results go to a buffer of their own, from which the columns are then built.
        std::vector<int16_t> rows(size_t(w) * size_t(h));
        for (int32_t r = 0; r < h; ++r) {
            const int16_t* line = plane + size_t(r * step) * size_t(width);
            std::vector<int16_t> low(line, line + w / 2), high(line + w / 2, line + w);
            // At level 1, h is the full height, so there is one flag for each row. A cleared flag
            // drops the row's high coefficients even where the bands hold values.
            if (level == 1 && flags[size_t(r)] == 0)
                std::fill(high.begin(), high.end(), int16_t(0));
            // Lines too short for the long filters use the two-sample ones; the limits are 12
            // samples for rows and 10 for columns.
            SynthesiseLine(low, high, w >= 12, &rows[size_t(r) * size_t(w)]);
        }
        std::vector<int16_t> column(static_cast<size_t>(h));
        for (int32_t c = 0; c < w; ++c) {
            std::vector<int16_t> low, high;
            // Down the plane the low and high rows alternate, while across a row they are two
            // halves, so the split differs from the one above.
            for (int32_t r = 0; r < h; ++r)
                (r % 2 == 0 ? low : high).push_back(rows[size_t(r) * size_t(w) + size_t(c)]);
            SynthesiseLine(low, high, h >= 10, column.data());
            for (int32_t r = 0; r < h; ++r)
                plane[size_t(r * step) * size_t(width) + size_t(c)] = column[size_t(r)];
        }
    }
}

uint8_t Clamp(int32_t value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// The image's top-left width x height pixels as red, green, blue, alpha
// bytes (alpha 255 without an alpha plane, as the library gives it).
template <typename Variant>
Bytes ReferenceDecode(const Bytes& image, int32_t width, int32_t height, uint32_t flags, Seen& seen)
{
    // Sizes are rounded up to 16 so that four halvings come out even: 17 x 16 pixels use 32 x 16
    // planes. The extra columns and rows are decoded but left out of the pixels.
    const int32_t W = (width + 15) & ~15, H = (height + 15) & ~15, planeCount = (flags & 1) != 0 ? 4 : 3;
    std::vector<int16_t> planes(size_t(planeCount) * size_t(W) * size_t(H));
    // The blocks start after a four-byte header, whose contents are not read here.
    size_t block = 4;
    for (int32_t p = 0; p < planeCount; ++p) {
        int16_t* plane = planes.data() + size_t(p) * size_t(W) * size_t(H);
        std::vector<uint8_t> rowFlags;
        // Each plane starts with a new reader, so its decoder and models begin afresh.
        PlaneReader<Variant>(image, block, seen).Read(W, H, plane, rowFlags);
        InverseWavelet(W, H, plane, rowFlags);
        block += 8 + Word(image, block) + Word(image, block + 4);
    }
    EXPECT_EQ(block, image.size()) << "the planes end where the image does";
    Bytes pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto at = [&](int32_t p) {
                return int32_t(planes[(size_t(p) * size_t(H) + size_t(y)) * size_t(W) + size_t(x)]);
            };
            const int32_t alpha = planeCount == 4 ? at(3) : 255 << 2;
            if ((flags & 2) != 0) {
                // These planes hold four times the colour. The constant alpha of 3200 passes two
                // long-filter levels, each halving it, to reach 800, and 800 >> 2 is 200.
                for (const int32_t value : { at(0), at(1), at(2), alpha })
                    pixels.push_back(Clamp(value >> 2));
                continue;
            }
            // The second and third planes hold red and blue less green. With 100, 0 and 40, green
            // is 100 - 10 = 90, red is 90 and blue is 130. These values are not scaled by 4.
            const int32_t green = at(0) - (at(1) + at(2)) / 4;
            for (const int32_t value : { at(1) + green, green, at(2) + green })
                pixels.push_back(Clamp(value));
            pixels.push_back(Clamp(planeCount == 4 ? at(3) : 255));
        }
    }
    return pixels;
}

// Asks for the red, green, blue, alpha byte order and tightly packed rows that ReferenceDecode
// produces, so the two results can be compared byte for byte.
Bytes LibraryDecode(const Bytes& image, int32_t width, int32_t height, uint32_t flags)
{
    Bytes pixels(size_t(width) * size_t(height) * 4);
    EXPECT_TRUE(SinewRippleDecompressTexture(
        width, height, flags, int32_t(image.size()), image.data(), SinewRGBA8888PixelFormat, width * 4, pixels.data()));
    return pixels;
}

// One image with what is needed to decode and check it. In flags, 1 means an alpha plane, 2 planes
// without the colour transform and 4 the range coder.
struct Fixture
{
    const char* name;
    // A reference to a constant defined earlier in the same file, which is therefore initialised
    // before the table.
    const Bytes& image;
    int32_t width, height;
    uint32_t flags;
    uint32_t pixelsCrc;
};

} // namespace

// The expected pixels are the reference decoder's: their CRC is pinned here.
const Fixture kFixtures[] = {
    { "bit coder without alpha", kRippleBitNoAlpha, 17, 16, 0, 3917922319u },
    { "range coder without alpha", kRippleRangeNoAlpha, 17, 16, 4, 3917922319u },
    { "bit coder with alpha", kRippleBitAlpha, 20, 20, 3, 3263610898u },
    { "range coder with alpha", kRippleRangeAlpha, 20, 20, 7, 3263610898u },
};

// Flag 4 selects the coder at run time, while the decoder itself is built for one variant at
// compile time.
Bytes ReferenceDecode(const Fixture& fixture, Seen& seen)
{
    return (fixture.flags & 4) != 0
        ? ReferenceDecode<RangeVariant>(fixture.image, fixture.width, fixture.height, fixture.flags, seen)
        : ReferenceDecode<BitVariant>(fixture.image, fixture.width, fixture.height, fixture.flags, seen);
}

TEST(RippleKnownStreams, FixedImagesDecodeToTheirPixels)
{
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        Seen seen;
        const Bytes reference = ReferenceDecode(fixture, seen);
        // The checksum ties the reference decoder to fixed pixels before the library is compared
        // with it, so a failure tells which of the two has moved.
        EXPECT_EQ(SinewComputeCRC32(reference.data(), reference.size()), fixture.pixelsCrc)
            << "the reference decoder disagrees with the fixture";
        EXPECT_TRUE(LibraryDecode(fixture.image, fixture.width, fixture.height, fixture.flags) == reference);
    }
}

// Each coder's two images reach what they are there for, and their pixels
// are not flat or clamped away.
TEST(RippleKnownStreams, FixturesCoverTheirFeatures)
{
    for (const uint32_t variant : { 0u, 4u }) {
        SCOPED_TRACE(variant);
        // Shared by both images of a coder, as neither has to reach everything alone: the repeated
        // run of 5 in the first gives a known symbol, and the 16 coefficients in LH1 of the alpha
        // image run across a row's end.
        Seen seen;
        for (const Fixture& fixture : kFixtures) {
            if ((fixture.flags & 4) != variant)
                continue;
            const Bytes pixels = ReferenceDecode(fixture, seen);
            std::vector<uint32_t> colours;
            // Alpha is left out, so the count below is of distinct colours only.
            for (size_t i = 0; i < pixels.size(); i += 4)
                colours.push_back(uint32_t(pixels[i]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
            // Sorted first, because std::unique removes only neighbouring duplicates.
            std::sort(colours.begin(), colours.end());
            EXPECT_GE(std::unique(colours.begin(), colours.end()) - colours.begin(), 8) << fixture.name;
        }
        EXPECT_TRUE(seen.constantLowBand);
        EXPECT_TRUE(seen.constantDetailBand);
        EXPECT_TRUE(seen.zeroRunAcrossARow);
        EXPECT_TRUE(seen.nonZeroRunAcrossARow);
        EXPECT_TRUE(seen.rowFlagSet);
        EXPECT_TRUE(seen.rawRunSymbol);
        EXPECT_TRUE(seen.knownRunSymbol);
        EXPECT_TRUE(seen.droppedRunRest);
    }
}
