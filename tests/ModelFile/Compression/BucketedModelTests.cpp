#include "CompressionTestSupport.h"

#include "ModelFile/Compression/BitArithmeticDecoder.h"
#include "ModelFile/Compression/BitArithmeticEncoder.h"
#include "ModelFile/Compression/BucketedModel.h"
#include "ModelFile/Compression/BucketedModelEncoder.h"

#include <gtest/gtest.h>

using namespace sinew;

namespace {

// Encodes the values with a fresh model and decodes them again into the
// given decoder model; returns how many came back equal.
size_t RoundTrip(const std::vector<uint16_t>& values, uint16_t maxSymbols, uint32_t alphabet, BucketedModel& decoded,
    std::vector<uint16_t>& decoderMemory)
{
    std::vector<uint16_t> encoderMemory(BucketedModelEncoder::MemoryWords(maxSymbols, alphabet));
    BucketedModelEncoder encoderModel;
    encoderModel.Init(encoderMemory.data(), maxSymbols, alphabet);
    Bytes stream(values.size() * 4 + 64);
    BitArithmeticEncoder encoder(stream.data(), stream.size());
    for (uint16_t value : values)
        encoderModel.Encode(encoder, value, alphabet);
    stream.resize(encoder.Finish());
    EXPECT_FALSE(encoder.Overflowed());

    decoderMemory.assign(BucketedModel::MemoryWords(maxSymbols), 0);
    decoded.BucketedModelInit(decoderMemory.data(), maxSymbols);
    CodedInput input(stream.data(), stream.size());
    BitArithmeticDecoder decoder(input, false);
    size_t matching = 0;
    for (uint16_t value : values)
        matching += decoded.BucketedModelDecode(decoder, alphabet) == value;
    EXPECT_FALSE(decoder.Overrun());
    return matching;
}

} // namespace

TEST(BucketedModel, BucketSizeLeavesTheLastBucketFewestIndexes)
{
    struct Case
    {
        uint16_t maxSymbols;
        uint16_t bucketSize;
        uint16_t bucketLimit;
    };
    for (const Case& c :
        { Case { 4, 0, 0 }, Case { 5, 1, 15 }, Case { 20, 2, 30 }, Case { 64, 4, 60 }, Case { 256, 16, 240 } }) {
        std::vector<uint16_t> memory(BucketedModel::MemoryWords(c.maxSymbols));
        BucketedModel model;
        model.BucketedModelInit(memory.data(), c.maxSymbols);
        EXPECT_EQ(model.BucketSize(), c.bucketSize) << c.maxSymbols;
        EXPECT_EQ(model.BucketLimit(), c.bucketLimit) << c.maxSymbols;
        EXPECT_EQ(model.Total(), 3);
    }
}

TEST(BucketedModel, EscapeRetiresWhenAllSymbolsAreKnown)
{
    const std::vector<uint16_t> values = { 9, 3, 7, 1, 3, 9, 9, 1, 7, 3 };
    BucketedModel model;
    std::vector<uint16_t> memory;
    EXPECT_EQ(RoundTrip(values, 4, 16, model, memory), values.size());
    EXPECT_EQ(model.SymbolCount(), 4);
    EXPECT_EQ(model.Count(0), 0);
    EXPECT_EQ(model.Total(), 4 * 2 + 6);
}

// Counts halve at a rescale; a symbol seen once since the last one goes, and
// the most frequent symbol moves to the front of the last partial bucket.
TEST(BucketedModel, RescaleHalvesDropsAndMovesTheMostFrequent)
{
    const std::vector<uint16_t> values = { 10, 11, 11, 12, 12, 12, 13 };
    BucketedModel model;
    std::vector<uint16_t> memory;
    ASSERT_EQ(RoundTrip(values, 20, 16, model, memory), values.size());
    // Escape 7; 10: 2, 11: 3, 12: 4, 13: 2.
    model.Rescale();
    EXPECT_EQ(model.SymbolCount(), 4);
    EXPECT_EQ(model.Count(0), 3);
    EXPECT_EQ(model.Value(1), 12);
    EXPECT_EQ(model.Count(1), 2);
    EXPECT_EQ(model.Value(3), 10);
    EXPECT_EQ(model.Total(), 3 + 2 + 1 + 1 + 1);
    model.Rescale();
    EXPECT_EQ(model.SymbolCount(), 1);
    EXPECT_EQ(model.Value(1), 12);
    EXPECT_EQ(model.Count(1), 1);
    EXPECT_EQ(model.Total(), 2);
}

