/*
 * Codes symbols against an adaptive model and keeps a value-to-index map beside it, in which 0
 * means the model does not hold the value. DeferredModelInit must run first, as it points the map
 * at its storage. EncodeKnown, AdjustCount and Observe change the model and bring the map up to
 * date in the same call, while Cost only reads both.
 */
#include "ModelFile/Compression/DeferredModelEncoder.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace sinew {

void DeferredModelEncoder::DeferredModelInit(int32_t alphabetMaximum, uint16_t maxSymbols, uint16_t* outside)
{
    model.DeferredModelInit(alphabetMaximum, maxSymbols, outside);
    const size_t mapOutside = MapOutsideWords(alphabetMaximum);
    // The model's share of the outside words comes first and the map follows it. An
    // alphabetMaximum of 511 still fits inside; 512 takes 513 outside words.
    indexOf = mapOutside == 0 ? insideIndexOf : outside + DeferredModel::OutsideWords(maxSymbols);
    mapSize = mapOutside == 0 ? kMaxAlphabet : mapOutside;
    std::memset(indexOf, 0, mapSize * sizeof(uint16_t));
}

// A rescale drops and moves symbols; it is rare enough to map them afresh.
void DeferredModelEncoder::MapSymbols()
{
    std::memset(indexOf, 0, mapSize * sizeof(uint16_t));
    for (uint16_t i = 1; i <= model.Top(); ++i)
        indexOf[model.Value(i)] = i;
}

void DeferredModelEncoder::Encode(RangeEncoder& encoder, uint16_t value, uint32_t escapeAlphabet)
{
    if (EncodeKnown(encoder, value))
        encoder.EncodeUniform(value, escapeAlphabet);
}

bool DeferredModelEncoder::EncodeKnown(RangeEncoder& encoder, uint16_t value)
{
    constexpr uint32_t kLimit = 1u << DeferredModel::kTableBits;
    // Must precede the lookup below: a rescale moves symbols, so an index read earlier could name
    // another one.
    if (model.PrepareSymbol())
        MapSymbols();
    const uint16_t index = indexOf[value];
    const uint16_t coded = index <= model.Mark() ? index : 0;
    encoder.EncodeFrequencyShift(model.TableStart(coded), model.TableWidth(coded), DeferredModel::kTableBits, kLimit);
    model.CountCoded(coded);
    if (coded != 0)
        return false;
    if (index != 0) {
        encoder.EncodeUniformShift(1, 1, 2);
        // Positions count from the first symbol past Mark: with Mark 5 and Top 8, index 7 goes out
        // as 1 of 3.
        encoder.EncodeUniform(index - model.Mark() - 1, model.Top() - model.Mark());
        model.Reinforce(index);
        return false;
    }
    // With no symbols past Mark the escape can only mean a new value, so the flag is left out.
    if (model.Top() != model.Mark())
        encoder.EncodeUniformShift(0, 1, 2);
    model.LearnSymbol(value);
    indexOf[value] = model.Top();
    return true;
}

float DeferredModelEncoder::Cost(uint16_t value, float alphabetFactor) const
{
    const float total = model.Total();
    const uint16_t index = indexOf[value];
    if (index != 0)
        return std::log2(total / model.Count(index));
    if (model.Count(0) == 0)
        return std::numeric_limits<float>::infinity();
    return std::log2(total / model.Count(0) * alphabetFactor);
}

void DeferredModelEncoder::AdjustCount(uint16_t value, int32_t amount)
{
    const uint16_t index = indexOf[value];
    const uint16_t adjusted = model.AdjustCount(index, value, amount);
    if (index != 0 && adjusted == 0)
        MapSymbols();
    else
        indexOf[value] = adjusted;
}

void DeferredModelEncoder::Observe(uint16_t value)
{
    if (model.PrepareSymbol())
        MapSymbols();
    AdjustCount(value, indexOf[value] != 0 ? 1 : 2);
}

} // namespace sinew
