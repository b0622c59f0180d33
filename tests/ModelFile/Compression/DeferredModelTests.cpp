#include "CompressionTestSupport.h"

#include "ModelFile/Compression/DeferredModel.h"
#include "ModelFile/Compression/DeferredModelEncoder.h"
#include "ModelFile/Compression/RangeDecoder.h"
#include "ModelFile/Compression/RangeEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace sinew;

namespace {

struct SymbolRun
{
    const char* name;
    int32_t alphabetMaximum;
    uint16_t maxSymbols;
    std::vector<uint16_t> values;
};

// Draws from a skewed distribution over [0, alphabet) so that some symbols
// are frequent, some rare (dropped again at a rescale) and some never seen.
std::vector<uint16_t> SkewedValues(size_t count, uint32_t alphabet, uint32_t seed)
{
    std::vector<uint16_t> values;
    const Bytes noise = RandomBytes(count * 2, seed);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t r = noise[2 * i] | (noise[2 * i + 1] << 8);
        values.push_back(static_cast<uint16_t>((r % alphabet) * (r % 7 == 0 ? 1 : r % 3) % alphabet));
    }
    return values;
}

// Outside memory for models larger than the ones held inside; nothing
// else may touch it, so it starts filled with noise.
std::vector<uint16_t> Outside(size_t words)
{
    return std::vector<uint16_t>(words, 0xA5A5);
}

Bytes EncodeRun(const SymbolRun& run, DeferredModelEncoder& model, std::vector<uint16_t>& outside)
{
    Bytes stream(run.values.size() * 4 + 64);
    RangeEncoder encoder(stream.data(), stream.size());
    outside = Outside(DeferredModelEncoder::OutsideWords(run.alphabetMaximum, run.maxSymbols));
    model.DeferredModelInit(run.alphabetMaximum, run.maxSymbols, outside.data());
    for (uint16_t value : run.values)
        model.Encode(encoder, value, static_cast<uint32_t>(run.alphabetMaximum + 1));
    stream.resize(encoder.Finish());
    EXPECT_FALSE(encoder.Overflowed());
    return stream;
}

// A decoding model over its own copy of a stream.
struct StreamDecoder
{
    Bytes stream;
    CodedInput input;
    RangeDecoder decoder;
    std::vector<uint16_t> outside;
    DeferredModel model;

    StreamDecoder(Bytes encoded, int32_t alphabetMaximum, uint16_t maxSymbols)
        : stream(std::move(encoded))
        , input(stream.data(), stream.size())
        , decoder(input)
        , outside(Outside(DeferredModel::OutsideWords(maxSymbols)))
    {
        model.DeferredModelInit(alphabetMaximum, maxSymbols, outside.data());
    }

    int32_t Next(uint32_t escapeAlphabet) { return model.DeferredModelDecode(decoder, escapeAlphabet); }
};

} // namespace

TEST(DeferredModel, LimitsFollowTheAlphabet)
{
    struct Case
    {
        int32_t alphabetMaximum;
        uint16_t rescaleLimit;
        uint16_t intervalLimit;
    };
    for (const Case& c : { Case { 255, 8160, 510 }, Case { 3, 256, 128 }, Case { 64, 2048, 128 },
             Case { 1000, 15160, 2000 }, Case { -1, 256, 128 } }) {
        DeferredModel model;
        model.DeferredModelInit(c.alphabetMaximum, 10);
        EXPECT_EQ(model.RescaleLimit(), c.rescaleLimit) << c.alphabetMaximum;
        EXPECT_EQ(model.IntervalLimit(), c.intervalLimit) << c.alphabetMaximum;
        EXPECT_EQ(model.Total(), 4);
    }
}

// Until the first rebuild the table holds only the escape: a symbol learned
// in that time is reached through the escape, the flag and its position.
TEST(DeferredModel, SymbolsBeforeTheFirstRebuildGoThroughTheEscape)
{
    const SymbolRun run = { "7 twice then 9", 255, 256, { 7, 7, 9 } };
    DeferredModelEncoder encoderModel;
    std::vector<uint16_t> outside;
    const Bytes encoded = EncodeRun(run, encoderModel, outside);

    StreamDecoder stream(encoded, run.alphabetMaximum, run.maxSymbols);
    const DeferredModel& model = stream.model;
    EXPECT_EQ(stream.Next(256), 7);
    EXPECT_EQ(stream.Next(256), 7);
    EXPECT_EQ(model.Mark(), 0);
    EXPECT_EQ(model.Top(), 1);
    EXPECT_EQ(model.Count(0), 6);
    EXPECT_EQ(model.Count(1), 4);
    EXPECT_EQ(model.Total(), 10);
    EXPECT_EQ(stream.Next(256), 9);
    EXPECT_EQ(model.Mark(), 1);
    EXPECT_EQ(model.Top(), 2);
    EXPECT_FALSE(stream.decoder.Overrun());
}

