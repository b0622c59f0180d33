/*
 * Compresses RGBA pixels to a wanted size. RippleEncoder::Encode copies small images raw; others
 * are padded and split into planes by FillPlanes, put through the forward wavelet and gathered
 * into bands by ImageEncoder. CodeWithRateControl then alternates Plan, which picks a quantiser
 * step per band from estimated bits, and Code, which writes the streams, until the size is close
 * to the goal. Code uses the steps left by the last Plan, so Plan must run first. Each write has
 * its matching read in RippleDecoder.cpp, and neither side can change order alone.
 */
#include "ModelFile/Compression/RippleEncoder.h"

#include "ModelFile/Base/Memory.h"
#include "ModelFile/Compression/BitArithmeticEncoder.h"
#include "ModelFile/Compression/BucketedModelEncoder.h"
#include "ModelFile/Compression/DeferredModelEncoder.h"
#include "ModelFile/Compression/RangeEncoder.h"
#include "ModelFile/Compression/RippleDecoder.h"
#include "ModelFile/Compression/RippleFormat.h"
#include "ModelFile/Compression/RippleWavelet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace sinew {

namespace {

// Writes the lowest byte first whatever the host's byte order, as the decoder's ReadWord expects.
void WriteWord(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

size_t RoundUp16(size_t bytes)
{
    return (bytes + 15) & ~size_t(15);
}

// Little-endian 32-bit words filled from their lowest bit upwards.
class RawBitWriter
{
public:
    RawBitWriter(uint8_t* output, size_t capacity)
        : output(output)
        , capacity(capacity)
    {
    }

    // Bits above count are masked off, so a negative number may be passed as it is: -2 in 16 bits
    // is stored as 0xFFFE. The mask needs a count below 32. At most 31 bits wait beforehand, so
    // the buffer has room.
    void Write(uint32_t value, int count)
    {
        buffer |= uint64_t(value & ((1u << count) - 1)) << bitCount;
        bitCount += count;
        while (bitCount >= 32)
            PutWord();
    }
    // Pads the last word with zeros; the stream's size in bytes.
    size_t Finish()
    {
        if (bitCount > 0)
            PutWord();
        return size;
    }
    bool Overflowed() const { return overflowed; }

private:
    void PutWord()
    {
        // A word that does not fit is dropped but still counted. The size therefore keeps growing,
        // and later words are refused too.
        if (size + 4 > capacity)
            overflowed = true;
        else
            WriteWord(output + size, uint32_t(buffer));
        size += 4;
        buffer >>= 32;
        // Finish may call this with fewer than 32 bits waiting, and the count must then end at 0,
        // not below it.
        bitCount = std::max(bitCount - 32, 0);
    }

    uint8_t* output;
    size_t capacity;
    size_t size = 0;
    bool overflowed = false;
    uint64_t buffer = 0;
    int bitCount = 0;
};

// Writing twin of the decoder's struct of this name. The split between the two bits and the even
// coding of new values must match it.
struct BitArithmeticCoder
{
    static constexpr bool kRangeCoder = false;
    using Encoder = BitArithmeticEncoder;
    class Model
    {
    public:
        // The size of the encoder's own model, which is worked out apart from the decoder's. The
        // header must carry the latter, so PlaneWriter counts both.
        static size_t MemoryBytes(uint32_t symbols)
        {
            return RoundUp16(BucketedModelEncoder::MemoryWords(uint16_t(symbols), symbols) * 2);
        }
        void Init(void* memory, uint32_t symbols)
        {
            model.Init(static_cast<uint16_t*>(memory), uint16_t(symbols), symbols);
        }
        bool EncodeKnown(Encoder& encoder, uint16_t value) { return model.EncodeKnown(encoder, value); }

    private:
        BucketedModelEncoder model;
    };
    static void Uniform(Encoder& encoder, uint32_t value, uint32_t n) { encoder.EncodeUniform(value, n); }
    static void Binary(Encoder& encoder, uint32_t bit, uint32_t split, uint32_t total)
    {
        encoder.Encode(bit ? split : 0, bit ? total - split : split, total);
    }
};

struct RangeCoder
{
    // Tells RippleDecoder::ModelBytes which of the decoder's models to measure.
    static constexpr bool kRangeCoder = true;
    using Encoder = RangeEncoder;
    class Model
    {
    public:
        static size_t MemoryBytes(uint32_t symbols)
        {
            return RoundUp16(sizeof(DeferredModelEncoder))
                + RoundUp16(DeferredModelEncoder::OutsideWords(int32_t(symbols) - 1, symbols) * 2);
        }
        void Init(void* memory, uint32_t symbols)
        {
            model = new (memory) DeferredModelEncoder;
            // The word table starts behind the object at the rounded size that MemoryBytes also
            // counts. The two expressions must stay equal, or the table would run into the next
            // model.
            model->DeferredModelInit(int32_t(symbols) - 1, uint16_t(symbols),
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(memory) + RoundUp16(sizeof(DeferredModelEncoder))));
        }
        bool EncodeKnown(Encoder& encoder, uint16_t value) { return model->EncodeKnown(encoder, value); }

    private:
        DeferredModelEncoder* model = nullptr;
    };
    static void Uniform(Encoder& encoder, uint32_t value, uint32_t n) { encoder.EncodeUniform(value, n); }
    static void Binary(Encoder& encoder, uint32_t bit, uint32_t split, uint32_t total)
    {
        encoder.EncodeFrequency(bit ? split : 0, bit ? total - split : split, total);
    }
};

// One band's values (dense, w x h) and its rate-control state.
struct BandState
{
    RippleBand band;
    // Signed coefficients before quantising. They stay unchanged, so Plan and Code can be repeated
    // with other steps.
    std::vector<int32_t> values;
    // Counts by magnitude, from 0 to largest; the sign is left out.
    std::vector<uint32_t> histogram;
    int32_t largest = 0;
    // True when the values are equal, sign included. Such a band is written as one value and takes
    // no part in the choice of steps.
    bool constant = false;
    // Multiplies the band's distortion when Plan compares bands; a larger weight makes it lose
    // precision later.
    double weight = 1;
    int32_t step = 1;
    // Bits at the current step. Plan's running total contains this figure, so whoever changes it
    // must correct the total as well.
    double estimate = 0;
    double distortion = 0;
    // The next coarser step that saves bits at the price of more distortion.
    int32_t candidate = 0; // 0: none
    double candidateEstimate = 0;
    double candidateDistortion = 0;
};

// The bits of a band at a step: each bin's share of the values coded at its
// entropy, and a sign bit for every value outside bin 0. Both coders are
// adaptive and land near the entropy, so one estimate serves both. A sum of
// squared bin counts in its place is no size at all: it falls below zero for
// a band of small values, so the total never reaches the budget and the
// image stays near its lossless size at any ratio.
double Estimate(const BandState& state, int32_t step, double& distortion)
{
    const double a = double(state.values.size());
    double estimate = 0;
    distortion = 0;
    // Quantising truncates, so a bin spans the magnitudes from start to start + step - 1 and
    // decodes to start. At step 3 a magnitude of 5 falls in the bin at 3 and adds an error of 2.
    for (int32_t start = 0; start <= state.largest; start += step) {
        double count = 0;
        for (int32_t v = start; v < start + step && v <= state.largest; ++v) {
            count += state.histogram[size_t(v)];
            distortion += double(state.histogram[size_t(v)]) * (v - start);
        }
        // An empty bin would divide by zero in the logarithm below and spoil the sum.
        if (count == 0)
            continue;
        if (start > 0)
            estimate += count;
        // With 4 of 16 values in a bin, each costs log2(16 / 4) = 2 bits, so the bin adds 8 bits,
        // and 4 more for signs if it is not bin 0.
        estimate += count * std::log2(a / count);
    }
    return estimate;
}

// Looks for the band's next step; a step no worse either way is taken at once.
void FindCandidate(BandState& state, double& total)
{
    state.candidate = 0;
    // At largest + 1 the whole band falls into bin 0 and costs nothing, so larger steps gain
    // nothing. For magnitudes 0 and 4, step 2 is taken at once, 3 is passed over for its added
    // error, 4 is taken, and 5 becomes the candidate.
    for (int32_t n = state.step + 1; n <= state.largest + 1; ++n) {
        double distortion;
        const double estimate = Estimate(state, n, distortion);
        if (estimate <= state.estimate && distortion <= state.distortion) {
            // The total is corrected before the old estimate is overwritten. Later steps in this
            // loop are then compared with the new state.
            total += estimate - state.estimate;
            state.step = n;
            state.estimate = estimate;
            state.distortion = distortion;
        } else if (estimate < state.estimate) {
            state.candidate = n;
            state.candidateEstimate = estimate;
            state.candidateDistortion = distortion;
            return;
        }
    }
}

// Copies what it needs from the transformed planes when constructed and does not read them again.
// Each Plan starts over from step 1, so one object serves any number of budgets.
class ImageEncoder
{
public:
    ImageEncoder(int32_t width, int32_t height, uint32_t flags, int16_t* const* planes)
        : width(width)
        , height(height)
        , planeCount(RippleFormat::PlaneCount(flags))
    {
        const bool plain = (flags & RippleFormat::kFlagNoColourTransform) != 0;
        for (int32_t p = 0; p < planeCount; ++p) {
            // With the colour transform, an error in the first plane counts six times as much as
            // in the others, since that plane feeds red, green and blue alike.
            for (int32_t b = 0; b < RippleFormat::kBandCount; ++b)
                Gather(bands[p][b], planes[p], b, !plain && p == 0 ? 6.0 : 1.0);
            rowFlags[p].resize(size_t(height));
            for (int32_t row = 0; row < height; ++row) {
                const int16_t* right = planes[p] + size_t(row) * size_t(width) + size_t(width / 2);
                // The flag tells whether the right half of the row holds anything but zeros. It is
                // taken before quantising, so a row whose values later become zero can still be
                // flagged 1.
                rowFlags[p][size_t(row)] = std::any_of(right, right + width / 2, [](int16_t v) { return v != 0; });
            }
        }
    }

