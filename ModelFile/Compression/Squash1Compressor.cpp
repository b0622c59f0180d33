/*
 * Turns a section's chunks into Squash1 data in two passes: a chunk is parsed into literal and
 * match tokens, then its parameter set is derived from those tokens and they are range coded with
 * models sized by it. The range encoder and the section offset run on from chunk to chunk, while
 * models and match history start afresh. Callers begin a stream, compress the chunks in order, end
 * it to get the buffer, and free the compressor only when that buffer is no longer needed.
 */
#include "ModelFile/Api/SinewCompression.h"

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
// A token holds the code in its top 8 bits and distance - 1 in the low 24, enough because
// distances stop at kMaxWindow, which takes 18 bits. Code 3 at distance 5000 becomes 0x03001387.
constexpr uint32_t kDistanceMask = (1u << kCodeShift) - 1;

// A match at least this long is taken without looking one position ahead.
constexpr uint32_t kLazyLimit = 32;

// The parameters the parse estimates with: every model as large as it can be.
constexpr Squash1Parameters kEstimateParameters = { { 256u | (Squash1Parameters::kMaxWindow << 9),
    256u | ((Squash1Parameters::kMaxHighSymbols - 1) << 19), 0x41414141u } };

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
    bool CheaperThanLiterals(
        uint32_t code, uint32_t distanceLess1, const uint8_t* data, size_t position, uint32_t previousCode) const;
    float MatchCost(uint32_t code, uint32_t distanceLess1, size_t position, uint32_t previousCode) const;
    float LiteralsCost(const uint8_t* data, size_t position, uint32_t count, uint32_t previousCode) const;
    void ObserveLiteral(const uint8_t* data, size_t position, uint32_t previousCode);
    void ObserveMatch(uint32_t code, uint32_t distanceLess1, uint32_t previousCode);
    Squash1Parameters ChooseParameters(const uint8_t* data, const uint32_t* tokens, size_t tokenCount) const;
    void Encode(const Squash1Parameters& parameters, const uint8_t* data, const uint32_t* tokens, size_t tokenCount);

    int32_t chunkCount;
    int32_t chunksDone = 0;
    // Offset of the chunk in the decoder's destination: literals are
    // modelled by the output offset modulo 4 across the whole section.
    size_t sectionOffset = 0;
    // Set by the first End; from then on Compress refuses further chunks, and a repeated End
    // neither finishes the encoder nor reverses the parameter words a second time.
    bool finished = false;
    Squash1MatchFinder finder;
    uint8_t* output;
    RangeEncoder encoder;
    Squash1Models<DeferredModelEncoder> models;
    // The parse's estimate of the models, with every parameter at its largest.
    Squash1Models<DeferredModelEncoder> estimate;
};

// Greedy parse with one step of lazy evaluation: a literal goes first when
// the next position starts a clearly longer match. A match is taken when the
// models, as they have seen the chunk so far, make it cheaper than its bytes
// as literals; one of kLazyLimit bytes or more always is, and is taken
// without weighing its bytes one by one.
size_t Squash1Compressor::Parse(const uint8_t* data, size_t size, uint32_t* tokens)
{
    finder.Reset(data, size);
    estimate.Init(kEstimateParameters);
    size_t tokenCount = 0;
    size_t position = 0;
    uint32_t previousCode = 0;
    while (position < size) {
        // Searching before inserting keeps the position from finding itself at distance 0;
        // inserting before the look-ahead lets position + 1 match back to it at distance 1.
        Squash1Match match = finder.Find(position);
        finder.Insert(position);
        if (match.length != 0 && match.length < kLazyLimit) {
            const Squash1Match next = finder.Find(position + 1);
            // The gain must exceed the one literal spent on waiting: against a match of 5, a next
            // match of 6 is ignored and one of 7 wins. The dropped match turns into code 0, and
            // the next turn searches position + 1 again.
            if (next.length > match.length + 1)
                match = { 0, 0 };
        }
        const uint32_t code = match.length != 0 ? SquashLengthCode(match.length) : 0;
        // Code 0 has to be tested first, since without a match distance - 1 would wrap around.
        if (code == 0
            || (match.length < kLazyLimit
                && !CheaperThanLiterals(code, match.distance - 1, data, position, previousCode))) {
            ObserveLiteral(data, position, previousCode);
            tokens[tokenCount++] = 0;
            previousCode = 0;
            ++position;
            continue;
        }
        ObserveMatch(code, match.distance - 1, previousCode);
        tokens[tokenCount++] = (code << kCodeShift) | (match.distance - 1);
        previousCode = code;
        // The step is the length the code stands for, not the one found, as the decoder copies by
        // code. The start is already in the finder and the end is left to the next turn: a match
        // of 6 at 100 inserts 101 to 105 and goes on at 106.
        const size_t end = position + SquashMatchLength(code);
        while (++position < end)
            finder.Insert(position);
    }
    return tokenCount;
}

bool Squash1Compressor::CheaperThanLiterals(
    uint32_t code, uint32_t distanceLess1, const uint8_t* data, size_t position, uint32_t previousCode) const
{
    return MatchCost(code, distanceLess1, position, previousCode)
        < LiteralsCost(data, position, SquashMatchLength(code), previousCode);
}

