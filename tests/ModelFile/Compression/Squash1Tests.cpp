/*
 * Sends sample data through the Squash1 compressor and back, whole and split into parts, in both
 * byte orders, and then feeds the decoder damaged or impossible input. Padded and SplitAt prepare
 * the stored and source bytes, and DecodeSection makes the call for three-part sections. The last
 * tests check the compressor's chunk count and read its parameter words directly. Failures are
 * expected to return false and add one line to the log that CompressorErrors returns.
 */
#include "CompressionTestSupport.h"

#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Compression/Squash1Decoder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The reader's buffer of stored data carries padding after it.
Bytes Padded(Bytes stored)
{
    // Filled with 0xEE and not zeros, so a round trip cannot depend on the padding being zero.
    stored.resize(stored.size() + SinewGetCompressedBytesPaddingSize(SinewSquash1Compression), 0xEE);
    return stored;
}

// Offsets from the start of the section where the first and second parts end; the third runs to
// the section's end. SplitAt needs stop0 <= stop1 <= size, or its iterator ranges are invalid.
struct Stops
{
    size_t stop0;
    size_t stop1;
};

// Splits like a section: a word part, a half-word part and a byte part.
std::vector<Bytes> SplitAt(const Bytes& bytes, Stops stops)
{
    return { Bytes(bytes.begin(), bytes.begin() + stops.stop0),
        Bytes(bytes.begin() + stops.stop0, bytes.begin() + stops.stop1),
        Bytes(bytes.begin() + stops.stop1, bytes.end()) };
}

bool DecodeSection(const Bytes& stored, Stops stops, bool byteReversed, Bytes& output)
{
    const Bytes padded = Padded(stored);
    // The size given is that of the stored data alone, although the buffer is longer by the
    // padding.
    return SinewDecompressData(SinewSquash1Compression, byteReversed, static_cast<int32_t>(stored.size()),
        padded.data(), static_cast<int32_t>(stops.stop0), static_cast<int32_t>(stops.stop1),
        static_cast<int32_t>(output.size()), output.data());
}

} // namespace

class Squash1 : public CompressionTest
{
};

TEST_F(Squash1, RoundTripsTheCorpusAsOneChunk)
{
    for (const CorpusEntry& entry : Corpus()) {
        const Bytes stored = Squash1Compress({ entry.bytes });
        const Bytes padded = Padded(stored);
        Bytes output(entry.bytes.size(), 0xCD);
        EXPECT_TRUE(SinewDecompressDataChunk(SinewSquash1Compression, false, static_cast<int32_t>(stored.size()),
            padded.data(), static_cast<int32_t>(output.size()), output.data()))
            << entry.name;
        EXPECT_TRUE(output == entry.bytes) << entry.name;
    }
    EXPECT_TRUE(CompressorErrors().empty());
}

TEST_F(Squash1, RoundTripsSectionsSplitInThreeParts)
{
    for (const CorpusEntry& entry : Corpus()) {
        const size_t size = entry.bytes.size();
        // Thirds on word boundaries, empty parts, and stops that are not
        // multiples of 4 (literals are modelled by the section offset).
        const Stops cases[] = { { size / 3 & ~size_t { 3 }, 2 * size / 3 & ~size_t { 3 } }, { 0, 0 }, { size, size },
            { size / 2, size / 2 }, { size > 6 ? size_t { 1 } : 0, size > 6 ? size_t { 6 } : size } };
        for (const Stops& stops : cases) {
            for (bool byteReversed : { false, true }) {
                const Bytes stored = Squash1Compress(SplitAt(entry.bytes, stops), byteReversed);
                Bytes output(size, 0xCD);
                EXPECT_TRUE(DecodeSection(stored, stops, byteReversed, output))
                    << entry.name << " stops " << stops.stop0 << ", " << stops.stop1;
                EXPECT_TRUE(output == entry.bytes)
                    << entry.name << " stops " << stops.stop0 << ", " << stops.stop1 << " reversed " << byteReversed;
            }
        }
    }
    EXPECT_TRUE(CompressorErrors().empty());
}

TEST_F(Squash1, CompressesRedundantDataWell)
{
    for (const CorpusEntry& entry : Corpus()) {
        // Random bytes hold no redundancy to remove, and in short entries the 12-byte parameter
        // set weighs too much for a bound of one half.
        if (entry.bytes.size() < 1000 || std::strcmp(entry.name, "random") == 0)
            continue;
        EXPECT_LT(Squash1Compress({ entry.bytes }).size(), entry.bytes.size() / 2) << entry.name;
    }
}

// Whatever a corrupt stream asks for, the decoder stays inside its two
// buffers and answers with false and a log line.
TEST_F(Squash1, TruncatedStreamsFailCleanly)
{
    const Bytes& text = Corpus()[2].bytes;
    // The chosen corpus entry must be at least 8000 bytes long, or these stops would lie outside
    // it.
    const Stops stops = { 4000, 8000 };
    const Bytes stored = Squash1Compress(SplitAt(text, stops));
    // Three parts need 36 bytes of parameter sets. So 20 ends inside the second set, 36 leaves no
    // coded data and 37 leaves a single byte of it.
    for (size_t kept :
        { size_t { 0 }, size_t { 20 }, size_t { 36 }, size_t { 37 }, stored.size() / 2, stored.size() - 6 }) {
        Bytes output(text.size());
        EXPECT_FALSE(DecodeSection(Bytes(stored.begin(), stored.begin() + kept), stops, false, output)) << kept;
    }
    EXPECT_EQ(CompressorErrors().size(), 6u);
}

