/*
 * Rebuilds a section's bytes from its range coded stream: each step decodes a length code, then
 * either one literal or the three parts of a distance, and writes to the shared output. The part
 * decoder keeps the state of the current part, while the range decoder and the model memory serve
 * the whole section. BeginPart has to accept a part's parameter words before DecodePart runs, and
 * a failed symbol or an overrun of the input ends the part with false.
 */
#include "ModelFile/Compression/Squash1Decoder.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Compression/CodedInput.h"
#include "ModelFile/Compression/DeferredModel.h"
#include "ModelFile/Compression/RangeDecoder.h"
#include "ModelFile/Compression/Squash1Parameters.h"
#include "ModelFile/Compression/SquashFormat.h"

#include <algorithm>
#include <new>

namespace sinew {

namespace {

constexpr const char* kFormat = "Squash1";

class Squash1PartDecoder
{
public:
    Squash1PartDecoder(RangeDecoder& decoder, Squash1Models<DeferredModel>& models)
        : decoder(decoder)
        , models(models)
    {
    }

    bool BeginPart(const uint32_t words[3])
    {
        parameters = { { words[0], words[1], words[2] } };
        // Tested before Init, which sets up (window >> 10) + 1 middle models: a window of 0x3FFFF
        // fills all 256, and a larger one would run past the array.
        if (!parameters.Fits())
            return false;
        // A part starts as the encoder's chunk did, with fresh models, code 0 and a reach of zero;
        // the range decoder is not restarted but runs on from the part before.
        models.Init(parameters);
        previousCode = 0;
        partOutput = 0;
        return true;
    }

    // The range decoder works as a local copy, so that its state stays in
    // registers through the whole part.
    bool DecodePart(SquashOutput& output, size_t end)
    {
        RangeDecoder local = decoder;
        bool intact = true;
        while (intact && output.Position() < end)
            intact = Step(local, output) && !local.Overrun();
        decoder = local;
        return intact;
    }

private:
    // Everything a step decodes is inline, down to the range decoder.
    __attribute__((always_inline)) bool Step(RangeDecoder& decoder, SquashOutput& output)
    {
        const int32_t code = models.length[previousCode].DeferredModelDecode(decoder, kSquashLengthCodes);
        if (code < 0)
            return false;
        previousCode = static_cast<uint32_t>(code);
        if (code == 0) {
            const int32_t literal
                = models.literal[output.Position() & 3].DeferredModelDecode(decoder, parameters.LiteralAlphabet());
            ++partOutput;
            return literal >= 0 && output.PutLiteral(static_cast<uint8_t>(literal));
        }
        // partOutput does not include this match yet, which is the count the encoder had when it
        // sized these alphabets; adding the length first would put the two out of step.
        const uint32_t reach = static_cast<uint32_t>(std::min<size_t>(parameters.Window(), partOutput));
        const int32_t low = models.low.DeferredModelDecode(decoder, parameters.LowAlphabet());
        const int32_t high = models.high.DeferredModelDecode(decoder, Squash1Parameters::HighEscapeAlphabet(reach));
        // high indexes the middle models, so a failed decode has to leave before it is used.
        if (low < 0 || high < 0)
            return false;
        const int32_t middle
            = models.middle[high].DeferredModelDecode(decoder, Squash1Parameters::MiddleEscapeAlphabet(reach));
        if (middle < 0)
            return false;
        const uint32_t length = SquashMatchLength(previousCode);
        partOutput += length;
        // High 4, middle 225 and low 3 give 4096 + 900 + 3 + 1, a distance of 5000.
        return output.CopyMatch(1024u * high + 4u * middle + low + 1u, length);
    }

    RangeDecoder& decoder;
    Squash1Models<DeferredModel>& models;
    Squash1Parameters parameters = {};
    uint32_t previousCode = 0;
    size_t partOutput = 0;
};

bool DecodeSection(const SquashSection& section)
{
    void* block = AllocateAligned(alignof(Squash1Models<DeferredModel>), sizeof(Squash1Models<DeferredModel>));
    if (!block) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for the Squash1 models");
        return false;
    }
    auto* models = new (block) Squash1Models<DeferredModel>;
    CodedInput input(section.stored + section.StreamOffset(), section.storedSize - section.StreamOffset());
    RangeDecoder decoder(input);
    Squash1PartDecoder parts(decoder, *models);
    const bool decoded = DecodeSquashParts(kFormat, section, parts);
    // The part decoder refers to the models in this block, so it is released only after the last
    // part.
    Free(block);
    return decoded;
}

} // namespace

bool Squash1DecompressWithStops(bool byteReversed, int32_t storedSize, const void* storedData, int32_t stop0,
    int32_t stop1, int32_t expandedSize, void* destination)
{
    return DecompressSquashSection(
        kFormat, DecodeSection, byteReversed, storedSize, storedData, stop0, stop1, expandedSize, destination);
}

SINEW_API bool SinewSquash1Decompress(
    bool byteReversed, int32_t storedSize, const void* storedData, int32_t outputSize, void* destination)
{
    return DecompressSquashChunk(kFormat, DecodeSection, byteReversed, storedSize, storedData, outputSize, destination);
}

SINEW_API int32_t SinewGetSquash1DecompressBufferPaddingSize()
{
    return static_cast<int32_t>(CodedInput::kPaddingBytes);
}

} // namespace sinew
