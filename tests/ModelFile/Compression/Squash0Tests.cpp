/*
 * Decodes streams made by the test encoder through the public functions, both as sections of three
 * parts and as single chunks, and compares the result with the source bytes. The remaining tests
 * cut, alter or invent stored data and expect false with one logged error for each refusal.
 * CompressorErrors, from the shared fixture, provides that log.
 */
#include "CompressionTestSupport.h"
#include "Squash0TestEncoder.h"

#include "ModelFile/Api/SinewCompression.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Sample
{
    const char* name;
    Bytes bytes;
};

// The fixed seeds give the same bytes on each call, so a failure can be repeated. The empty sample
// still produces parameter sets, though it has no tokens.
std::vector<Sample> Samples()
{
    Bytes run(129, 0x42);
    return { { "empty", {} }, { "one byte", { 0x5A } }, { "a run of 129 bytes (a 128-byte match at distance 1)", run },
        { "text", TextBytes(6000, 4) }, { "random", RandomBytes(3000, 5) }, { "model-like", ModelLikeBytes(8000, 6) } };
}

// The stored bytes are copied so that the padding can be added, but the size passed on leaves the
// padding out. The output must already have its final size, since its length is the size asked
// for.
bool Decode(const Bytes& stored, int32_t stop0, int32_t stop1, bool byteReversed, Bytes& output)
{
    Bytes padded = stored;
    padded.resize(stored.size() + SinewGetCompressedBytesPaddingSize(SinewSquash0Compression));
    return SinewDecompressData(SinewSquash0Compression, byteReversed, static_cast<int32_t>(stored.size()),
        padded.data(), stop0, stop1, static_cast<int32_t>(output.size()), output.data());
}

} // namespace

class Squash0 : public CompressionTest
{
};

TEST_F(Squash0, DecodesSectionsInThreeParts)
{
    for (const Sample& sample : Samples()) {
        const size_t size = sample.bytes.size();
        // Thirds, and an empty middle part, which still reads its parameter set.
        for (const auto& [stop0, stop1] : { std::pair { size / 3, 2 * size / 3 }, std::pair { size / 2, size / 2 } }) {
            for (bool byteReversed : { false, true }) {
                const Bytes stored
                    = Squash0Compress({ Bytes(sample.bytes.begin(), sample.bytes.begin() + stop0),
                                          Bytes(sample.bytes.begin() + stop0, sample.bytes.begin() + stop1),
                                          Bytes(sample.bytes.begin() + stop1, sample.bytes.end()) },
                        byteReversed);
                // The filler makes a byte the decoder failed to write visible, unless the sample
                // has 0xCD at that place.
                Bytes output(size, 0xCD);
                EXPECT_TRUE(
                    Decode(stored, static_cast<int32_t>(stop0), static_cast<int32_t>(stop1), byteReversed, output))
                    << sample.name;
                EXPECT_TRUE(output == sample.bytes) << sample.name << " reversed " << byteReversed;
            }
        }
    }
    EXPECT_TRUE(CompressorErrors().empty());
}

TEST_F(Squash0, DecodesOneChunk)
{
    for (const Sample& sample : Samples()) {
        const Bytes stored = Squash0Compress({ sample.bytes });
        Bytes output(sample.bytes.size(), 0xCD);
        EXPECT_TRUE(SinewDecompressDataChunk(SinewSquash0Compression, false, static_cast<int32_t>(stored.size()),
            stored.data(), static_cast<int32_t>(output.size()), output.data()))
            << sample.name;
        EXPECT_TRUE(output == sample.bytes) << sample.name;
    }
}

TEST_F(Squash0, CorruptStreamsFailCleanly)
{
    const Bytes text = TextBytes(6000, 4);
    const Bytes stored = Squash0Compress({ text });
    size_t failures = 0;
    // The first two lengths are too short for the 12-byte parameter set, and the third holds the
    // set but no coded data. The rest end inside the coded bytes.
    for (size_t kept :
        { size_t { 0 }, size_t { 11 }, size_t { 12 }, size_t { 40 }, stored.size() / 2, stored.size() - 12 }) {
        Bytes output(text.size());
        failures += !SinewDecompressDataChunk(SinewSquash0Compression, false, static_cast<int32_t>(kept), stored.data(),
            static_cast<int32_t>(output.size()), output.data());
    }
    const Bytes noise = RandomBytes(stored.size(), 7);
    // Starting at 12 leaves the parameter set whole, so the damage hits coded data only.
    for (size_t at = 12; at < stored.size(); at += 53) {
        Bytes damaged = stored;
        // The | 1 keeps the mask from being zero, so the byte really changes.
        damaged[at] ^= static_cast<uint8_t>(noise[at] | 1);
        Bytes output(text.size());
        failures += !SinewDecompressDataChunk(SinewSquash0Compression, false, static_cast<int32_t>(damaged.size()),
            damaged.data(), static_cast<int32_t>(output.size()), output.data());
    }
    // A changed byte can still decode to valid symbols and merely give wrong output, so the exact
    // count is not fixed. What must hold is one logged error for each failure.
    EXPECT_GE(failures, 6u);
    EXPECT_EQ(CompressorErrors().size(), failures);
}

TEST_F(Squash0, RefusesParameterSetsTheModelsCannotHold)
{
    // Each row breaks one limit: 257 literal symbols where a byte has 256 values, 66 symbols for a
    // length model (0x42 in the top byte), and 65536 high-distance symbols, which no longer fit in
    // 16 bits.
    const uint32_t cases[][3] = {
        { 256 | (100u << 9), 257, 0x10101010 },
        { 256 | (100u << 9), 16, 0x42101010 },
        { 256 | (100u << 9), 16 | (65536u << 9), 0x10101010 },
    };
    for (const auto& words : cases) {
        Bytes stored(64, 0);
        std::memcpy(stored.data(), words, sizeof(words));
        Bytes output(100);
        EXPECT_FALSE(SinewDecompressDataChunk(SinewSquash0Compression, false, 64, stored.data(), 100, output.data()));
    }
    EXPECT_EQ(CompressorErrors().size(), std::size(cases));
}

// A model that may hold no symbol but is asked to learn one, as a zeroed
// parameter set does for the first length code.
TEST_F(Squash0, EscapeAtTheMaximumSymbolCountIsCorrupt)
{
    const Bytes stored(64, 0);
    Bytes output(16);
    // Asking for 16 bytes makes the decoder read a first length code, and that read uses the model
    // which has no room.
    EXPECT_FALSE(SinewDecompressDataChunk(SinewSquash0Compression, false, 64, stored.data(), 16, output.data()));
    EXPECT_EQ(CompressorErrors().size(), 1u);
}
