/*
 * Builds Squash0 streams for the decoder tests. Each part passes through Parse, which turns bytes
 * into literals and matches, and Choose, which derives from those tokens the smallest models that
 * can hold them. EncodePart then codes the tokens with fresh models, while one arithmetic encoder
 * runs on across all the parts. In the output the parameter sets of all parts come first and the
 * coded bytes follow.
 */
#include "Squash0TestEncoder.h"

#include "ModelFile/Compression/BitArithmeticEncoder.h"
#include "ModelFile/Compression/BucketedModelEncoder.h"
#include "ModelFile/Compression/Squash0Parameters.h"
#include "ModelFile/Compression/SquashFormat.h"

#include <algorithm>
#include <cstring>
#include <set>

using namespace sinew;

namespace {

// Code 0 is a literal and its distance is unused. The literal byte is not stored, so whoever walks
// the tokens must keep its own position in the data, moving by 1 for a literal and by
// SquashMatchLength for a match.
struct Token
{
    uint32_t code;
    uint32_t distance;
};

constexpr size_t kWindow = 4096;

std::vector<Token> Parse(const Bytes& data)
{
    std::vector<Token> tokens;
    for (size_t at = 0; at < data.size();) {
        size_t bestLength = 0;
        size_t bestDistance = 0;
        // The source may overlap the bytes being matched, so a run of 129 equal bytes becomes one
        // literal and a 128-byte match at distance 1. On equal lengths the shorter distance stays,
        // as only a longer match replaces it.
        for (size_t distance = 1; distance <= std::min(at, kWindow); ++distance) {
            size_t length = 0;
            while (at + length < data.size() && length < 512 && data[at + length] == data[at + length - distance])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength < 3) {
            tokens.push_back({ 0, 0 });
            ++at;
            continue;
        }
        const uint32_t code = SquashLengthCode(static_cast<uint32_t>(bestLength));
        tokens.push_back({ code, static_cast<uint32_t>(bestDistance) });
        // Moves by the length the code stands for, not by bestLength, because that is how many
        // bytes a decoder will copy.
        at += SquashMatchLength(code);
    }
    return tokens;
}

// Counts the distinct symbols each model will meet. Too small a count would leave a model without
// room for a new symbol, and the decoder would refuse the stream. The walk has to match
// EncodePart, including the start with previous at 0.
Squash0Parameters Choose(const Bytes& data, const std::vector<Token>& tokens)
{
    std::set<uint32_t> literals;
    std::set<uint32_t> highParts;
    std::set<uint32_t> followers[kSquashLengthCodes];
    uint32_t literalAlphabet = 0;
    uint32_t window = 0;
    uint32_t previous = 0;
    size_t at = 0;
    for (const Token& token : tokens) {
        followers[previous].insert(token.code);
        previous = token.code;
        if (token.code == 0) {
            literals.insert(data[at]);
            literalAlphabet = std::max<uint32_t>(literalAlphabet, data[at] + 1u);
            ++at;
            continue;
        }
        window = std::max(window, token.distance);
        highParts.insert((token.distance - 1) / 4);
        at += SquashMatchLength(token.code);
    }
    uint32_t lengthSymbols[kSquashLengthCodes];
    for (uint32_t model = 0; model < kSquashLengthCodes; ++model)
        lengthSymbols[model] = static_cast<uint32_t>(followers[model].size());
    // For 129 bytes of 0x42 the literal alphabet is 0x42 + 1 = 67 and the window 1, so the first
    // word is 67 + 512 = 579. The second is 1 + 512 = 513. The high count is at least 1 even when
    // there are no matches.
    return { { literalAlphabet | (window << 9),
        static_cast<uint32_t>(literals.size()) | (static_cast<uint32_t>(std::max<size_t>(highParts.size(), 1)) << 9),
        SquashLengthParameterWord(lengthSymbols) } };
}

// One set of models for one part, all placed in a single block of memory. The models work in
// slices of that block, so it must not be resized once they are set up.
struct PartModels
{
    std::vector<uint16_t> memory;
    BucketedModelEncoder literal;
    BucketedModelEncoder length[kSquashLengthCodes];
    BucketedModelEncoder low;
    BucketedModelEncoder high;