// Costs follow the counts: log2 (total / count) for a known symbol,
// log2 (total / escape x alphabet) for a new one. Adjusting a count learns a
// symbol with it, or forgets the symbol at 0, moving the escape by 1.
TEST(DeferredModel, EncoderEstimatesCostsAndAdjustsCounts)
{
    DeferredModelEncoder model;
    model.DeferredModelInit(255, 16);
    EXPECT_FLOAT_EQ(model.Cost(7, 256.0f), 8.0f); // total 4, escape 4
    model.AdjustCount(7, 2);
    model.AdjustCount(9, 3);
    EXPECT_EQ(model.Model().Top(), 2);
    EXPECT_EQ(model.Model().Count(0), 6);
    EXPECT_EQ(model.Model().Total(), 11);
    EXPECT_FLOAT_EQ(model.Cost(7, 256.0f), std::log2(11.0f / 2.0f));
    EXPECT_FLOAT_EQ(model.Cost(9, 256.0f), std::log2(11.0f / 3.0f));
    EXPECT_FLOAT_EQ(model.Cost(8, 16.0f), std::log2(11.0f / 6.0f * 16.0f));

    model.AdjustCount(7, -2); // forgotten: 9 takes its index
    EXPECT_EQ(model.Model().Top(), 1);
    EXPECT_EQ(model.Model().Value(1), 9);
    EXPECT_EQ(model.Model().Count(0), 5);
    EXPECT_EQ(model.Model().Total(), 8);
    EXPECT_FLOAT_EQ(model.Cost(7, 256.0f), std::log2(8.0f / 5.0f * 256.0f));
    model.AdjustCount(9, 1);
    EXPECT_FLOAT_EQ(model.Cost(9, 256.0f), std::log2(9.0f / 4.0f));

    // A model that knows all the symbols it may hold has no escape left.
    DeferredModelEncoder full;
    full.DeferredModelInit(255, 1);
    Bytes stream(64);
    RangeEncoder encoder(stream.data(), stream.size());
    full.Encode(encoder, 3, 256);
    EXPECT_EQ(full.Cost(4, 256.0f), std::numeric_limits<float>::infinity());
    EXPECT_LT(full.Cost(3, 256.0f), 1.0f);
}

TEST(DeferredModel, RoundTripsThroughRescalesAndRebuilds)
{
    const std::vector<SymbolRun> runs = {
        { "literal-like", 255, 256, SkewedValues(40000, 256, 11) },
        { "few symbols", 64, 65, SkewedValues(30000, 65, 12) },
        { "max symbols below the alphabet", 255, 40, SkewedValues(30000, 40, 13) },
        { "single symbol", 0, 1, std::vector<uint16_t>(20000, 0) },
        // Around the sizes at which the decoder changes how it searches its
        // table: a product per start, the whole table, a slice's window.
        { "four symbols", 3, 4, SkewedValues(20000, 4, 16) },
        { "five symbols", 4, 5, SkewedValues(20000, 5, 17) },
        { "sixty-four symbols", 63, 64, SkewedValues(30000, 64, 18) },
        // Larger than the models hold inside: thousands of symbols known at
        // once, and the map of a whole 16-bit alphabet outside.
        { "wide magnitudes", 1999, 2000, SkewedValues(60000, 2000, 14) },
        { "16-bit alphabet", 65534, 65535, SkewedValues(30000, 65535, 15) },
    };
    for (const SymbolRun& run : runs) {
        DeferredModelEncoder encoderModel;
        std::vector<uint16_t> outside;
        StreamDecoder stream(EncodeRun(run, encoderModel, outside), run.alphabetMaximum, run.maxSymbols);
        size_t matching = 0;
        for (uint16_t value : run.values)
            matching += stream.Next(static_cast<uint32_t>(run.alphabetMaximum + 1)) == value;
        EXPECT_EQ(matching, run.values.size()) << run.name;
        EXPECT_EQ(stream.model.Total(), encoderModel.Model().Total()) << run.name;
        EXPECT_EQ(stream.model.Top(), encoderModel.Model().Top()) << run.name;
        EXPECT_FALSE(stream.decoder.Overrun()) << run.name;
    }
}

