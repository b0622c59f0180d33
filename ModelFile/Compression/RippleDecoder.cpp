/*
 * Turns a wavelet-coded image back into RGBA bytes. RippleDecoder::Decode checks the dimensions
 * and the scratch size held in the first word, allocates the buffers and picks the entropy coder;
 * DecodePlanes then cuts the data into one block per plane. PlaneDecoder reads a block's two
 * streams side by side: low band, detail bands, then a flag per row. The inverse wavelet follows,
 * and ToRgba mixes the finished planes. The streams carry no markers, so reads must come in the
 * encoder's order of writes. Models and the wavelet's temporary plane use the same working area in
 * turn.
 */
#include "ModelFile/Compression/RippleDecoder.h"

#include "ModelFile/Base/Memory.h"
#include "ModelFile/Compression/BitArithmeticDecoder.h"
#include "ModelFile/Compression/BucketedModel.h"
#include "ModelFile/Compression/CodedInput.h"
#include "ModelFile/Compression/DeferredModel.h"
#include "ModelFile/Compression/RangeDecoder.h"
#include "ModelFile/Compression/RippleFormat.h"
#include "ModelFile/Compression/RippleWavelet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace sinew {

namespace {

// Built byte by byte, so the data needs no alignment and the host's byte order does not matter.
uint32_t ReadWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Little-endian 32-bit words read from their lowest bit upwards.
class RawBitReader
{
public:
    RawBitReader(const uint8_t* data, size_t size)
        : input(data, size)
    {
    }

    // Refilling happens with at most 31 bits left, so a new word still fits the 64-bit buffer.
    // With 5 bits left, Read(16) places the next word at bit 5, takes the low 16 of 37 bits and
    // keeps 21.
    uint32_t Read(int count)
    {
        while (bitsAvailable < count) {
            buffer |= uint64_t(input.NextWord(false)) << bitsAvailable;
            bitsAvailable += 32;
        }
        const uint32_t value = uint32_t(buffer & ((uint64_t(1) << count) - 1));
        buffer >>= count;
        bitsAvailable -= count;
        return value;
    }
    int32_t ReadSigned16() { return static_cast<int16_t>(Read(16)); }

    // Read itself reports nothing when the data runs out, so callers must ask here before they
    // rely on what they read.
    bool Overrun() const { return input.Overrun(); }

private:
    CodedInput input;
    uint64_t buffer = 0;
    int bitsAvailable = 0;
};

// The two entropy-coder variants behind one set of calls.
struct BitArithmeticCoder
{
    using Decoder = BitArithmeticDecoder;
    class Model
    {
    public:
        static size_t MemoryBytes(uint32_t symbols) { return RippleDecoder::ModelBytes(false, symbols); }
        void Init(void* memory, uint32_t symbols)
        {
            // MakeModels has already refused more than 0xFFFF symbols, so the cast to 16 bits
            // loses nothing.
            model.BucketedModelInit(static_cast<uint16_t*>(memory), uint16_t(symbols));
        }
        int32_t DecodeKnown(Decoder& decoder) { return model.DecodeKnown(decoder); }
        bool Learn(uint32_t value) { return model.LearnSymbol(uint16_t(value)); }

    private:
        BucketedModel model;
    };
    static constexpr uint32_t kLargestSymbols = 0xFFFF;
    static uint32_t Uniform(Decoder& decoder, uint32_t n) { return decoder.BitArithmeticDecodeUniform(n); }
    // Bit 0 owns the targets below split and bit 1 the rest. With split 3 and total 8, a target of
    // 5 gives bit 1 and narrows to the 5 targets starting at 3.
    static uint32_t Binary(Decoder& decoder, uint32_t split, uint32_t total)
    {
        const uint32_t bit = decoder.BitArithmeticDecodeTarget(total) >= split ? 1 : 0;
        decoder.BitArithmeticDecodeNarrow(bit ? split : 0, bit ? total - split : split, total);
        return bit;
    }
};

// Offers the same names as BitArithmeticCoder, because PlaneDecoder is written against those names
// and takes either struct as its template argument.
struct RangeCoder
{
    using Decoder = RangeDecoder;
    class Model
    {
    public:
        static size_t MemoryBytes(uint32_t symbols) { return RippleDecoder::ModelBytes(true, symbols); }
        void Init(void* memory, uint32_t symbols)
        {
            // The model object lives in the working area itself, with its table of words behind
            // it. Its memory is simply reused by the next band.
            model = new (memory) DeferredModel;
            model->DeferredModelInit(int32_t(symbols) - 1, uint16_t(symbols),
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(memory) + RippleDecoder::ModelBytes(true, 0)));
        }
        int32_t DecodeKnown(Decoder& decoder) { return model->DecodeKnown(decoder); }
        bool Learn(uint32_t value) { return model->LearnSymbol(uint16_t(value)); }

