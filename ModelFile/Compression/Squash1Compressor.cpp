#include "ModelFile/Api/SinewCompression.h"

#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Compression/DeferredModelEncoder.h"
#include "ModelFile/Compression/RangeEncoder.h"
#include "ModelFile/Compression/Squash1MatchFinder.h"
#include "ModelFile/Compression/Squash1Parameters.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <new>

namespace sinew {

namespace {

// A parsed chunk is a list of tokens: a literal (code 0; its byte is read
// from the chunk again) or a match (length code and distance - 1).
constexpr uint32_t kCodeShift = 24;
constexpr uint32_t kDistanceMask = (1u << kCodeShift) - 1;

// A match at least this long is taken without looking one position ahead.
constexpr uint32_t kLazyLimit = 32;

// A match of three bytes far back costs more than its three literals.
constexpr uint32_t kFarShortMatch = 1u << 14;

bool WorthTaking(const Squash1Match& match)
{
    return match.length > Squash1MatchFinder::kMinLength || (match.length != 0 && match.distance < kFarShortMatch);
}

} // namespace

class Squash1Compressor
{
public:
    Squash1Compressor(int32_t chunkCount, uint8_t* workArea, uint8_t* output, size_t outputCapacity)
        : chunkCount(chunkCount)
        , finder(workArea)
        , output(output)
        , encoder(output + kSquashParameterBytes * chunkCount, outputCapacity - kSquashParameterBytes * chunkCount)
    {
        std::memset(output, 0, kSquashParameterBytes * chunkCount);
    }

    bool Compress(const uint8_t* data, size_t size);
    int32_t End(void** buffer, bool byteReversed);

private:
    size_t Parse(const uint8_t* data, size_t size, uint32_t* tokens);
    Squash1Parameters ChooseParameters(const uint8_t* data, const uint32_t* tokens, size_t tokenCount) const;
    void Encode(const Squash1Parameters& parameters, const uint8_t* data, const uint32_t* tokens, size_t tokenCount);

    int32_t chunkCount;
    int32_t chunksDone = 0;
    // Offset of the chunk in the decoder's destination: literals are
    // modelled by the output offset modulo 4 across the whole section.
    size_t sectionOffset = 0;
    bool finished = false;
    Squash1MatchFinder finder;
    uint8_t* output;
    RangeEncoder encoder;
    Squash1Models<DeferredModelEncoder> models;
};

// Greedy parse with one step of lazy evaluation: a literal goes first when
// the next position starts a clearly longer match.
size_t Squash1Compressor::Parse(const uint8_t* data, size_t size, uint32_t* tokens)
{
    finder.Reset(data, size);
    size_t tokenCount = 0;
    size_t position = 0;
    while (position < size) {
        Squash1Match match = finder.Find(position);
        finder.Insert(position);
        if (WorthTaking(match) && match.length < kLazyLimit) {
            const Squash1Match next = finder.Find(position + 1);
            if (next.length > match.length + 1)
                match = { 0, 0 };
        }
        if (!WorthTaking(match)) {
            tokens[tokenCount++] = 0;
            ++position;
            continue;
        }
        const uint32_t code = SquashLengthCode(match.length);
        tokens[tokenCount++] = (code << kCodeShift) | (match.distance - 1);
        const size_t end = position + SquashMatchLength(code);
        while (++position < end)
            finder.Insert(position);
    }
    return tokenCount;
}

// Sizes every model to the symbols this chunk really uses: a model that has
// learned all of them stops paying for its escape.
Squash1Parameters Squash1Compressor::ChooseParameters(
    const uint8_t* data, const uint32_t* tokens, size_t tokenCount) const
{
    std::bitset<256> literals[4];
    std::bitset<kSquashLengthCodes> followers[kSquashLengthCodes];
    std::bitset<Squash1Parameters::kMaxHighSymbols> highParts;
    uint32_t literalAlphabet = 0;
    uint32_t window = 0;
    uint32_t previousCode = 0;
    size_t position = 0;
    for (size_t t = 0; t < tokenCount; ++t) {
        const uint32_t code = tokens[t] >> kCodeShift;
        followers[previousCode].set(code);
        previousCode = code;
        if (code == 0) {
            literals[(sectionOffset + position) & 3].set(data[position]);
            literalAlphabet = std::max<uint32_t>(literalAlphabet, data[position] + 1u);
            ++position;
            continue;
        }
        const uint32_t distanceLess1 = tokens[t] & kDistanceMask;
        window = std::max(window, distanceLess1 + 1);
        highParts.set(distanceLess1 >> 10);
        position += SquashMatchLength(code);
    }
    uint32_t literalSymbols = 0;
    for (const auto& set : literals)
        literalSymbols = std::max<uint32_t>(literalSymbols, static_cast<uint32_t>(set.count()));
    uint32_t lengthSymbols[kSquashLengthCodes];
    for (uint32_t model = 0; model < kSquashLengthCodes; ++model)
        lengthSymbols[model] = static_cast<uint32_t>(followers[model].count());
    const uint32_t highSymbols = std::max<uint32_t>(static_cast<uint32_t>(highParts.count()), 1);
    return { { literalAlphabet | (window << 9), literalSymbols | ((highSymbols - 1) << 19),
        SquashLengthParameterWord(lengthSymbols) } };
}

void Squash1Compressor::Encode(
    const Squash1Parameters& parameters, const uint8_t* data, const uint32_t* tokens, size_t tokenCount)
{
    models.Init(parameters);
    uint32_t previousCode = 0;
    size_t position = 0;
    for (size_t t = 0; t < tokenCount && !encoder.Overflowed(); ++t) {
        const uint32_t code = tokens[t] >> kCodeShift;
        models.length[previousCode].Encode(encoder, static_cast<uint16_t>(code), kSquashLengthCodes);
        previousCode = code;
        if (code == 0) {
            models.literal[(sectionOffset + position) & 3].Encode(
                encoder, data[position], parameters.LiteralAlphabet());
            ++position;
            continue;
        }
        const uint32_t distanceLess1 = tokens[t] & kDistanceMask;
        const uint32_t reach = static_cast<uint32_t>(std::min<size_t>(parameters.Window(), position));
        const uint32_t high = distanceLess1 >> 10;
        models.low.Encode(encoder, static_cast<uint16_t>(distanceLess1 & 3), parameters.LowAlphabet());
        models.high.Encode(encoder, static_cast<uint16_t>(high), Squash1Parameters::HighEscapeAlphabet(reach));
        models.middle[high].Encode(encoder, static_cast<uint16_t>((distanceLess1 >> 2) & 0xFF),
            Squash1Parameters::MiddleEscapeAlphabet(reach));
        position += SquashMatchLength(code);
    }
}

bool Squash1Compressor::Compress(const uint8_t* data, size_t size)
{
    if (finished || chunksDone >= chunkCount) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Squash1 stream was begun for %d chunks; chunk %d refused",
            chunkCount, chunksDone + 1);
        return false;
    }
    auto* tokens = static_cast<uint32_t*>(AllocateAligned(alignof(uint32_t), std::max<size_t>(size, 1) * 4));
    if (!tokens) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for parsing a Squash1 chunk of %zu bytes", size);
        return false;
    }
    const size_t tokenCount = Parse(data, size, tokens);
    const Squash1Parameters parameters = ChooseParameters(data, tokens, tokenCount);
    std::memcpy(output + kSquashParameterBytes * chunksDone, parameters.words, kSquashParameterBytes);
    Encode(parameters, data, tokens, tokenCount);
    Free(tokens);
    ++chunksDone;
    sectionOffset += size;
    return !encoder.Overflowed();
}