// The encoder remembers the most symbols its model knew at once, though a
// rescale drops the rare ones again.
TEST(BucketedModel, EncoderRecordsTheLargestSymbolCountReached)
{
    std::vector<uint16_t> memory(BucketedModelEncoder::MemoryWords(16, 32));
    BucketedModelEncoder model;
    model.Init(memory.data(), 16, 32);
    Bytes stream(1 << 16);
    BitArithmeticEncoder encoder(stream.data(), stream.size());
    for (uint16_t value : { 1, 2, 3, 4, 5, 9 })
        model.Encode(encoder, value, 32);
    for (int i = 0; i < 100000 && model.Model().SymbolCount() == 6; ++i)
        model.Encode(encoder, 9, 32);
    EXPECT_EQ(model.Model().SymbolCount(), 1);
    EXPECT_EQ(model.LargestSymbolCount(), 6);
}

TEST(BucketedModel, RoundTripsThroughRescales)
{
    struct Case
    {
        const char* name;
        uint16_t maxSymbols;
        uint32_t alphabet;
    };
    for (const Case& c : { Case { "literals", 256, 256 }, Case { "length codes", 65, 65 }, Case { "no buckets", 3, 3 },
             Case { "wide alphabet", 5000, 60000 } }) {
        std::vector<uint16_t> values;
        const Bytes noise = RandomBytes(60000, 21);
        for (size_t i = 0; i + 1 < noise.size(); i += 2) {
            const uint32_t r = noise[i] | (noise[i + 1] << 8);
            // Skewed: small values often, the rest of the alphabet seldom.
            values.push_back(
                static_cast<uint16_t>((r % 4 == 0 ? r : r % 16) % std::min<uint32_t>(c.maxSymbols, c.alphabet)));
        }
        BucketedModel model;
        std::vector<uint16_t> memory;
        EXPECT_EQ(RoundTrip(values, c.maxSymbols, c.alphabet, model, memory), values.size()) << c.name;
    }
}

// A model that may hold no symbol still starts with an escape; a stream that
// takes it can only be corrupt, and the model refuses rather than writing
// past its arrays.
TEST(BucketedModel, EscapeBeyondMaxSymbolsIsCorrupt)
{
    const Bytes stream(16, 0);
    std::vector<uint16_t> memory(BucketedModel::MemoryWords(0));
    BucketedModel model;
    model.BucketedModelInit(memory.data(), 0);
    CodedInput input(stream.data(), stream.size());
    BitArithmeticDecoder decoder(input, false);
    EXPECT_EQ(model.BucketedModelDecode(decoder, 16), -1);
    EXPECT_EQ(model.SymbolCount(), 0);
}

// Known answers from the stream layout, independent of our encoder: stream
// bits are taken from each word least significant first, and the earliest
// bit is the most significant of a value.
TEST(BitArithmeticCoder, BitsComeLeastSignificantFirst)
{
    const Bytes stream = { 0xF0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 };
    CodedInput input(stream.data(), stream.size());
    BitArithmeticDecoder decoder(input, false);
    EXPECT_EQ(decoder.BitArithmeticDecodeUniform(256), 0x0Fu);
    EXPECT_EQ(decoder.BitArithmeticDecodeUniform(256), 0x80u);

    Bytes written(16);
    BitArithmeticEncoder encoder(written.data(), written.size());
    encoder.EncodeUniform(0x0F, 256);
    encoder.EncodeUniform(0x80, 256);
    encoder.Finish();
    EXPECT_EQ(written[0], 0xF0);
    EXPECT_EQ(written[1], 0x01);
}

TEST(BitArithmeticCoder, ByteReversedWordsReadTheSame)
{
    const Bytes stream = { 0x00, 0x00, 0x01, 0xF0, 0x00, 0x00, 0x00, 0x00 };
    CodedInput input(stream.data(), stream.size());
    BitArithmeticDecoder decoder(input, true);
    EXPECT_EQ(decoder.BitArithmeticDecodeUniform(256), 0x0Fu);
    EXPECT_EQ(decoder.BitArithmeticDecodeUniform(256), 0x80u);
}
