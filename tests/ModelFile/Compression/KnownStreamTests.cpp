// Squash0 and Squash1 pinned by fixed streams: stored bytes written once by
// the encoders, kept here, and decoded both by the library and by the small
// reference decoders below, written straight from the stream format with
// none of the library's code. A change made alike to an encoder and its
// decoder still breaks the library's decoding of these bytes; the reference
// decoders show that the bytes themselves are right.
#include "ModelFile/Api/SinewCompression.h"
#include "ReferenceCoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using reference::BitDecoder;
using reference::BucketedModel;
using reference::DeferredModel;
using reference::RangeDecoder;

// What the fixed streams expand to: a sentence, a run of 140 '=' (a match
// longer than 61 bytes), digits, and the sentence again more than 1024 bytes
// back (a Squash1 distance with a high part).
Bytes Expansion()
{
    const std::string sentence = "the vet treats the horse, the vet treats the hound; the vet feeds the horse.";
    std::string text = sentence + std::string(140, '=');
    for (int i = 0; text.size() < 1300; ++i)
        text += char('0' + i % 10);
    text += sentence;
    return Bytes(text.begin(), text.end());
}

const Bytes kSquash1Stream = { 0x77, 0x28, 0x0a, 0x00, 0x0a, 0x00, 0x08, 0x00, 0x02, 0x00, 0x01, 0x07, 0x03, 0xde, 0xcc,
    0xe1, 0x7f, 0x9e, 0xf9, 0x72, 0x0f, 0x4f, 0xf1, 0x2e, 0x11, 0xd1, 0x14, 0xa4, 0x39, 0x87, 0xd0, 0x39, 0x7c, 0x45,
    0x5c, 0x97, 0x2c, 0xfc, 0x90, 0xf9, 0x4c, 0x1e, 0x3b, 0x11, 0x42, 0x26, 0x64, 0x9a, 0xe0, 0xc2, 0x0d, 0x57, 0x17,
    0xbf, 0xcb, 0x52, 0x32, 0x8a, 0x3c, 0x9a, 0x50, 0x2a, 0x87, 0xf7, 0x78, 0x09, 0xbb, 0xf7, 0x0c, 0xb4, 0x4f, 0xa6,
    0xef, 0x88, 0x37, 0x44, 0xd1, 0x73, 0xbe, 0x37, 0xc0, 0x10 };

const Bytes kSquash0Stream = { 0x77, 0x28, 0x0a, 0x00, 0x1b, 0x0c, 0x00, 0x00, 0x02, 0x00, 0x01, 0x07, 0xc0, 0x7b, 0x44,
    0xc6, 0xf1, 0xa3, 0xf1, 0xe1, 0x7f, 0x41, 0x4c, 0xf3, 0xb5, 0x2f, 0x93, 0x44, 0x1f, 0xb7, 0x6a, 0xa3, 0x95, 0x1a,
    0x69, 0x84, 0x05, 0x85, 0x25, 0x40, 0xf4, 0xaa, 0xbc, 0x4b, 0xb6, 0xb4, 0x00, 0xed, 0xb5, 0x74, 0x50, 0x14, 0xa5,
    0xbe, 0x2b, 0xae, 0x16, 0xa0, 0x70, 0x6b, 0x38, 0x82, 0x13, 0xec, 0x27, 0x52, 0xfc, 0x74, 0xae, 0xfc, 0x45, 0x5b,
    0x8b, 0xd4, 0x3f, 0x1d, 0x40, 0x07, 0x00, 0x00 };

// A Squash0 stream whose window is 2: its low-distance model holds two
// symbols, and every distance is its low part plus 1.
const std::string kNarrowExpansion = "abababababab"
                                     "aaaaaaa"
                                     "ab";
const Bytes kNarrowSquash0Stream = { 0x63, 0x04, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xc0, 0x27,
    0x17, 0x2b, 0x92, 0x37, 0xa3, 0x7c, 0x0b, 0x00, 0x00, 0x00 };