    explicit PartModels(const Squash0Parameters& p)
    {
        // The largest high part is (window - 1) / 4, which this always covers: a window of 4096
        // gives 1025 for parts up to 1023, and a window of 0 still gives 1.
        const uint32_t highAlphabet = p.Window() / 4 + 1;
        size_t words = BucketedModelEncoder::MemoryWords(p.LiteralMaxSymbols(), 256)
            + BucketedModelEncoder::MemoryWords(static_cast<uint16_t>(p.LowAlphabet()), p.LowAlphabet())
            + BucketedModelEncoder::MemoryWords(static_cast<uint16_t>(p.HighMaxSymbols()), highAlphabet);
        for (uint32_t code = 0; code < kSquashLengthCodes; ++code)
            words += BucketedModelEncoder::MemoryWords(p.LengthMaxSymbols(code), kSquashLengthCodes);
        memory.resize(words);
        uint16_t* next = memory.data();
        // Each call takes the next slice. Its size must be the one counted in words above, or a
        // model would run past the block.
        const auto init = [&next](BucketedModelEncoder& model, uint16_t maxSymbols, uint32_t alphabet) {
            model.Init(next, maxSymbols, alphabet);
            next += BucketedModelEncoder::MemoryWords(maxSymbols, alphabet);
        };
        init(literal, p.LiteralMaxSymbols(), 256);
        for (uint32_t code = 0; code < kSquashLengthCodes; ++code)
            init(length[code], p.LengthMaxSymbols(code), kSquashLengthCodes);
        // A window below 4 narrows the low-distance model to the window.
        init(low, static_cast<uint16_t>(p.LowAlphabet()), p.LowAlphabet());
        init(high, static_cast<uint16_t>(p.HighMaxSymbols()), highAlphabet);
    }
};

void EncodePart(
    BitArithmeticEncoder& encoder, const Squash0Parameters& p, const Bytes& data, const std::vector<Token>& tokens)
{
    PartModels models(p);
    uint32_t previous = 0;
    size_t at = 0;
    for (const Token& token : tokens) {
        models.length[previous].Encode(encoder, static_cast<uint16_t>(token.code), kSquashLengthCodes);
        previous = token.code;
        if (token.code == 0) {
            models.literal.Encode(encoder, data[at], p.LiteralAlphabet());
            ++at;
            continue;
        }
        // A distance cannot reach back before the start of the part, so early on the escape
        // alphabet is smaller than the window allows. The decoder derives the same number from its
        // own position.
        const uint32_t reach = static_cast<uint32_t>(std::min<size_t>(p.Window(), at));
        // Distance 10 is stored as 9: low part 1 and high part 2, since 2 * 4 + 1 + 1 = 10. Low
        // goes before high.
        models.low.Encode(encoder, static_cast<uint16_t>((token.distance - 1) % 4), p.LowAlphabet());
        models.high.Encode(
            encoder, static_cast<uint16_t>((token.distance - 1) / 4), Squash0Parameters::HighEscapeAlphabet(reach));
        at += SquashMatchLength(token.code);
    }
}

} // namespace

Bytes Squash0Compress(const std::vector<Bytes>& parts, bool byteReversed)
{
    size_t total = 0;
    for (const Bytes& part : parts)
        total += part.size();
    Bytes stored(kSquashParameterBytes * parts.size() + 2 * total + 64);
    BitArithmeticEncoder encoder(
        stored.data() + kSquashParameterBytes * parts.size(), stored.size() - kSquashParameterBytes * parts.size());
    for (size_t part = 0; part < parts.size(); ++part) {
        const std::vector<Token> tokens = Parse(parts[part]);
        const Squash0Parameters parameters = Choose(parts[part], tokens);
        std::memcpy(stored.data() + kSquashParameterBytes * part, parameters.words, kSquashParameterBytes);
        EncodePart(encoder, parameters, parts[part], tokens);
    }
    stored.resize(kSquashParameterBytes * parts.size() + encoder.Finish());
    if (encoder.Overflowed())
        return {};
    // Parameter words and coded bytes are reversed alike, but a tail of one to three bytes stays
    // as it is.
    for (size_t at = 0; byteReversed && at + 4 <= stored.size(); at += 4)
        std::reverse(stored.begin() + at, stored.begin() + at + 4);
    return stored;
}
