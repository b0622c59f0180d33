#include "ModelFile/Compression/DeferredModel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sinew {

void DeferredModel::DeferredModelInit(int32_t alphabetMaximum, uint16_t maxSymbolCount, uint16_t* outside)
{
    maxSymbols = maxSymbolCount;
    store = maxSymbols <= kMaxSymbols ? inside : outside;
    uint16_t* counts = Counts();
    uint16_t* table = Table();
    std::memset(counts, 0, sizeof(counts[0]) * (maxSymbols + 1u));
    total = 4;
    counts[0] = 4;
    threshold = 8;
    interval = 4;
    top = 0;
    mark = 0;
    table[0] = kTableBase;
    EndTable();
    std::fill(SliceStart(), SliceStart() + kSlices, 0);
    rescaleLimit = static_cast<uint16_t>(std::clamp(32 * alphabetMaximum, 256, 15160));
    const int32_t twice = 2 * alphabetMaximum;
    intervalLimit = static_cast<uint16_t>(twice < 128 ? 128 : std::min(twice, rescaleLimit / 2 - 32));
}

bool DeferredModel::Refresh()
{
    const bool rescale = threshold >= rescaleLimit;
    if (rescale)
        Rescale();
    Rebuild();
    return rescale;
}

bool DeferredModel::LearnSymbol(uint16_t value)
{
    uint16_t* const counts = Counts();
    uint16_t* const values = Values();
    if (top >= maxSymbols)
        return false;
    ++top;
    values[top] = value;
    Reinforce(top);
    if (top == maxSymbols) {
        total = static_cast<uint16_t>(total - counts[0]);
        counts[0] = 0;
    }
    return true;
}

void DeferredModel::Reinforce(uint16_t index)
{
    uint16_t* const counts = Counts();
    counts[index] = static_cast<uint16_t>(counts[index] + 2);
    total = static_cast<uint16_t>(total + 2);
}

uint16_t DeferredModel::AdjustCount(uint16_t index, uint16_t value, int32_t amount)
{
    uint16_t* const counts = Counts();
    uint16_t* const values = Values();
    if (index == 0) {
        if (amount <= 0 || top >= maxSymbols)
            return 0;
        index = ++top;
        values[index] = value;
        counts[index] = 0;
        ++counts[0];
        ++total;
    }
    const int32_t count = std::clamp<int32_t>(counts[index] + amount, 0, UINT16_MAX);
    total = static_cast<uint16_t>(total - counts[index] + count);
    counts[index] = static_cast<uint16_t>(count);
    if (count > 0)
        return index;
    MoveSymbol(top, index);
    --top;
    mark = std::min(mark, top);
    if (counts[0] > 0) {
        --counts[0];
        --total;
    }
    return 0;
}

void DeferredModel::MoveSymbol(uint16_t from, uint16_t to)
{
    uint16_t* const counts = Counts();
    uint16_t* const values = Values();
    counts[to] = counts[from];
    values[to] = values[from];
    counts[from] = 0;
    values[from] = 0;
}

// Halves every count, drops the symbols that were seen only once since the
// last rescale, and moves the most frequent symbol to the last index.
void DeferredModel::Rescale()
{
    uint16_t* const counts = Counts();
    uint16_t* const values = Values();
    counts[0] >>= 1;
    total = counts[0];
    uint16_t largest = 0;
    uint16_t largestCount = 0;
    for (uint16_t i = 1; i <= top; ++i) {
        while (counts[i] < 2 && i < top) {
            MoveSymbol(top, i);
            --top;
        }
        if (counts[i] < 2) {
            counts[i] = 0;
            --top;
            break;
        }
        counts[i] >>= 1;
        total = static_cast<uint16_t>(total + counts[i]);
        if (counts[i] > largestCount) {
            largestCount = counts[i];
            largest = i;
        }
    }
    if (largest != 0 && top != 0 && largest != top) {
        std::swap(counts[largest], counts[top]);
        std::swap(values[largest], values[top]);
    }
    if (top != maxSymbols && counts[0] == 0) {
        counts[0] = 1;
        ++total;
    }
}

// The end of the table after mark; inside, also every start a window may
// read past it, so that none is read unset.
void DeferredModel::EndTable()
{
    uint16_t* const end = Table() + mark + 1;
    if (!Inside()) {
        *end = kTableEnd;
        return;
    }
    uint16_t* const windowEnd = std::max(end + kWindow, Table() + kWholeTable + 1);
    std::fill(end, std::min(windowEnd, inside + kInsideStoreWords), kTableEnd);
}

void DeferredModel::Rebuild()
{
    uint16_t* const counts = Counts();
    uint16_t* const table = Table();
    const uint32_t scale = 0x20000u / total;
    // The last index is read once: stores to the table might change it as
    // far as the compiler knows.
    const uint16_t last = top;
    mark = last;
    // The running start stays in a register: read back from the table, each
    // start waited on the store of the one before.
    uint32_t start = kTableBase;
    table[0] = kTableBase;
    uint16_t index = 0;
    if (SearchesSlices()) {
        // A slice starts at the last index whose start lies at or below the
        // slice's first point. Each start notes its index at the first slice
        // whose point reaches it, the later index of one slice overwriting
        // the earlier, and the slices take the largest index noted up to
        // them. Made beside the starts, in stores that wait on nothing: no
        // step depends on a comparison's outcome, which a search would jump
        // on, nor on a count read back from memory.
        constexpr uint32_t kSliceWidth = 1u << (kTableBits - kSliceBits);
        uint16_t reached[kSlices + 1] = {};
        for (; index < last; ++index) {
            start += (scale * counts[index]) >> 3;
            table[index + 1] = static_cast<uint16_t>(start);
            reached[(start - kTableBase + kSliceWidth - 1) / kSliceWidth] = static_cast<uint16_t>(index + 1);
        }
        uint16_t* const slices = SliceStart();
        uint16_t largest = 0;
        for (uint32_t slice = 0; slice < kSlices; ++slice) {
            largest = std::max(largest, reached[slice]);
            slices[slice] = largest;
        }
    }
    for (; index <= last; ++index) {
        start += (scale * counts[index]) >> 3;
        table[index + 1] = static_cast<uint16_t>(start);
    }
    EndTable();
    if (2 * interval <= intervalLimit) {
        interval = static_cast<uint16_t>(interval * 2);
        threshold = static_cast<uint16_t>(total + interval);
    } else {
        threshold = static_cast<uint16_t>(total + intervalLimit);
    }
}

} // namespace sinew