    // Chooses the steps for a bit budget; false when the first estimate fits.
    bool Plan(double budget)
    {
        double total = 0;
        for (int32_t p = 0; p < planeCount; ++p) {
            for (BandState& state : bands[p]) {
                // Steps from an earlier call are discarded, which makes the result depend on the
                // budget alone.
                state.step = 1;
                state.candidate = 0;
                if (state.constant)
                    continue;
                state.estimate = Estimate(state, state.step, state.distortion);
                total += state.estimate;
            }
        }
        // Settled before the search below, because FindCandidate may already lower the total by
        // taking steps that cost nothing.
        const bool fits = std::llround(total) <= std::llround(budget);
        for (int32_t p = 0; p < planeCount; ++p) {
            // Starts at 1: the low band counts towards the total but keeps its full precision.
            for (int32_t b = 1; b < RippleFormat::kBandCount; ++b) {
                if (!bands[p][b].constant)
                    FindCandidate(bands[p][b], total);
            }
        }
        // Greedy search: each round coarsens the one band that saves the most bits per unit of
        // weighted distortion, then looks up that band's next candidate, until the total is within
        // the budget.
        while (std::llround(total) > std::llround(budget)) {
            BandState* best = nullptr;
            double bestRatio = 0;
            for (int32_t p = 0; p < planeCount; ++p) {
                for (int32_t b = 1; b < RippleFormat::kBandCount; ++b) {
                    BandState& state = bands[p][b];
                    if (state.constant || state.candidate == 0 || state.step > state.largest)
                        continue;
                    const double gain = state.estimate - state.candidateEstimate;
                    const double loss = state.weight * (state.candidateDistortion - state.distortion);
                    // A saving of 100 bits for 20 more distortion rates 5 at weight 1, but about
                    // 0.83 at weight 6. A step that adds no distortion beats any finite ratio.
                    const double ratio = loss <= 0 ? INFINITY : gain / loss;
                    if (ratio > bestRatio) {
                        bestRatio = ratio;
                        best = &state;
                    }
                }
            }
            // No band can be made coarser, so the plan stands although it is over the budget.
            if (best == nullptr)
                break;
            total += best->candidateEstimate - best->estimate;
            best->step = best->candidate;
            best->estimate = best->candidateEstimate;
            best->distortion = best->candidateDistortion;
            FindCandidate(*best, total);
        }
        return !fits;
    }

