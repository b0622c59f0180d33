// The encoding side of DeferredModel: the same model, kept in step with the
// decoder's, plus a map from symbol value to index.
//
// Encode codes a known symbol from the table, a symbol learned since the
// last rebuild as the escape with its position, and a new symbol as the
// escape followed by its value. The caller guarantees what the format
// cannot express: values below the alphabet, and no more distinct values
// than the model's max symbols.
//
// Alphabets of up to kMaxAlphabet values and models of up to
// DeferredModel::kMaxSymbols symbols live inside the encoder; larger ones
// take OutsideWords() uint16 words from the caller.
#pragma once

#include "ModelFile/Compression/DeferredModel.h"
#include "ModelFile/Compression/RangeEncoder.h"

#include <cstddef>
#include <cstdint>

namespace sinew {

class DeferredModelEncoder
{
public:
    static constexpr uint32_t kMaxAlphabet = 512;

    static constexpr size_t OutsideWords(int32_t alphabetMaximum, uint32_t maxSymbols)
    {
        return DeferredModel::OutsideWords(maxSymbols) + MapOutsideWords(alphabetMaximum);
    }

    void DeferredModelInit(int32_t alphabetMaximum, uint16_t maxSymbols, uint16_t* outside = nullptr);
    void Encode(RangeEncoder& encoder, uint16_t value, uint32_t escapeAlphabet);
    // The same without the new symbol's value: true when the escape for a new
    // symbol was coded (the model has learned the value), the caller then
    // coding the value.
    bool EncodeKnown(RangeEncoder& encoder, uint16_t value);

    // The estimated bits of coding the value now: log2 (total / count) for a
    // symbol the model knows, log2 (total / escape count x alphabetFactor)
    // for a new one (alphabetFactor standing for the cost of its value);
    // infinite when the model can learn no more symbols.
    float Cost(uint16_t value, float alphabetFactor) const;
    // Adds a signed amount to the value's count, learning or forgetting it
    // (see DeferredModel::AdjustCount). Only for an encoder that estimates.
    void AdjustCount(uint16_t value, int32_t amount);
    // Follows one symbol as coding it would change the model (its rebuilds
    // and rescales, then the counts), without coding it. Only for an encoder
    // that estimates.
    void Observe(uint16_t value);

    const DeferredModel& Model() const { return model; }

private:
    static constexpr size_t MapOutsideWords(int32_t alphabetMaximum)
    {
        return alphabetMaximum < int32_t(kMaxAlphabet) ? 0 : size_t(alphabetMaximum) + 1;
    }
    void MapSymbols();

    DeferredModel model;
    uint16_t* indexOf;
    size_t mapSize;
    uint16_t insideIndexOf[kMaxAlphabet];
};

} // namespace sinew