uint32_t Word(const Bytes& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// Max symbols of length model m from the third parameter word: a byte per
// group of 16 models, the first group in the top byte; model 64 shares the
// last group's.
uint32_t LengthMaxSymbols(uint32_t word, uint32_t model)
{
    return (word >> (24 - 8 * std::min(model / 16, 3u))) & 0xFF;
}

uint32_t MatchLength(uint32_t code)
{
    static const uint32_t kLong[4] = { 128, 192, 256, 512 };
    return code <= 60 ? code + 1 : kLong[code - 61];
}

Bytes ReferenceSquash1Chunk(const Bytes& stored, size_t outputSize)
{
    const uint32_t p0 = Word(stored, 0), p1 = Word(stored, 4), p2 = Word(stored, 8);
    const uint32_t literalAlphabet = p0 & 0x1FF, window = p0 >> 9;
    const uint32_t lowAlphabet = window <= 3 ? window + 1 : 4;
    const uint32_t middleAlphabet = window < 1024 ? window / 4 + 1 : 256;
    const uint32_t middleCount = (window >> 10) + 1;
    std::vector<DeferredModel> literal(4, DeferredModel(int32_t(literalAlphabet) - 1, p1 & 0x1FF));
    std::vector<DeferredModel> length;
    for (uint32_t m = 0; m < 65; ++m)
        length.emplace_back(64, LengthMaxSymbols(p2, m));
    DeferredModel low(int32_t(lowAlphabet) - 1, lowAlphabet);
    DeferredModel high(int32_t(middleCount) - 1, (p1 >> 19) + 1);
    std::vector<DeferredModel> middle(middleCount, DeferredModel(int32_t(middleAlphabet) - 1, middleAlphabet));
    RangeDecoder decoder(stored, 12);
    Bytes out;
    uint32_t previous = 0;
    while (out.size() < outputSize) {
        const uint32_t code = length[previous].Decode(decoder, 65);
        previous = code;
        if (code == 0) {
            out.push_back(uint8_t(literal[out.size() & 3].Decode(decoder, literalAlphabet)));
            continue;
        }
        const uint32_t reach = std::min<uint32_t>(window, uint32_t(out.size()));
        const uint32_t p = low.Decode(decoder, lowAlphabet);
        const uint32_t c = high.Decode(decoder, (reach >> 10) + 1);
        const uint32_t q = middle.at(c).Decode(decoder, reach < 1024 ? reach / 4 + 1 : 256);
        const size_t distance = 4 * q + 1024 * c + p + 1;
        if (distance > out.size())
            return {};
        for (uint32_t i = 0; i < MatchLength(code); ++i)
            out.push_back(out[out.size() - distance]);
    }
    return out;
}

Bytes ReferenceSquash0Chunk(const Bytes& stored, size_t outputSize)
{
    const uint32_t p0 = Word(stored, 0), p1 = Word(stored, 4), p2 = Word(stored, 8);
    const uint32_t literalAlphabet = p0 & 0x1FF, window = p0 >> 9;
    const uint32_t lowSymbols = p0 < 2048 ? window : 4;
    BucketedModel literal(p1 & 0x1FF);
    std::vector<BucketedModel> length;
    for (uint32_t m = 0; m < 65; ++m)
        length.emplace_back(LengthMaxSymbols(p2, m));
    BucketedModel low(lowSymbols);
    BucketedModel high(p1 >> 9);
    BitDecoder decoder(stored, 12);
    Bytes out;
    uint32_t previous = 0;
    while (out.size() < outputSize) {
        const uint32_t code = length[previous].Decode(decoder, 65);
        previous = code;
        if (code == 0) {
            out.push_back(uint8_t(literal.Decode(decoder, literalAlphabet)));
            continue;
        }
        const uint32_t q = low.Decode(decoder, lowSymbols);
        const uint32_t r = high.Decode(decoder, std::min<uint32_t>(uint32_t(out.size()), window) / 4 + 1);
        const size_t distance = 4 * r + q + 1;
        if (distance > out.size())
            return {};
        for (uint32_t i = 0; i < MatchLength(code); ++i)
            out.push_back(out[out.size() - distance]);
    }
    return out;
}

// The library's decoding of one stored chunk, with the padding its callers give.
Bytes LibraryChunk(SinewCompression compression, Bytes stored, size_t outputSize)
{
    const int32_t storedSize = int32_t(stored.size());
    stored.resize(stored.size() + size_t(SinewGetCompressedBytesPaddingSize(compression)), 0);
    Bytes out(outputSize);
    if (!SinewDecompressDataChunk(compression, false, storedSize, stored.data(), int32_t(outputSize), out.data()))
        return {};
    return out;
}

} // namespace

TEST(KnownStreams, FixedStreamsExpandToTheirText)
{
    const Bytes expansion = Expansion();
    const Bytes narrow(kNarrowExpansion.begin(), kNarrowExpansion.end());
    const struct
    {
        const char* Name;
        SinewCompression Compression;
        const Bytes& Stored;
        const Bytes& Expanded;
    } cases[] = {
        { "Squash1", SinewSquash1Compression, kSquash1Stream, expansion },
        { "Squash0", SinewSquash0Compression, kSquash0Stream, expansion },
        { "Squash0, window 2", SinewSquash0Compression, kNarrowSquash0Stream, narrow },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes reference = c.Compression == SinewSquash1Compression
            ? ReferenceSquash1Chunk(c.Stored, c.Expanded.size())
            : ReferenceSquash0Chunk(c.Stored, c.Expanded.size());
        EXPECT_TRUE(reference == c.Expanded) << "the reference decoder disagrees with the fixture";
        EXPECT_TRUE(LibraryChunk(c.Compression, c.Stored, c.Expanded.size()) == c.Expanded);
    }
}

// The fixed streams use what they are meant to: Squash1's window reaches past
// 1024 (a high distance part), the narrow Squash0 stream's window is 2.
TEST(KnownStreams, FixturesCoverTheirFeatures)
{
    EXPECT_GE(Word(kSquash1Stream, 0) >> 9, 1024u);
    EXPECT_EQ(Word(kNarrowSquash0Stream, 0) >> 9, 2u);
    EXPECT_GE(Word(kSquash0Stream, 0) >> 9, 4u);
}