    // Writes the header word and the plane blocks; 0 when they do not fit.
    template <typename Coder>
    size_t Code(uint8_t* destination, size_t capacity, uint8_t* raw, size_t rawCapacity, uint8_t* models)
    {
        // The first four bytes are left free for the scratch size, which is not known until the
        // planes are coded.
        size_t offset = 4;
        size_t largestModels = 0;
        for (int32_t p = 0; p < planeCount; ++p) {
            const size_t block
                = CodePlane<Coder>(p, destination + offset, capacity - offset, raw, rawCapacity, models, largestModels);
            if (block == 0)
                return 0;
            offset += block;
        }
        const size_t pixels = size_t(width) * size_t(height);
        // The decoder uses the space behind its row flags for models and for the wavelet's plane
        // in turn, so the larger of the two is enough. A 64 x 64 plane with 5000 bytes of models
        // needs 64 + 8192 = 8256.
        WriteWord(destination, uint32_t(size_t(height) + std::max(2 * pixels, largestModels)));
        return offset;
    }

private:
    void Gather(BandState& state, const int16_t* plane, int32_t index, double weight)
    {
        state.band = RippleFormat::Band(index, width, height);
        state.weight = weight;
        state.values.clear();
        for (int32_t y = 0; y < state.band.height; ++y) {
            const int16_t* row = plane + size_t(state.band.firstRow + y * state.band.rowStep) * size_t(width)
                + size_t(state.band.firstColumn);
            // Rows that lie rowStep apart in the plane are packed together, so later code can
            // index the band by position alone.
            state.values.insert(state.values.end(), row, row + state.band.width);
        }
        state.largest = 0;
        for (int32_t v : state.values)
            state.largest = std::max(state.largest, std::abs(v));
        // One entry more than the largest magnitude, as 0 has its own count.
        state.histogram.assign(size_t(state.largest) + 1, 0);
        for (int32_t v : state.values)
            ++state.histogram[size_t(std::abs(v))];
        state.constant = std::all_of(
            state.values.begin(), state.values.end(), [&](int32_t v) { return v == state.values.front(); });
    }