TEST_F(Squash1, DamagedStreamsNeverOverrun)
{
    const Bytes& text = Corpus()[2].bytes;
    const Bytes stored = Squash1Compress({ text });
    Bytes noise = RandomBytes(stored.size(), 99);
    // The first 12 bytes, the parameter set, are left whole; from there on one byte in every 97 is
    // changed, each in its own copy.
    for (size_t at = 12; at < stored.size(); at += 97) {
        Bytes damaged = stored;
        damaged[at] ^= static_cast<uint8_t>(noise[at] | 1);
        Bytes output(text.size());
        const Bytes padded = Padded(damaged);
        const size_t errorsBefore = CompressorErrors().size();
        // Success is allowed, since a changed byte may still decode to valid symbols. Only a
        // failure is checked, and it must add exactly one error.
        if (!SinewSquash1Decompress(false, static_cast<int32_t>(damaged.size()), padded.data(),
                static_cast<int32_t>(output.size()), output.data())) {
            EXPECT_EQ(CompressorErrors().size(), errorsBefore + 1) << at;
        }
    }
}

TEST_F(Squash1, RefusesParameterSetsTheModelsCannotHold)
{
    struct Case
    {
        const char* name;
        uint32_t words[3];
    };
    // Each case breaks one limit and keeps the other fields usable, so the refusal can be tied to
    // that field. The window of 0x40000, for example, is one above the largest allowed.
    const Case cases[] = {
        { "window above 0x3FFFF", { 256 | (0x40000u << 9), 16, 0x10101010 } },
        { "literal model of 257 symbols", { 256, 257, 0x10101010 } },
        { "length model of 66 symbols", { 256, 16, 0x10104210 } },
        { "high-distance model of 257 symbols", { 256, 16 | (256u << 19), 0x10101010 } },
    };
    for (const Case& c : cases) {
        Bytes stored(64, 0);
        std::memcpy(stored.data(), c.words, sizeof(c.words));
        Bytes output(100);
        EXPECT_FALSE(
            SinewSquash1Decompress(false, static_cast<int32_t>(stored.size()), stored.data(), 100, output.data()))
            << c.name;
    }
    const auto errors = CompressorErrors();
    ASSERT_EQ(errors.size(), std::size(cases));
    // The message must name the part, counted from 0, whose parameter set was refused.
    EXPECT_NE(errors[0].find("parameter set of part 0"), std::string::npos) << errors[0];
}

TEST_F(Squash1, RefusesInconsistentSizes)
{
    const Bytes stored = Padded(Squash1Compress({ Bytes(100, 1), Bytes(100, 2), Bytes(100, 3) }));
    Bytes output(300);
    const int32_t storedSize = static_cast<int32_t>(stored.size() - 4);
    // Three bad calls: a first stop behind the second, a negative output size, and 35 stored bytes
    // where three parameter sets alone take 36.
    EXPECT_FALSE(
        SinewDecompressData(SinewSquash1Compression, false, storedSize, stored.data(), 200, 100, 300, output.data()));
    EXPECT_FALSE(
        SinewDecompressData(SinewSquash1Compression, false, storedSize, stored.data(), 100, 200, -1, output.data()));
    EXPECT_FALSE(SinewDecompressData(SinewSquash1Compression, false, 35, stored.data(), 100, 200, 300, output.data()));
    EXPECT_EQ(CompressorErrors().size(), 3u);
}

TEST_F(Squash1, CompressorRefusesMoreChunksThanItWasBegunFor)
{
    const Bytes data(10, 7);
    // Begun for 10 bytes in a single chunk, so the second call has no parameter set left to fill.
    // The compressor must be freed here even after the refusal.
    SinewSquash1Compressor* compressor = SinewSquash1BeginSimple(10, 1);
    ASSERT_NE(compressor, nullptr);
    EXPECT_TRUE(SinewSquash1Compress(compressor, 10, data.data()));
    EXPECT_FALSE(SinewSquash1Compress(compressor, 10, data.data()));
    SinewSquash1FreeSimple(compressor);
    EXPECT_EQ(CompressorErrors().size(), 1u);
}

// Each literal model sees the bytes at one offset modulo 4: "ABCD" gives
// each model one symbol, so the parameter sets allow one literal symbol per
// model, and a decoder with fewer than four literal models would run out of
// room. (That the offset counts across parts, the round trips with stops at
// 1 and 6 show.)
TEST_F(Squash1, LiteralsAreModelledByOffsetModulo4)
{
    const Bytes section = { 'A', 'B', 'C', 'D', 'A', 'B' };
    // The parts are A, BC and DAB. In the last one the offsets 3, 4 and 5 choose models 3, 0 and
    // 1, each with one symbol; counting from the part's start would still separate them, but a
    // single shared model would need three.
    const Stops stops = { 1, 3 };
    const Bytes stored = Squash1Compress(SplitAt(section, stops));
    for (size_t part = 0; part < 3; ++part) {
        uint32_t literalWord;
        // Each set has 12 bytes, and its second word keeps the number of literal symbols in the
        // low 9 bits.
        std::memcpy(&literalWord, stored.data() + 12 * part + 4, 4);
        EXPECT_EQ(literalWord & 0x1FF, 1u) << part;
    }
    Bytes output(section.size());
    EXPECT_TRUE(DecodeSection(stored, stops, false, output));
    EXPECT_TRUE(output == section);
}
