/*
 * Codes values with the model's own steps, in the order DecodeKnown takes them, and finds each
 * value's index in indexOf, where 0 means unknown and so selects the escape. The map must follow
 * whenever the model learns or renumbers symbols.
 */
#include "ModelFile/Compression/BucketedModelEncoder.h"

#include <algorithm>
#include <cstring>

namespace sinew {

void BucketedModelEncoder::Init(uint16_t* memory, uint16_t maxSymbols, uint32_t alphabetSize)
{
    model.BucketedModelInit(memory, maxSymbols);
    indexOf = memory + BucketedModel::MemoryWords(maxSymbols);
    alphabet = alphabetSize;
    largestSymbolCount = 0;
    std::memset(indexOf, 0, alphabet * sizeof(uint16_t));
}

// A rescale drops and moves symbols; it is rare enough to map them afresh.
void BucketedModelEncoder::MapSymbols()
{
    std::memset(indexOf, 0, alphabet * sizeof(uint16_t));
    for (uint16_t i = 1; i <= model.SymbolCount(); ++i)
        indexOf[model.Value(i)] = i;
}

void BucketedModelEncoder::Encode(BitArithmeticEncoder& encoder, uint16_t value, uint32_t escapeAlphabet)
{
    // The model has already learned the value here, while the decoder learns it after reading it;
    // the uniform code uses no counts, so both agree.
    if (EncodeKnown(encoder, value))
        encoder.EncodeUniform(value, escapeAlphabet);
}

bool BucketedModelEncoder::EncodeKnown(BitArithmeticEncoder& encoder, uint16_t value)
{
    if (model.PrepareSymbol())
        MapSymbols();
    // Read only after a possible rescale, which would make an earlier index stale.
    const uint16_t index = indexOf[value];
    encoder.Encode(model.Cumulative(index), model.Count(index), model.Total());
    model.CountCoded(index);
    if (index != 0)
        return false;
    model.LearnSymbol(value);
    indexOf[value] = model.SymbolCount();
    largestSymbolCount = std::max(largestSymbolCount, model.SymbolCount());
    return true;
}

} // namespace sinew