    // Bundles the two streams and the model memory for one plane. The encoder and the bit writer
    // are references to objects in CodePlane and must outlive it.
    template <typename Coder> struct PlaneWriter
    {
        typename Coder::Encoder& encoder;
        RawBitWriter& bits;
        uint8_t* models;
        size_t modelsUsed = 0;
        // What the decoder's models of the band take of its scratch.
        size_t decoderBytes = 0;

        // There is no check against the end of the area here; Encode sizes it for eighteen models
        // of the largest alphabet. Callers set both counters to 0 before each band, as the bands
        // reuse the same memory.
        typename Coder::Model* MakeModels(typename Coder::Model* list, int32_t count, uint32_t symbols)
        {
            for (int32_t i = 0; i < count; ++i) {
                list[i].Init(models + modelsUsed, symbols);
                modelsUsed += Coder::Model::MemoryBytes(symbols);
                decoderBytes += RippleDecoder::ModelBytes(Coder::kRangeCoder, symbols);
            }
            return list;
        }
        // Codes a model symbol, its value going by fallback when new.
        template <typename Fallback> void Symbol(typename Coder::Model& model, uint32_t value, Fallback fallback)
        {
            // A true result means the model could not code the value as a known one, so the value
            // itself must follow through fallback.
            if (model.EncodeKnown(encoder, uint16_t(value)))
                fallback();
        }
        void Sign(int32_t value)
        {
            // Zero gets no sign bit, because the decoder reads none for it.
            if (value != 0)
                bits.Write(value < 0 ? 1 : 0, 1);
        }
    };

    template <typename Coder> static bool LowBand(PlaneWriter<Coder>& out, const BandState& state, size_t& modelBytes)
    {
        const std::vector<int32_t>& v = state.values;
        if (state.constant) {
            out.bits.Write(1, 1);
            out.bits.Write(uint32_t(v.front()), 16);
            return true;
        }
        const int32_t w = state.band.width;
        std::vector<int32_t> residuals(v.size());
        uint32_t largest = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            const int32_t x = int32_t(i % size_t(w)), y = int32_t(i / size_t(w));
            // Predicts from the original neighbours. This band is not quantised, so the decoder
            // has the same numbers at this point and the residuals restore the values exactly.
            const int32_t prediction = y == 0 ? v[i - 1]
                : x == 0                      ? v[i - size_t(w)]
                                              : (v[i - 1] + v[i - size_t(w)]) / 2;
            residuals[i] = v[i] - prediction;
            largest = std::max(largest, uint32_t(std::abs(residuals[i])));
        }
        // The alphabet has largest + 1 symbols and may not exceed 0xFFFF. Failing here makes Code
        // return 0 for the whole image.
        if (largest >= 0xFFFF)
            return false;
        out.bits.Write(0, 1);
        out.bits.Write(largest, 16);
        out.bits.Write(uint32_t(v.front()), 16);
        typename Coder::Model model;
        out.modelsUsed = out.decoderBytes = 0;
        out.MakeModels(&model, 1, largest + 1);
        modelBytes = std::max(modelBytes, out.decoderBytes);
        // Starts at 1, as the first value went out whole in the header above.
        for (size_t i = 1; i < v.size(); ++i) {
            const uint32_t magnitude = uint32_t(std::abs(residuals[i]));
            out.Symbol(model, magnitude, [&] { Coder::Uniform(out.encoder, magnitude, largest + 1); });
            out.Sign(residuals[i]);
        }
        return true;
    }

