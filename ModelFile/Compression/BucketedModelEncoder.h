// The encoding side of BucketedModel: the same model, kept in step with the
// decoder's, plus a map from symbol value to index. A symbol the model does
// not know is coded as the escape followed by its value.
//
// Both the model and the map live in memory the caller provides
// (MemoryWords() uint16 words). The caller guarantees what the format cannot
// express: values below the alphabet, and no more distinct values than the
// model's max symbols.
#pragma once

#include "ModelFile/Compression/BitArithmeticEncoder.h"
#include "ModelFile/Compression/BucketedModel.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

class BucketedModelEncoder
{
public:
    static size_t MemoryWords(uint16_t maxSymbols, uint32_t alphabet)
    {
        return BucketedModel::MemoryWords(maxSymbols) + alphabet;
    }

    void Init(uint16_t* memory, uint16_t maxSymbols, uint32_t alphabet);
    void Encode(BitArithmeticEncoder& encoder, uint16_t value, uint32_t escapeAlphabet);
    // The same without the new symbol's value: true when the escape was coded
    // (the model has learned the value), the caller then coding the value.
    bool EncodeKnown(BitArithmeticEncoder& encoder, uint16_t value);

    const BucketedModel& Model() const { return model; }
    // The most symbols the model has known at once since Init, rescales
    // notwithstanding: what a parameter set must allow for this data.
    uint16_t LargestSymbolCount() const { return largestSymbolCount; }

private:
    void MapSymbols();

    BucketedModel model;
    uint16_t* indexOf;
    uint32_t alphabet;
    uint16_t largestSymbolCount;
};

} // namespace sinew
