/*
 * Decodes Squash0 data, an arithmetic-coded sequence of literals and matches. The two entry points
 * pass DecodeSection to shared drivers; it allocates the model memory, opens the bit decoder and
 * hands a Squash0PartDecoder to DecodeSquashParts. BeginPart must run before DecodePart, because
 * it reads the parameters and lays out the models that Step decodes with. The bit decoder is set
 * up once per section, while the models start afresh with each BeginPart.
 */
#include "ModelFile/Compression/Squash0Decoder.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Compression/BitArithmeticDecoder.h"
#include "ModelFile/Compression/BucketedModel.h"
#include "ModelFile/Compression/CodedInput.h"
#include "ModelFile/Compression/Squash0Parameters.h"
#include "ModelFile/Compression/SquashFormat.h"

#include <algorithm>

namespace sinew {

namespace {

constexpr const char* kFormat = "Squash0";

// Room for the counts and values of every model of the largest parameter set.
constexpr size_t kModelWords = BucketedModel::MemoryWords(Squash0Parameters::kMaxLiteralSymbols)
    + kSquashLengthCodes * BucketedModel::MemoryWords(kSquashLengthCodes) + BucketedModel::MemoryWords(4)
    + BucketedModel::MemoryWords(Squash0Parameters::kMaxHighSymbols);

// Borrows both the bit decoder and the model memory, so DecodeSection must keep them alive while
// parts are decoded.
class Squash0PartDecoder
{
public:
    Squash0PartDecoder(BitArithmeticDecoder& decoder, uint16_t* modelMemory)
        : decoder(decoder)
        , modelMemory(modelMemory)
    {
    }

    bool BeginPart(const uint32_t words[3])
    {
        parameters = { { words[0], words[1], words[2] } };
        // Checked before any model is laid out, since the memory is sized for the largest
        // parameter set and larger alphabets would run past it.
        if (!parameters.Fits())
            return false;
        uint16_t* memory = modelMemory;
        const auto init = [&memory](BucketedModel& model, uint32_t maxSymbols) {
            model.BucketedModelInit(memory, static_cast<uint16_t>(maxSymbols));
            // Models lie back to back from the start of the memory, so each must advance by the
            // same symbol count it was initialised with.
            memory += BucketedModel::MemoryWords(static_cast<uint16_t>(maxSymbols));
        };
        init(literal, parameters.LiteralMaxSymbols());
        // There is one length model for each possible previous code, so a length is predicted from
        // the step before it.
        for (uint32_t code = 0; code < kSquashLengthCodes; ++code)
            init(length[code], parameters.LengthMaxSymbols(code));
        init(low, parameters.LowAlphabet());
        init(high, parameters.HighMaxSymbols());
        previousCode = 0;
        partOutput = 0;
        return true;
    }

    bool DecodePart(SquashOutput& output, size_t end)
    {
        while (output.Position() < end) {
            // Overrun is tested after each step, so input that ends early fails the part instead
            // of yielding made-up symbols until the end is reached.
            if (!Step(output) || decoder.Overrun())
                return false;
        }
        return true;
    }

private:
    bool Step(SquashOutput& output)
    {
        // Code 0 announces a literal; any other code is a match whose length follows from the
        // code.
        const int32_t code = length[previousCode].BucketedModelDecode(decoder, kSquashLengthCodes);
        if (code < 0)
            return false;
        previousCode = static_cast<uint32_t>(code);
        if (code == 0) {
            const int32_t value = literal.BucketedModelDecode(decoder, parameters.LiteralAlphabet());
            ++partOutput;
            return value >= 0 && output.PutLiteral(static_cast<uint8_t>(value));
        }
        // The alphabet of the high symbol depends on how much this part has produced, up to the
        // window. Every literal and match must therefore be added to partOutput, or decoding loses
        // step with the stream.
        const uint32_t reach = static_cast<uint32_t>(std::min<size_t>(parameters.Window(), partOutput));
        const int32_t lowPart = low.BucketedModelDecode(decoder, parameters.LowAlphabet());
        const int32_t highPart = high.BucketedModelDecode(decoder, Squash0Parameters::HighEscapeAlphabet(reach));
        // Has to precede the distance sum, where a negative failure value would turn into a huge
        // unsigned distance.
        if (lowPart < 0 || highPart < 0)
            return false;
        const uint32_t matchLength = SquashMatchLength(previousCode);
        partOutput += matchLength;
        // Distances start at 1: low 2 and high 5 give 4 * 5 + 2 + 1 = 23 bytes back.
        return output.CopyMatch(4u * highPart + lowPart + 1u, matchLength);
    }

    BitArithmeticDecoder& decoder;
    uint16_t* modelMemory;
    Squash0Parameters parameters = {};
    BucketedModel literal;
    BucketedModel length[kSquashLengthCodes];
    BucketedModel low;
    BucketedModel high;
    uint32_t previousCode = 0;
    size_t partOutput = 0;
};

bool DecodeSection(const SquashSection& section)
{
    auto* memory = static_cast<uint16_t*>(AllocateAligned(alignof(uint16_t), kModelWords * sizeof(uint16_t)));
    if (!memory) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for the Squash0 models");
        return false;
    }
    CodedInput input(section.stored + section.StreamOffset(), section.storedSize - section.StreamOffset());
    BitArithmeticDecoder decoder(input, section.byteReversed);
    Squash0PartDecoder parts(decoder, memory);
    const bool decoded = DecodeSquashParts(kFormat, section, parts);
    // Reached whether or not the parts decoded, as failures come back as a result and not as an
    // early return.
    Free(memory);
    return decoded;
}

} // namespace

// Differs from Squash0Decompress just in its driver: here the caller supplies the two stops, there
// only the output size.
bool Squash0DecompressWithStops(bool byteReversed, int32_t storedSize, const void* storedData, int32_t stop0,
    int32_t stop1, int32_t expandedSize, void* destination)
{
    return DecompressSquashSection(
        kFormat, DecodeSection, byteReversed, storedSize, storedData, stop0, stop1, expandedSize, destination);
}

bool Squash0Decompress(
    bool byteReversed, int32_t storedSize, const void* storedData, int32_t outputSize, void* destination)
{
    return DecompressSquashChunk(kFormat, DecodeSection, byteReversed, storedSize, storedData, outputSize, destination);
}

} // namespace sinew