    // Lengths up to 59 are their own symbol, and those from 60 to 127 also give 59, leaving a
    // rest. A run of 100 gives 59 first, and DetailBand codes what remains in further pairs.
    static int32_t NonZeroSymbol(int64_t length)
    {
        if (length <= 59)
            return int32_t(length);
        int32_t symbol = 60;
        while (symbol < 63 && length >= RippleFormat::NonZeroRunLength(symbol + 1))
            ++symbol;
        return length >= 128 ? symbol : 59;
    }
    // Lengths from 3 to 253 map to length - 2, so 10 becomes 8. Longer ones take the largest
    // symbol whose run still fits; zeros left over are picked up by the next pair.
    static int32_t ZeroSymbol(int64_t length)
    {
        if (length < 3)
            return 0;
        if (length <= 253)
            return int32_t(length - 2);
        int32_t symbol = 251;
        while (symbol < 255 && length >= RippleFormat::ZeroRunLength(symbol + 1))
            ++symbol;
        return symbol;
    }

    template <typename Coder>
    static bool DetailBand(PlaneWriter<Coder>& out, const BandState& state, size_t& modelBytes)
    {
        const int32_t step = state.step >= 2 ? state.step : 1;
        std::vector<int32_t> q(state.values.size());
        for (size_t i = 0; i < q.size(); ++i)
            q[i] = state.values[i] / step;
        out.bits.Write(uint32_t(step), 16);
        // Tested after quantising, so a band whose step exceeds its largest magnitude ends here as
        // a single 0.
        if (std::all_of(q.begin(), q.end(), [&](int32_t v) { return v == q.front(); })) {
            out.bits.Write(1, 1);
            out.bits.Write(uint32_t(q.front()), 16);
            return true;
        }
        uint32_t largest = 0;
        for (int32_t v : q)
            largest = std::max(largest, uint32_t(std::abs(v)));
        if (largest >= 0xFFFF)
            return false;
        out.bits.Write(0, 1);
        out.bits.Write(largest, 16);
        // Must stay the same expression as in the decoder, which works it out from the step and
        // largest value just written.
        const int32_t contexts = RippleFormat::BitLength(uint32_t(step) * largest) + 1;
        typename Coder::Model magnitudes[16];
        typename Coder::Model nonZeroRuns;
        typename Coder::Model zeroRuns;
        out.modelsUsed = out.decoderBytes = 0;
        out.MakeModels(magnitudes, contexts, largest + 1);
        out.MakeModels(&nonZeroRuns, 1, 64);
        out.MakeModels(&zeroRuns, 1, 256);
        modelBytes = std::max(modelBytes, out.decoderBytes);

        const int32_t w = state.band.width;
        // Mirrors the scaled values the decoder will have in its plane. Contexts must come from
        // these and not from the originals, which the decoder does not know. They can agree only
        // on positions already coded.
        std::vector<int16_t> decoded(q.size(), 0);
        Coder::Uniform(out.encoder, uint32_t(std::abs(q[0])), largest + 1);
        out.Sign(q[0]);
        decoded[0] = int16_t(step * q[0]);
        const int64_t count = int64_t(q.size());
        // Four zeros in a row are needed to end a run of coded values; shorter groups are coded as
        // ordinary values inside the run. Up to three zeros at the end of the band are treated the
        // same way.
        auto isZeroStretch = [&](int64_t at) {
            return at + 4 <= count && q[size_t(at)] == 0 && q[size_t(at + 1)] == 0 && q[size_t(at + 2)] == 0
                && q[size_t(at + 3)] == 0;
        };
        int64_t position = 1;
        while (position < count) {
            // Finds the end of the coded run and then the full length of the zeros behind it. For
            // 5 0 0 3 0 0 0 0 0 2 that is a run of 4 values and 5 zeros.
            int64_t stretch = position;
            while (stretch < count && !isZeroStretch(stretch))
                ++stretch;
            int64_t zeros = 0;
            while (stretch + zeros < count && q[size_t(stretch + zeros)] == 0)
                ++zeros;
            int64_t nonZero = stretch - position;
            // One symbol may not cover the whole run, so the run is split over several pairs.
            // Until its last part is reached the zero symbol is 0, since more values follow
            // directly.
            for (;;) {
                const int32_t nonZeroSymbol = NonZeroSymbol(nonZero);
                const int64_t coded = RippleFormat::NonZeroRunLength(nonZeroSymbol);
                const int32_t zeroSymbol = coded < nonZero ? 0 : ZeroSymbol(zeros);
                // Both run symbols go out ahead of the values they describe, in the order in which
                // the decoder asks for them.
                out.Symbol(nonZeroRuns, uint32_t(nonZeroSymbol), [&] { out.bits.Write(uint32_t(nonZeroSymbol), 6); });
                out.Symbol(zeroRuns, uint32_t(zeroSymbol), [&] { out.bits.Write(uint32_t(zeroSymbol), 8); });
                for (int64_t end = position + coded; position < end; ++position) {
                    const int32_t x = int32_t(position % w), y = int32_t(position / w);
                    const int32_t context
                        = std::min(contexts - 1, RippleFormat::Context(decoded.data(), size_t(w), w, x, y));
                    const int32_t value = q[size_t(position)];
                    const uint32_t magnitude = uint32_t(std::abs(value));
                    out.Symbol(
                        magnitudes[context], magnitude, [&] { Coder::Uniform(out.encoder, magnitude, largest + 1); });
                    out.Sign(value);
                    decoded[size_t(position)] = int16_t(step * value);
                }
                nonZero -= coded;
                if (nonZero <= 0) {
                    // The skipped positions need no write: decoded was filled with zeros at the
                    // start.
                    position += RippleFormat::ZeroRunLength(zeroSymbol);
                    break;
                }
            }
        }
        return true;
    }