    private:
        DeferredModel* model = nullptr;
    };
    static constexpr uint32_t kLargestSymbols = 0xFFFF;
    static uint32_t Uniform(Decoder& decoder, uint32_t n) { return decoder.RangeDecodeUniform(n); }
    static uint32_t Binary(Decoder& decoder, uint32_t split, uint32_t total)
    {
        const uint32_t bit = decoder.RangeDecodeFrequency(total) >= split ? 1 : 0;
        decoder.RangeDecodeUpdate(bit ? split : 0, bit ? total - split : split, total);
        return bit;
    }
};

// Decodes one plane block into a plane and its row flags.
template <typename Coder> class PlaneDecoder
{
public:
    using Model = typename Coder::Model;

    PlaneDecoder(const uint8_t* arithmetic, size_t arithmeticSize, const uint8_t* raw, size_t rawSize, int16_t* plane,
        int32_t width, int32_t height, uint8_t* work, size_t workSize)
        : arithmeticInput(arithmetic, arithmeticSize)
        , decoder(MakeDecoder())
        , bits(raw, rawSize)
        , plane(plane)
        , width(width)
        , height(height)
        , work(work)
        , workSize(workSize)
    {
    }

    // Fills the plane with coefficients and rowFlags with one byte per row. On false both may be
    // partly written, so the caller must drop them.
    bool Decode(uint8_t* rowFlags)
    {
        if (!LowBand(RippleFormat::Band(0, width, height)))
            return false;
        for (int32_t index = 1; index < RippleFormat::kBandCount; ++index) {
            if (!DetailBand(RippleFormat::Band(index, width, height)))
                return false;
        }
        // The number of rows flagged 0 comes first, one of height + 1 possible values, and then
        // sets the odds for the flags. With 32 rows and 20 zeros, targets 0 to 19 mean flag 0 and
        // 20 to 31 mean flag 1.
        const uint32_t zeros = Coder::Uniform(decoder, uint32_t(height) + 1);
        for (int32_t row = 0; row < height; ++row)
            rowFlags[row] = uint8_t(Coder::Binary(decoder, zeros, uint32_t(height)));
        return Intact();
    }

private:
    // The two decoders take different constructor arguments, hence the compile-time branch. The
    // result is built directly in the member, without a copy.
    typename Coder::Decoder MakeDecoder()
    {
        if constexpr (std::is_same_v<typename Coder::Decoder, BitArithmeticDecoder>)
            return BitArithmeticDecoder(arithmeticInput, false);
        else
            return RangeDecoder(arithmeticInput);
    }

    bool Intact() const { return !decoder.Overrun() && !bits.Overrun(); }

    // Maps band coordinates to the plane, where a band's rows may lie rowStep apart. With firstRow
    // 1 and rowStep 2, band row 3 is plane row 7.
    int16_t& At(const RippleBand& band, int32_t x, int32_t y)
    {
        return plane[size_t(band.firstRow + y * band.rowStep) * size_t(width) + size_t(band.firstColumn + x)];
    }

    void Fill(const RippleBand& band, int32_t value)
    {
        for (int32_t y = 0; y < band.height; ++y) {
            for (int32_t x = 0; x < band.width; ++x)
                At(band, x, y) = static_cast<int16_t>(value);
        }
    }

    // Carves models out of the working area; false when they do not fit.
    bool MakeModels(Model* models, int32_t count, uint32_t symbols, size_t& used)
    {
        // A stored largest value of 0xFFFF would need 0x10000 symbols, one more than a 16-bit
        // count holds, so such a band is refused.
        if (symbols > Coder::kLargestSymbols)
            return false;
        const size_t bytes = Model::MemoryBytes(symbols);
        for (int32_t i = 0; i < count; ++i) {
            // The count of used bytes runs on between calls for one band, so its models lie one
            // behind the other. Each band starts again from 0.
            if (used + bytes > workSize)
                return false;
            models[i].Init(work + used, symbols);
            used += bytes;
        }
        return true;
    }

    // A model's symbol, with a new one obtained by fallback; -1 when corrupt.
    template <typename Fallback> int32_t Symbol(Model& model, Fallback fallback)
    {
        const int32_t known = model.DecodeKnown(decoder);
        if (known != BucketedModel::kEscape)
            return known;
        // The new value must be learned before the next symbol is decoded, or the model would
        // drift from the encoder's. Learn refuses a value when the model cannot take it, which
        // marks the stream as corrupt.
        const uint32_t value = fallback();
        return model.Learn(value) ? int32_t(value) : -1;
    }

    int32_t Signed(uint32_t magnitude)
    {
        const auto value = int32_t(magnitude);
        // Zero has no sign bit in the raw stream. The test for zero must stay first, or a bit
        // belonging to the next item would be consumed.
        return value != 0 && bits.Read(1) != 0 ? -value : value;
    }

    // A leading 1 bit means a constant band, given by one 16-bit value. Otherwise the largest
    // residual and the first value follow in the raw stream, and the remaining values are coded as
    // residuals from their neighbours.
    bool LowBand(const RippleBand& band)
    {
        if (bits.Read(1) != 0) {
            Fill(band, bits.ReadSigned16());
            return Intact();
        }
        const uint32_t largest = bits.Read(16);
        Model model;
        size_t used = 0;
        if (!MakeModels(&model, 1, largest + 1, used))
            return false;
        At(band, 0, 0) = static_cast<int16_t>(bits.ReadSigned16());
        for (int32_t y = 0; y < band.height; ++y) {
            for (int32_t x = y == 0 ? 1 : 0; x < band.width; ++x) {
                const int32_t magnitude = Symbol(model, [&] { return Coder::Uniform(decoder, largest + 1); });
                if (magnitude < 0)
                    return false;
                const int32_t residual = Signed(uint32_t(magnitude));
                // The first row predicts from the left, the first column from above, the rest from
                // the mean of both, rounded towards zero. With left 10, above 13 and residual -2
                // the value is 11 - 2 = 9.
                int32_t prediction;
                if (y == 0)
                    prediction = At(band, x - 1, 0);
                else if (x == 0)
                    prediction = At(band, 0, y - 1);
                else
                    prediction = (At(band, x - 1, y) + At(band, x, y - 1)) / 2;
                At(band, x, y) = static_cast<int16_t>(prediction + residual);
            }
            // Checked once per row, so a stream that ended early stops the work here.
            if (!Intact())
                return false;
        }
        return true;
    }

    // A quantised value times its step, kept to 16 bits as the plane holds it.
    static int16_t Scaled(int32_t step, int32_t value)
    {
        // Multiplying as unsigned lets a large product wrap instead of overflowing a signed type.
        // Step 3 and value -5 give 0xFFFFFFF1, whose low 16 bits read as -15.
        return static_cast<int16_t>(static_cast<uint16_t>(uint32_t(step) * uint32_t(value)));
    }

    bool DetailBand(const RippleBand& band)
    {
        const int32_t step = int32_t(bits.Read(16));
        if (bits.Read(1) != 0) {
            // The 16-bit value is not sign-extended; Scaled keeps just the low 16 bits, so step 2
            // and 0xFFFF still give -2.
            Fill(band, Scaled(step, int32_t(bits.Read(16))));
            return Intact();
        }
        const uint32_t largest = bits.Read(16);
        // Derived from the largest scaled magnitude by the same formula as in the encoder. A
        // different count would send values to other models and garble the rest.
        const int32_t contexts = RippleFormat::BitLength(uint32_t(step) * largest) + 1;
        Model magnitudes[16];
        Model nonZeroRuns;
        Model zeroRuns;
        size_t used = 0;
        if (!MakeModels(magnitudes, contexts, largest + 1, used) || !MakeModels(&nonZeroRuns, 1, 64, used)
            || !MakeModels(&zeroRuns, 1, 256, used))
            return false;
        // The first value has no earlier neighbour to take a context from, so it is coded evenly
        // over 0 to largest, outside the models.
        At(band, 0, 0) = Scaled(step, Signed(Coder::Uniform(decoder, largest + 1)));
        const int64_t count = int64_t(band.width) * band.height;
        int64_t position = 1;
        while (position < count) {
            // Values come in pairs of runs: a stretch of coded values, then a stretch of zeros.
            // Both run symbols are read before the values, and new ones draw on the raw stream
            // that also holds the signs, so this order is fixed.
            const int32_t nonZero = Symbol(nonZeroRuns, [&] { return bits.Read(6); });
            const int32_t zero = Symbol(zeroRuns, [&] { return bits.Read(8); });
            if (nonZero < 0 || zero < 0 || !Intact())
                return false;
            // Both runs are cut at the end of the band, so a corrupt length cannot write past it.
            const int64_t codedEnd = std::min(count, position + RippleFormat::NonZeroRunLength(nonZero));
            for (; position < codedEnd; ++position) {
                const int32_t x = int32_t(position % band.width), y = int32_t(position / band.width);
                // The context is taken from scaled values already in the plane, stepping rowStep
                // plane rows at a time. The encoder passes a dense copy with its own stride and
                // must arrive at the same number.
                Model& model = magnitudes[std::min(contexts - 1,
                    RippleFormat::Context(&At(band, 0, 0), size_t(band.rowStep) * size_t(width), band.width, x, y))];
                const int32_t magnitude = Symbol(model, [&] { return Coder::Uniform(decoder, largest + 1); });
                if (magnitude < 0)
                    return false;
                At(band, x, y) = Scaled(step, Signed(uint32_t(magnitude)));
            }
            const int64_t zeroEnd = std::min(count, position + RippleFormat::ZeroRunLength(zero));
            // The zeros are written out because the plane was not cleared beforehand, and later
            // contexts and the wavelet read them.
            for (; position < zeroEnd; ++position)
                At(band, int32_t(position % band.width), int32_t(position / band.width)) = 0;
        }
        return Intact();
    }

    // Must stay declared before decoder: members are initialised in order of declaration, and
    // MakeDecoder builds the decoder from this input.
    CodedInput arithmeticInput;
    typename Coder::Decoder decoder;
    RawBitReader bits;
    int16_t* plane;
    int32_t width;
    int32_t height;
    uint8_t* work;
    size_t workSize;
};

