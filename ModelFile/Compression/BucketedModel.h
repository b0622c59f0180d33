// Adaptive frequency model for the bit arithmetic coder that keeps its
// running sums in 16 buckets of indexes.
//
// Index 0 is the escape; indexes 1..SymbolCount() are the symbols in the
// order the model learned them. The model's counts and values live in memory
// the caller provides (MemoryWords() uint16 words). Every count, bucket size
// and rounding here is part of the stream format.
//
// BucketedModelDecode fails (returns -1) on a stream that asks the model to learn more
// symbols than it may hold, or a new symbol from an empty alphabet: both can
// only come from corrupt data, and neither ever writes past the model.
#pragma once

#include "ModelFile/Compression/BitArithmeticDecoder.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

class BucketedModel
{
public:
    static constexpr int kBuckets = 16;
    static constexpr uint32_t kRescaleTotal = 0x4000;

    static constexpr size_t MemoryWords(uint16_t maxSymbols) { return 2 * (static_cast<size_t>(maxSymbols) + 1); }

    void BucketedModelInit(uint16_t* memory, uint16_t maxSymbols);

    // The value of the next symbol; a new symbol's value is decoded uniformly
    // over [0, escapeAlphabet). -1 for corrupt data.
    int32_t BucketedModelDecode(BitArithmeticDecoder& decoder, uint32_t escapeAlphabet);
    // The same, but a new symbol answers kEscape: the caller then finds its
    // value by its own means and hands it to LearnSymbol.
    static constexpr int32_t kEscape = -2;
    int32_t DecodeKnown(BitArithmeticDecoder& decoder);

    // The steps an encoder takes in the decoder's order. PrepareSymbol
    // returns true when it rescaled, which renumbers the symbols.
    bool PrepareSymbol();
    uint32_t Cumulative(uint16_t index) const;
    void CountCoded(uint16_t index);
    bool LearnSymbol(uint16_t value);
    void Rescale();

    uint16_t SymbolCount() const { return symbolCount; }
    uint16_t Total() const { return bound[kBuckets - 1]; }
    uint16_t Count(uint16_t index) const { return counts[index]; }
    uint16_t Value(uint16_t index) const { return values[index]; }
    uint16_t BucketSize() const { return bucketSize; }
    uint16_t BucketLimit() const { return bucketLimit; }

private:
    void SetUpBuckets(uint32_t indexCount);
    int BucketOf(uint32_t index) const { return index < bucketLimit ? static_cast<int>(index >> shift) : kBuckets - 1; }
    void AddToBounds(uint32_t index, int32_t amount);
    uint16_t FindIndex(uint32_t target) const;

    uint16_t bound[kBuckets];
    uint16_t symbolCount;
    uint16_t bucketLimit;
    uint16_t shift;
    uint16_t bucketSize;
    uint16_t maxSymbols;
    uint16_t* counts;
    uint16_t* values;
};

} // namespace sinew