int32_t Squash1Compressor::End(void** buffer, bool byteReversed)
{
    if (!finished) {
        finished = true;
        encoder.Finish();
        for (size_t at = 0; byteReversed && at < kSquashParameterBytes * chunkCount; at += 4)
            std::reverse(output + at, output + at + 4);
    }
    if (encoder.Overflowed()) {
        *buffer = nullptr;
        return 0;
    }
    *buffer = output;
    return static_cast<int32_t>(kSquashParameterBytes * chunkCount + encoder.Size());
}

} // namespace sinew

// The exported handle is the compressor itself.
struct SinewSquash1Compressor : sinew::Squash1Compressor
{
    using sinew::Squash1Compressor::Squash1Compressor;
};

namespace sinew {

SINEW_API SinewSquash1Compressor* SinewSquash1BeginSimple(int32_t expectedInputSize, int32_t chunkCount)
{
    if (expectedInputSize < 0 || chunkCount < 1) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Squash1 stream of %d bytes in %d chunks is impossible",
            expectedInputSize, chunkCount);
        return nullptr;
    }
    const size_t outputCapacity = (9 * static_cast<size_t>(expectedInputSize) + 7) / 8
        + kSquashParameterBytes * static_cast<size_t>(chunkCount) + 36;
    const size_t workOffset = (sizeof(SinewSquash1Compressor) + 15) & ~size_t { 15 };
    const size_t outputOffset = workOffset + Squash1MatchFinder::MemoryBytes();
    auto* block
        = static_cast<uint8_t*>(AllocateAligned(alignof(SinewSquash1Compressor), outputOffset + outputCapacity));
    if (!block) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Out of memory for a Squash1 stream of %d bytes", expectedInputSize);
        return nullptr;
    }
    return new (block) SinewSquash1Compressor(chunkCount, block + workOffset, block + outputOffset, outputCapacity);
}

SINEW_API bool SinewSquash1Compress(SinewSquash1Compressor* compressor, int32_t size, const void* data)
{
    if (!compressor || size < 0 || (size > 0 && !data)) {
        SINEW_LOG_ERROR(SinewCompressorLogMessage, "Squash1 chunk of %d bytes needs a compressor and data", size);
        return false;
    }
    return compressor->Compress(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
}

SINEW_API int32_t SinewSquash1End(SinewSquash1Compressor* compressor, void** buffer, bool byteReversed)
{
    if (!compressor) {
        *buffer = nullptr;
        return 0;
    }
    return compressor->End(buffer, byteReversed);
}

SINEW_API void SinewSquash1FreeSimple(SinewSquash1Compressor* compressor)
{
    if (!compressor)
        return;
    compressor->~SinewSquash1Compressor();
    Free(compressor);
}

SINEW_API int32_t SinewGetSquash1CompressBufferPaddingSize()
{
    return 8;
}

} // namespace sinew