uint8_t Clamp(int32_t value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// Without the colour transform the planes hold samples times four. With it they hold a weighted
// mean, red minus green and blue minus green: 75, 40 and 20 give green 75 - 60 / 4 = 60, red 100
// and blue 80.
void ToRgba(int16_t* const* planes, int32_t planeCount, uint32_t flags, size_t pixels, uint8_t* rgba)
{
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* out = rgba + 4 * i;
        if ((flags & RippleFormat::kFlagNoColourTransform) != 0) {
            for (int32_t p = 0; p < 3; ++p)
                out[p] = Clamp(planes[p][i] >> 2);
            out[3] = planeCount == 4 ? Clamp(planes[3][i] >> 2) : 255;
            continue;
        }
        const int32_t u = planes[1][i], v = planes[2][i];
        const int32_t g = planes[0][i] - (u + v) / 4;
        out[0] = Clamp(u + g);
        out[1] = Clamp(g);
        out[2] = Clamp(v + g);
        out[3] = planeCount == 4 ? Clamp(planes[3][i]) : 255;
    }
}

template <typename Coder>
bool DecodePlanes(int32_t width, int32_t height, const uint8_t* data, size_t size, int16_t* const* planes,
    int32_t planeCount, uint8_t* scratch, size_t scratchSize)
{
    uint8_t* rowFlags = scratch;
    uint8_t* work = scratch + height;
    // Decode has checked that the scratch area holds at least the row flags and a temporary plane,
    // so this subtraction cannot wrap.
    const size_t workSize = scratchSize - size_t(height);
    size_t offset = 4;
    for (int32_t p = 0; p < planeCount; ++p) {
        if (size - offset < 8)
            return false;
        const size_t arithmeticSize = ReadWord(data + offset);
        const size_t rawSize = ReadWord(data + offset + 4);
        offset += 8;
        // The lengths are compared by subtraction, as adding two values from the data could wrap
        // where size_t has 32 bits. The first test must pass before the second subtraction makes
        // sense.
        if (arithmeticSize > size - offset || rawSize > size - offset - arithmeticSize)
            return false;
        PlaneDecoder<Coder> plane(data + offset, arithmeticSize, data + offset + arithmeticSize, rawSize, planes[p],
            width, height, work, workSize);
        if (!plane.Decode(rowFlags))
            return false;
        offset += arithmeticSize + rawSize;
        // The plane's models are finished with by now, so the wavelet may overwrite them. The row
        // flags lie in front of the working area and stay intact.
        RippleWavelet(width, height, reinterpret_cast<int16_t*>(work)).Inverse(planes[p], rowFlags);
    }
    return true;
}

} // namespace