// A range that leaves more than whole multiples of the table's scale lets a
// target pass the table's last start; it is cut to the last symbol, however
// the model searches its table. All-ones bytes put the target there once a
// uniform decode has taken its last value.
TEST(DeferredModel, TargetsPastTheTableTakeTheLastSymbol)
{
    for (uint16_t symbols : { 1, 3, 4, 10, 63, 64, 200 }) {
        const Bytes stream(16, 0xFF);
        CodedInput input(stream.data(), stream.size());
        RangeDecoder decoder(input);
        ASSERT_EQ(decoder.RangeDecodeUniform(3), 2u);
        DeferredModel model;
        model.DeferredModelInit(255, 256);
        for (uint16_t value = 0; value < symbols; ++value)
            model.LearnSymbol(static_cast<uint16_t>(100 + value));
        while (model.Mark() != model.Top()) {
            model.Reinforce(1);
            model.PrepareSymbol();
        }
        EXPECT_EQ(model.DeferredModelDecode(decoder, 256), 100 + symbols - 1) << symbols;
    }
}

// A stream that learns more symbols than the decoder's model may hold can
// only be corrupt; the model refuses rather than writing past its arrays.
TEST(DeferredModel, EscapeBeyondMaxSymbolsIsCorrupt)
{
    for (uint16_t decoderMax : { 0, 1, 2 }) {
        const SymbolRun run = { "three symbols", 255, 3, { 1, 2, 3 } };
        DeferredModelEncoder encoderModel;
        std::vector<uint16_t> outside;
        StreamDecoder stream(EncodeRun(run, encoderModel, outside), run.alphabetMaximum, decoderMax);
        int32_t last = 0;
        for (int i = 0; i <= decoderMax && last >= 0; ++i)
            last = stream.Next(256);
        EXPECT_EQ(last, -1) << decoderMax;
        EXPECT_LE(stream.model.Top(), decoderMax);
    }
}

TEST(DeferredModel, NewSymbolFromAnEmptyAlphabetIsCorrupt)
{
    StreamDecoder stream(Bytes(16, 0), -1, 4);
    EXPECT_EQ(stream.Next(0), -1);
}

// A uniform decode over one value carries no information: it returns 0 and
// leaves the coder as it was, so a stream written without it still decodes.
TEST(RangeCoder, UniformOverOneValueReadsNothing)
{
    Bytes stream(64);
    RangeEncoder encoder(stream.data(), stream.size());
    encoder.EncodeUniform(5, 7);
    encoder.EncodeUniform(200, 256);
    stream.resize(encoder.Finish());

    CodedInput input(stream.data(), stream.size());
    RangeDecoder decoder(input);
    EXPECT_EQ(decoder.RangeDecodeUniform(1), 0u);
    EXPECT_EQ(decoder.RangeDecodeUniform(7), 5u);
    EXPECT_EQ(decoder.RangeDecodeUniform(1), 0u);
    EXPECT_EQ(decoder.RangeDecodeUniform(256), 200u);
}

TEST(RangeCoder, EncoderStopsAtItsCapacity)
{
    Bytes stream(8);
    RangeEncoder encoder(stream.data(), 4);
    for (uint32_t i = 0; i < 100; ++i)
        encoder.EncodeUniform(i % 256, 256);
    encoder.Finish();
    EXPECT_TRUE(encoder.Overflowed());
    EXPECT_EQ(encoder.Size(), 4u);
}

TEST(RangeCoder, ReadingPastThePaddingIsAnOverrun)
{
    const Bytes stream = { 0x00, 0x12 };
    CodedInput input(stream.data(), stream.size());
    RangeDecoder decoder(input);
    decoder.RangeDecodeUniform(256);
    EXPECT_FALSE(decoder.Overrun());
    for (int i = 0; i < 4; ++i)
        decoder.RangeDecodeUniform(1u << 16);
    EXPECT_TRUE(decoder.Overrun());
}

// Known answers from the stream layout, independent of our encoder: after
// start-up the decoder's window holds the stream from its first bit, so a
// first value uniform over 256 is the first byte; the encoder writes no byte
// in front of it.
TEST(RangeCoder, FirstByteOpensTheStream)
{
    const Bytes stream = { 0x9C, 0x41, 0x00, 0x00, 0x00 };
    CodedInput input(stream.data(), stream.size());
    RangeDecoder decoder(input);
    EXPECT_EQ(decoder.RangeDecodeUniform(256), 0x9Cu);
    EXPECT_EQ(decoder.RangeDecodeUniform(256), 0x41u);

    Bytes written(16);
    RangeEncoder encoder(written.data(), written.size());
    encoder.EncodeUniform(0x9C, 256);
    encoder.EncodeUniform(0x41, 256);
    encoder.Finish();
    EXPECT_EQ(written[0], 0x9C);
    EXPECT_EQ(written[1], 0x41);
}
