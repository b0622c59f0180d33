// What the two Squash section formats share: the stored layout (a parameter
// set of three words per part, then the coded stream), the match lengths of
// the 65 length codes, the bounded output both decoders write into, and the
// loop that decodes a section part by part.
//
// A section is checked before anything is decoded (sizes, stops in order,
// room for the parameter sets). Decoding stops at the first step that is
// corrupt: a match before the start of the destination or past its end, a
// model asked for more than it holds, or a stream read past its padding.
// Every refusal logs one line and returns false; the destination may then
// hold partial data and must not be used.
#pragma once

#include "ModelFile/Base/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sinew {

constexpr uint32_t kSquashLengthCodes = 65;
constexpr int kSquashMaxParts = 3;
constexpr size_t kSquashParameterBytes = 12;

// Bytes a match of the code copies; 0 is a literal.
inline uint32_t SquashMatchLength(uint32_t code)
{
    constexpr uint32_t kLongMatches[] = { 128, 192, 256, 512 };
    return code <= 60 ? (code == 0 ? 0 : code + 1) : kLongMatches[code - 61];
}

// The code of the longest match the codes express within matchLength (at
// least 2 bytes).
inline uint32_t SquashLengthCode(uint32_t matchLength)
{
    for (uint32_t code = 64; code > 60; --code) {
        if (matchLength >= SquashMatchLength(code))
            return code;
    }
    return std::min(matchLength, 61u) - 1;
}

// The max symbols of length model `model` (one per previous length code)
// are kept a byte for each group of 16 models in the third parameter word,
// from the most significant byte on; model 64 joins the last group.
inline uint32_t SquashLengthGroupShift(uint32_t model)
{
    return 8 * (3 - std::min(model / 16, 3u));
}

inline uint16_t SquashLengthMaxSymbols(uint32_t word, uint32_t model)
{
    return static_cast<uint16_t>((word >> SquashLengthGroupShift(model)) & 0xFFu);
}

// Whether no length model asks for more symbols than there are length codes,
// the most the decoders give a length model room for.
inline bool SquashLengthModelsFit(uint32_t word)
{
    for (uint32_t model = 0; model < kSquashLengthCodes; ++model) {
        if (SquashLengthMaxSymbols(word, model) > kSquashLengthCodes)
            return false;
    }
    return true;
}

// The third parameter word that gives each length model room for the
// symbols it needs (each at most kSquashLengthCodes).
inline uint32_t SquashLengthParameterWord(const uint32_t* neededSymbols)
{
    uint32_t word = 0;
    for (uint32_t model = 0; model < kSquashLengthCodes; ++model) {
        const uint32_t shift = SquashLengthGroupShift(model);
        const uint32_t needed = std::max((word >> shift) & 0xFFu, neededSymbols[model]);
        word = (word & ~(0xFFu << shift)) | (needed << shift);
    }
    return word;
}

struct SquashSection
{
    const uint8_t* stored;
    size_t storedSize;
    bool byteReversed;
    uint8_t* destination;
    size_t partEnds[kSquashMaxParts];
    int partCount;
    uint32_t parameters[kSquashMaxParts][3];

    // Offset of the coded stream in the stored data.
    size_t StreamOffset() const { return kSquashParameterBytes * static_cast<size_t>(partCount); }
};

// Decodes a described section; false (after a log line) when it is corrupt.
using SquashSectionDecoder = bool (*)(const SquashSection& section);

// Checks the arguments of a decompression call and decodes the section in
// three parts ending at Stop0, Stop1 and the expanded size, or as one chunk.
// Logs and returns false when sizes are negative, stops out of order, or the
// stored data too short to hold the parameter sets.
bool DecompressSquashSection(const char* format, SquashSectionDecoder decode, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t stop0, int32_t stop1, int32_t expandedSize, void* destination);
bool DecompressSquashChunk(const char* format, SquashSectionDecoder decode, bool byteReversed, int32_t storedSize,
    const void* storedData, int32_t outputSize, void* destination);

class SquashOutput
{
public:
    SquashOutput(uint8_t* destination, size_t size)
        : destination(destination)
        , size(size)
    {
    }

    size_t Position() const { return position; }

    bool PutLiteral(uint8_t byte)
    {
        if (position >= size)
            return false;
        destination[position++] = byte;
        return true;
    }

    // Copies front to back, so a distance shorter than the length repeats
    // the bytes just written.
    bool CopyMatch(size_t distance, size_t length)
    {
        if (distance == 0 || distance > position || length > size - position)
            return false;
        const size_t end = position + length;
        // Where the source lies at least a step behind and the destination
        // has room, kShortCopy bytes are copied in whole steps whatever the
        // length, so that the copy does not jump on it; a longer match goes
        // on step by step. Each step reads only bytes already written, and
        // the bytes written past the match stay inside the destination,
        // where later steps write them again.
        if (distance >= kCopyStep && size - end >= kShortCopy) {
            uint8_t* const to = destination + position;
            for (size_t step = 0; step < kShortCopy; step += kCopyStep)
                std::memcpy(to + step, to + step - distance, kCopyStep);
            if (length > kShortCopy) [[unlikely]] {
                for (size_t step = kShortCopy; step < length; step += kCopyStep)
                    std::memcpy(to + step, to + step - distance, kCopyStep);
            }
            position = end;
            return true;
        }
        for (; position < end; ++position)
            destination[position] = destination[position - distance];
        return true;
    }

private:
    static constexpr size_t kCopyStep = 16;
    static constexpr size_t kShortCopy = 64;

    uint8_t* destination;
    size_t size;
    size_t position = 0;
};

// Runs a part decoder over every part of the section. PartDecoder has
// BeginPart(const uint32_t parameters[3]) -> bool (false: the parameter set
// does not fit) and DecodePart(SquashOutput&, size_t end) -> bool, which
// decodes step by step until the output reaches end and answers false as
// soon as a step is corrupt or has read the stream past its padding.
template <typename PartDecoder>
bool DecodeSquashParts(const char* format, const SquashSection& section, PartDecoder& decoder)
{
    SquashOutput output(section.destination, section.partEnds[section.partCount - 1]);
    for (int part = 0; part < section.partCount; ++part) {
        if (!decoder.BeginPart(section.parameters[part])) {
            SINEW_LOG_ERROR(SinewCompressorLogMessage, "%s parameter set of part %d (0x%x 0x%x 0x%x) is out of range",
                format, part, section.parameters[part][0], section.parameters[part][1], section.parameters[part][2]);
            return false;
        }
        if (!decoder.DecodePart(output, section.partEnds[part])) {
            SINEW_LOG_ERROR(SinewCompressorLogMessage, "%s data is corrupt: decoding stopped at byte %zu of %zu",
                format, output.Position(), section.partEnds[section.partCount - 1]);
            return false;
        }
    }
    return true;
}

} // namespace sinew