    template <typename Coder>
    size_t CodePlane(int32_t p, uint8_t* block, size_t capacity, uint8_t* raw, size_t rawCapacity, uint8_t* models,
        size_t& largestModels)
    {
        if (capacity < 8)
            return 0;
        // The arithmetic stream is written straight into place behind the two lengths. The raw
        // stream grows at the same time and gathers in its own buffer, as its place depends on the
        // final size of the first.
        typename Coder::Encoder encoder(block + 8, capacity - 8);
        RawBitWriter bits(raw, rawCapacity);
        PlaneWriter<Coder> out { encoder, bits, models };
        if (!LowBand(out, bands[p][0], largestModels))
            return 0;
        for (int32_t b = 1; b < RippleFormat::kBandCount; ++b) {
            if (!DetailBand(out, bands[p][b], largestModels))
                return 0;
        }
        const std::vector<uint8_t>& rows = rowFlags[p];
        // This count sets the odds for the flags. A flag value is coded just where it occurs, so
        // its share is at least 1 and not empty.
        const auto zeros = uint32_t(std::count(rows.begin(), rows.end(), 0));
        Coder::Uniform(encoder, zeros, uint32_t(height) + 1);
        for (uint8_t flag : rows)
            Coder::Binary(encoder, flag, zeros, uint32_t(height));
        // Finish writes the last bytes and may itself run out of room, so overflow is tested
        // afterwards.
        size_t arithmeticSize = encoder.Finish();
        const size_t rawSize = bits.Finish();
        if (encoder.Overflowed() || bits.Overflowed())
            return 0;
        // Filling up with zeros, 13 bytes to 16 for example, keeps the raw stream and the next
        // block at multiples of four from the start of the data.
        while (arithmeticSize % 4 != 0) {
            if (8 + arithmeticSize >= capacity)
                return 0;
            block[8 + arithmeticSize++] = 0;
        }
        if (8 + arithmeticSize + rawSize > capacity)
            return 0;
        WriteWord(block, uint32_t(arithmeticSize));
        WriteWord(block + 4, uint32_t(rawSize));
        std::memcpy(block + 8 + arithmeticSize, raw, rawSize);
        return 8 + arithmeticSize + rawSize;
    }

    int32_t width;
    int32_t height;
    int32_t planeCount;
    BandState bands[4][RippleFormat::kBandCount];
    std::vector<uint8_t> rowFlags[4];
};