// Sums the estimated bits of the four symbols Encode would write. Distance 5000 gives 4999, which
// splits into high 4, middle 225 and low 3, and high also selects the middle model. The escape
// alphabets follow the reach, so early in a chunk a new distance symbol is priced over fewer
// choices.
float Squash1Compressor::MatchCost(uint32_t code, uint32_t distanceLess1, size_t position, uint32_t previousCode) const
{
    const uint32_t reach = static_cast<uint32_t>(std::min<size_t>(Squash1Parameters::kMaxWindow, position));
    const uint32_t high = distanceLess1 >> 10;
    return estimate.length[previousCode].Cost(static_cast<uint16_t>(code), kSquashLengthCodes)
        + estimate.low.Cost(static_cast<uint16_t>(distanceLess1 & 3), 4)
        + estimate.high.Cost(static_cast<uint16_t>(high), float(Squash1Parameters::HighEscapeAlphabet(reach)))
        + estimate.middle[high].Cost(
            static_cast<uint16_t>((distanceLess1 >> 2) & 0xFF), float(Squash1Parameters::MiddleEscapeAlphabet(reach)));
}

// Prices the bytes a match would cover. Only the first literal comes after previousCode; the later
// ones follow a literal, hence code 0. The models are not updated along the run.
float Squash1Compressor::LiteralsCost(const uint8_t* data, size_t position, uint32_t count, uint32_t previousCode) const
{
    float bits = 0.0f;
    for (uint32_t i = 0; i < count; ++i, previousCode = 0) {
        bits += estimate.length[previousCode].Cost(0, kSquashLengthCodes)
            + estimate.literal[(sectionOffset + position + i) & 3].Cost(data[position + i], 256.0f);
    }
    return bits;
}

void Squash1Compressor::ObserveLiteral(const uint8_t* data, size_t position, uint32_t previousCode)
{
    estimate.length[previousCode].Observe(0);
    estimate.literal[(sectionOffset + position) & 3].Observe(data[position]);
}

void Squash1Compressor::ObserveMatch(uint32_t code, uint32_t distanceLess1, uint32_t previousCode)
{
    const uint32_t high = distanceLess1 >> 10;
    estimate.length[previousCode].Observe(static_cast<uint16_t>(code));
    estimate.low.Observe(static_cast<uint16_t>(distanceLess1 & 3));
    estimate.high.Observe(static_cast<uint16_t>(high));
    estimate.middle[high].Observe(static_cast<uint16_t>((distanceLess1 >> 2) & 0xFF));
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
            // The alphabet must reach past the largest byte even when few values occur: a chunk of
            // only 0 and 200 needs alphabet 201 but at most 2 symbols per literal model.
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
    // The four literal models share one maximum, so the largest count decides: 10, 12, 7 and 30
    // distinct bytes give 30.
    for (const auto& set : literals)
        literalSymbols = std::max<uint32_t>(literalSymbols, static_cast<uint32_t>(set.count()));
    uint32_t lengthSymbols[kSquashLengthCodes];
    for (uint32_t model = 0; model < kSquashLengthCodes; ++model)
        lengthSymbols[model] = static_cast<uint32_t>(followers[model].count());
    // The field stores the count less one, so a chunk without matches is raised to 1; a count of 0
    // would wrap to a value that Fits rejects.
    const uint32_t highSymbols = std::max<uint32_t>(static_cast<uint32_t>(highParts.count()), 1);
    return { { literalAlphabet | (window << 9), literalSymbols | ((highSymbols - 1) << 19),
        SquashLengthParameterWord(lengthSymbols) } };
}

// Replays the tokens through models sized by the chosen set. The order of the symbols, their
// alphabets and the choice of model must stay in step with the decoder's Step, or the stream
// cannot be read back.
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
        // The position counts from the chunk's start, as the decoder counts within its part. With
        // window 5000 and 100 bytes done the reach is 100, so the high alphabet is 1 and the
        // middle alphabet 26.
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
    // A chunk yields at most one token per byte, four bytes each; the minimum of 1 keeps the
    // request for an empty chunk from being zero bytes.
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
    // This is reached even after an overflow, so the slot is then used up. A failed token
    // allocation returns earlier and leaves both counters alone, so the same chunk can be tried
    // again.
    ++chunksDone;
    // The next chunk's literals pick their models from this offset: after 5 bytes, its first byte
    // uses model 1.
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
    // Widening before the multiplication keeps 9 times a large input from overflowing 32 bits.
    // 1000 input bytes give 1125 for the stream, with the parameter sets and a fixed allowance on
    // top.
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
    // An empty chunk may come with null data; it yields no tokens but still takes a parameter
    // slot.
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
    // The object was built with placement new, so its destructor is called by hand before the
    // block is released. The buffer End handed out lies in the same block and goes with it.
    compressor->~SinewSquash1Compressor();
    Free(compressor);
}

SINEW_API int32_t SinewGetSquash1CompressBufferPaddingSize()
{
    return 8;
}

} // namespace sinew