// Sizes are counted in 16-bit words, doubled to bytes and rounded up to 16, so 50 bytes take 64.
// The encoder adds up the same figures for the scratch size it stores, so both sides must change
// together.
size_t RippleDecoder::ModelBytes(bool rangeCoder, uint32_t symbols)
{
    auto roundUp16 = [](size_t bytes) { return (bytes + 15) & ~size_t(15); };
    if (!rangeCoder)
        return roundUp16(BucketedModel::MemoryWords(uint16_t(symbols)) * 2);
    return roundUp16(sizeof(DeferredModel)) + roundUp16(DeferredModel::OutsideWords(symbols) * 2);
}

bool RippleDecoder::Decode(
    int32_t width, int32_t height, uint32_t flags, const uint8_t* data, size_t size, uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || width > RippleFormat::kLargestSide || height > RippleFormat::kLargestSide
        || RippleFormat::IsRaw(width, height) || data == nullptr || size < 4)
        return false;
    const int32_t paddedWidth = RippleFormat::Padded(width), paddedHeight = RippleFormat::Padded(height);
    const size_t pixels = size_t(paddedWidth) * size_t(paddedHeight);
    const size_t scratchSize = ReadWord(data);
    // The row flags and the wavelet's temporary plane must fit at the least;
    // no band needs more than sixteen magnitude models of the largest
    // alphabet and its two run models.
    const size_t largestModelBytes = 18 * ModelBytes((flags & RippleFormat::kFlagRangeCoder) != 0, 0xFFFF);
    // For a padded size of 64 x 64 the least is 64 + 8192 = 8256 bytes. The upper limit keeps a
    // corrupt first word from asking for a huge allocation.
    if (scratchSize < size_t(paddedHeight) + 2 * pixels
        || scratchSize > size_t(paddedHeight) + 2 * pixels + largestModelBytes)
        return false;
    const int32_t planeCount = RippleFormat::PlaneCount(flags);
    auto* scratch = static_cast<uint8_t*>(AllocateAligned(16, scratchSize));
    // Room for four planes is taken even when three are stored, so the four pointers below stay
    // within the allocation.
    auto* planeMemory = static_cast<int16_t*>(AllocateAligned(16, 4 * pixels * sizeof(int16_t)));
    bool decoded = false;
    if (scratch != nullptr && planeMemory != nullptr) {
        int16_t* planes[4] = { planeMemory, planeMemory + pixels, planeMemory + 2 * pixels, planeMemory + 3 * pixels };
        decoded = (flags & RippleFormat::kFlagRangeCoder) != 0
            ? DecodePlanes<RangeCoder>(paddedWidth, paddedHeight, data, size, planes, planeCount, scratch, scratchSize)
            : DecodePlanes<BitArithmeticCoder>(
                paddedWidth, paddedHeight, data, size, planes, planeCount, scratch, scratchSize);
        if (decoded)
            ToRgba(planes, planeCount, flags, pixels, rgba);
    }
    Free(planeMemory);
    Free(scratch);
    return decoded;
}

} // namespace sinew