void FillPlanes(int32_t width, int32_t height, int32_t stride, const uint8_t* source, uint32_t flags,
    int32_t paddedWidth, int32_t paddedHeight, int16_t* const* planes)
{
    const bool plain = (flags & RippleFormat::kFlagNoColourTransform) != 0;
    for (int32_t y = 0; y < paddedHeight; ++y) {
        // Rows and columns beyond the image repeat its last ones, which avoids a hard edge in the
        // padding. At width 30 padded to 32, columns 30 and 31 copy column 29.
        const uint8_t* row = source + size_t(std::min(y, height - 1)) * size_t(stride);
        for (int32_t x = 0; x < paddedWidth; ++x) {
            const uint8_t* pixel = row + 4 * size_t(std::min(x, width - 1));
            const int32_t r = pixel[0], g = pixel[1], b = pixel[2], a = pixel[3];
            const size_t at = size_t(y) * size_t(paddedWidth) + size_t(x);
            if (plain) {
                // Samples are stored times four, at most 1020, and the decoder shifts them back by
                // two bits. The fourth plane is filled even when it will not be coded, so its
                // pointer must be valid.
                for (int32_t p = 0; p < 4; ++p)
                    planes[p][at] = int16_t(pixel[p] * 4);
            } else {
                planes[0][at] = int16_t((r + 2 * g + b) >> 2);
                planes[1][at] = int16_t(r - g);
                planes[2][at] = int16_t(b - g);
                planes[3][at] = int16_t(a);
            }
        }
    }
}

// One byte per plane value divided by the ratio, with ratios below 1 taken as 1. For 64 x 64,
// three planes and ratio 8 this is 1536 bytes.
int64_t TargetSize(int32_t paddedWidth, int32_t paddedHeight, int32_t planeCount, int32_t ratio)
{
    return int64_t(paddedWidth) * planeCount * paddedHeight / std::max(ratio, 1);
}

template <typename Coder>
int32_t CodeWithRateControl(ImageEncoder& image, int64_t goal, uint8_t* destination, size_t capacity, uint8_t* raw,
    size_t rawCapacity, uint8_t* models)
{
    double budget = 8.0 * double(goal);
    const bool quantised = image.Plan(budget);
    size_t result = image.Code<Coder>(destination, capacity, raw, rawCapacity, models);
    // A first estimate that fits is trusted only while the result does not
    // overshoot the goal: the estimate leaves out the models' learning.
    if (!quantised && (result == 0 || (int64_t(result) - goal) * 100 / goal <= 1))
        return int32_t(result);
    double lastBudget = budget, bestBudget = budget;
    // A failed try counts as infinitely far from the goal, so any try that succeeds beats it.
    int64_t bestDistance = result == 0 ? INT64_MAX : std::abs(int64_t(result) - goal);
    int32_t worseInARow = 0;
    // Each try aims the budget by how far the last result missed the goal.
    while (result != 0 && std::abs(int64_t(result) - goal) * 100 / goal > 1 && worseInARow < 2) {
        // Scales the budget by goal over result and rounds to whole bytes. With a goal of 1000, a
        // budget of 8000 bits that gave 1250 bytes becomes 6400 bits.
        budget = 8.0 * std::round(budget * double(goal) / (8.0 * double(result)));
        // Holds the budget to 20 bits per byte of the goal, two and a half times the starting
        // value, so one very small result cannot push it up without limit.
        if (budget > 4.0 * double((5 * goal) & ~int64_t(1)))
            budget = 20.0 * double(goal);
        image.Plan(budget);
        lastBudget = budget;
        result = image.Code<Coder>(destination, capacity, raw, rawCapacity, models);
        const int64_t distance = result == 0 ? INT64_MAX : std::abs(int64_t(result) - goal);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestBudget = budget;
            worseInARow = 0;
        } else {
            ++worseInARow;
        }
    }
    // The destination holds the last try, which need not be the best. Planning again with the best
    // budget gives the same steps and so the same bytes.
    if (bestBudget != lastBudget || result == 0) {
        image.Plan(bestBudget);
        result = image.Code<Coder>(destination, capacity, raw, rawCapacity, models);
    }
    return int32_t(result);
}

} // namespace

