// The encoding side of DeferredModel: the same model, kept in step with the
// decoder's, plus a map from symbol value to index.
//
// Encode codes a known symbol from the table, a symbol learned since the
// last rebuild as the escape with its position, and a new symbol as the
// escape followed by its value. The caller guarantees what the format
// cannot express: values below the alphabet, and no more distinct values
// than the model's max symbols.
#pragma once

#include "ModelFile/Compression/DeferredModel.h"
#include "ModelFile/Compression/RangeEncoder.h"

#include <cstdint>

namespace sinew {

class DeferredModelEncoder
{
public:
    static constexpr uint32_t kMaxAlphabet = 512;

    void Init(int32_t alphabetMaximum, uint16_t maxSymbols);
    void Encode(RangeEncoder& encoder, uint16_t value, uint32_t escapeAlphabet);

    const DeferredModel& Model() const { return model; }

private:
    void MapSymbols();

    DeferredModel model;
    uint16_t indexOf[kMaxAlphabet];
};

} // namespace sinew