// The destination passed to Encode must hold this many bytes for the same arguments. The result is
// exact for raw images and a ceiling for coded ones; 0 means dimensions out of range.
int32_t RippleEncoder::MaximumSize(int32_t width, int32_t height, uint32_t flags, int32_t ratio)
{
    const int32_t planeCount = RippleFormat::PlaneCount(flags);
    if (width <= 0 || height <= 0 || width > RippleFormat::kLargestSide || height > RippleFormat::kLargestSide)
        return 0;
    if (RippleFormat::IsRaw(width, height))
        return planeCount * width * height;
    const int64_t w = RippleFormat::Padded(width), h = RippleFormat::Padded(height);
    const int64_t target = TargetSize(int32_t(w), int32_t(h), planeCount, ratio);
    const bool rangeCoder = (flags & RippleFormat::kFlagRangeCoder) != 0;
    // For 64 x 64, three planes, ratio 8 and the range coder this is 648 + 3 * 1536 = 5256, which
    // the minimum below raises to 16384.
    const int64_t coded = rangeCoder ? 216 * planeCount + 3 * target : 2160 * planeCount + 30 * target;
    int64_t size = std::min(4 * w * h * planeCount, coded);
    size = std::max(size, planeCount * ((w * h) >> 8) * 3 / 2);
    return int32_t(std::max<int64_t>(size, 16384));
}

// Returns the number of bytes written, or 0 on bad arguments, lack of memory or data that does not
// fit. After a failure the destination may be partly overwritten.
int32_t RippleEncoder::Encode(int32_t width, int32_t height, int32_t sourceStride, const uint8_t* source,
    uint32_t flags, int32_t ratio, uint8_t* destination)
{
    const int32_t capacity = MaximumSize(width, height, flags, ratio);
    if (capacity == 0 || source == nullptr || destination == nullptr)
        return 0;
    const int32_t planeCount = RippleFormat::PlaneCount(flags);
    if (RippleFormat::IsRaw(width, height)) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Pixels are packed without the source's row padding, and with three planes the
                // alpha byte is dropped.
                std::memcpy(destination + size_t(y * width + x) * size_t(planeCount),
                    source + size_t(y) * size_t(sourceStride) + 4 * size_t(x), size_t(planeCount));
            }
        }
        return capacity;
    }
    const int32_t paddedWidth = RippleFormat::Padded(width), paddedHeight = RippleFormat::Padded(height);
    const size_t pixels = size_t(paddedWidth) * size_t(paddedHeight);
    const size_t rawCapacity = RoundUp16(pixels / 4 + 65536);
    // Sixteen magnitude models of the largest alphabet and the two run models.
    const size_t modelArea = 18
        * ((flags & RippleFormat::kFlagRangeCoder) != 0 ? RangeCoder::Model::MemoryBytes(0xFFFF)
                                                        : BitArithmeticCoder::Model::MemoryBytes(0xFFFF));
    auto* planeMemory = static_cast<int16_t*>(AllocateAligned(16, 4 * pixels * sizeof(int16_t)));
    // One block in three parts: the raw stream's buffer, the wavelet's temporary plane and the
    // models. The offsets used below must follow this sum.
    auto* work = static_cast<uint8_t*>(AllocateAligned(16, rawCapacity + 2 * pixels + modelArea));
    int32_t result = 0;
    if (planeMemory != nullptr && work != nullptr) {
        int16_t* planes[4] = { planeMemory, planeMemory + pixels, planeMemory + 2 * pixels, planeMemory + 3 * pixels };
        FillPlanes(width, height, sourceStride, source, flags, paddedWidth, paddedHeight, planes);
        const RippleWavelet wavelet(paddedWidth, paddedHeight, reinterpret_cast<int16_t*>(work + rawCapacity));
        for (int32_t p = 0; p < planeCount; ++p)
            wavelet.Forward(planes[p]);
        ImageEncoder image(paddedWidth, paddedHeight, flags, planes);
        // The allowance of 72 bytes per plane also keeps the goal above zero, and
        // CodeWithRateControl divides by it.
        const int64_t goal = TargetSize(paddedWidth, paddedHeight, planeCount, ratio) + 72 * planeCount;
        uint8_t* models = work + rawCapacity + 2 * pixels;
        result = (flags & RippleFormat::kFlagRangeCoder) != 0
            ? CodeWithRateControl<RangeCoder>(image, goal, destination, size_t(capacity), work, rawCapacity, models)
            : CodeWithRateControl<BitArithmeticCoder>(
                image, goal, destination, size_t(capacity), work, rawCapacity, models);
    }
    Free(work);
    Free(planeMemory);
    return result;
}

} // namespace sinew
