// Adaptive frequency model for the range coder that codes from a cumulative
// table rebuilt only at growing intervals of its total.
//
// Index 0 is the escape; indexes 1..Top() are the symbols in the order the
// model learned them. A symbol learned since the last rebuild has no place in
// the table yet and is reached through the escape, a flag and its position
// above Mark(). Every count, threshold and rounding here is part of the
// stream format: an encoder and a decoder stay in step only while both run
// exactly this arithmetic.
//
// A model of up to kMaxSymbols symbols keeps its counts, values and table
// inside itself; a larger one (the texture codec's magnitudes) keeps them in
// OutsideWords() uint16 words the caller provides. The model points into
// itself, so it is never copied.
//
// DeferredModelDecode fails (returns -1) on a stream that asks the model to learn more
// symbols than it may hold, or a new symbol from an empty alphabet: both can
// only come from corrupt data, and neither ever writes past the model.
#pragma once

#include "ModelFile/Compression/RangeDecoder.h"

#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

namespace sinew {

class DeferredModel
{
public:
    static constexpr uint16_t kMaxSymbols = 256;
    static constexpr uint32_t kTableBits = 14;

    // Words of memory beyond the model itself that a model of maxSymbols
    // symbols needs: none up to kMaxSymbols.
    static constexpr size_t OutsideWords(uint32_t maxSymbols)
    {
        return maxSymbols <= kMaxSymbols ? 0 : StoreWords(maxSymbols);
    }

    DeferredModel() = default;
    DeferredModel(const DeferredModel&) = delete;
    DeferredModel& operator=(const DeferredModel&) = delete;

    // alphabetMaximum is the largest symbol value the model is meant for; a
    // model for an empty alphabet passes -1. A maxSymbols above kMaxSymbols
    // needs outside memory of OutsideWords(maxSymbols) words.
    void DeferredModelInit(int32_t alphabetMaximum, uint16_t maxSymbols, uint16_t* outside = nullptr);

    // The value of the next symbol; a new symbol's value is decoded uniformly
    // over [0, escapeAlphabet). -1 for corrupt data. A decoder spends its
    // time here, so the common way through, a symbol already in the table,
    // is inline and the rest is not.
    __attribute__((always_inline)) int32_t DeferredModelDecode(RangeDecoder& decoder, uint32_t escapeAlphabet)
    {
        const int32_t known = DecodeKnown(decoder);
        return known != kEscape ? known : DecodeNew(decoder, escapeAlphabet);
    }
    // The same, but a new symbol answers kEscape: the caller then finds its
    // value by its own means and hands it to LearnSymbol.
    static constexpr int32_t kEscape = -2;
    __attribute__((always_inline)) int32_t DecodeKnown(RangeDecoder& decoder)
    {
        PrepareSymbol();
        uint16_t index;
        if (!decoder.RangeDecodeWithinShift(kTableBits)) [[unlikely]]
            index = DecodeAt(decoder, Beyond());
        else if (SearchesProducts())
            index = DecodeAt(decoder, Found::At(Table(), ProductIndex(decoder)));
        else
            index = DecodeAt(decoder, FindIndex(decoder.RangeDecodeTarget()));
        CountCoded(index);
        return index > 0 ? Values()[index] : DecodeEscaped(decoder);
    }

    // The steps an encoder takes in the decoder's order. PrepareSymbol
    // returns true when it rescaled, which renumbers the symbols. It runs
    // before every symbol and seldom has anything to do, so that test is
    // inline.
    bool PrepareSymbol() { return total >= threshold && Refresh(); }
    uint32_t TableStart(uint16_t index) const { return Table()[index] - kTableBase; }
    uint32_t TableWidth(uint16_t index) const { return Table()[index + 1] - Table()[index]; }
    void CountCoded(uint16_t index)
    {
        ++Counts()[index];
        ++total;
    }
    bool LearnSymbol(uint16_t value);
    void Reinforce(uint16_t index);
    // For an encoder that only estimates, never for one that codes (the
    // decoder would fall out of step): adds amount to the count of index, or
    // learns value with amount as its count when index is 0; a symbol whose
    // count falls to 0 is forgotten, the last symbol taking its index. The
    // escape's count grows by 1 with each symbol learnt and shrinks by 1 with
    // each forgotten. Returns the symbol's index afterwards, 0 when it is
    // forgotten or could not be learnt.
    uint16_t AdjustCount(uint16_t index, uint16_t value, int32_t amount);

    uint16_t Top() const { return top; }
    uint16_t Mark() const { return mark; }
    uint16_t Total() const { return total; }
    uint16_t Count(uint16_t index) const { return Counts()[index]; }
    uint16_t Value(uint16_t index) const { return Values()[index]; }
    uint16_t RescaleLimit() const { return rescaleLimit; }
    uint16_t IntervalLimit() const { return intervalLimit; }

private:
    static constexpr uint16_t kTableBase = 0x8000;
    static constexpr uint16_t kTableEnd = 0xC000;
    // The search for a target starts from the index that covers the start of
    // its 1/64 slice of the table.
    static constexpr uint32_t kSliceBits = 6;
    static constexpr uint32_t kSlices = 1u << kSliceBits;
    static constexpr size_t kInsideStoreWords = 3 * (kMaxSymbols + 1) + 1;
    // A table kept inside is searched from its slice's start kWindow starts
    // at a time; one of fewer than kWholeTable symbols is searched whole,
    // without slices.
    static constexpr uint32_t kWindow = 8;
    static constexpr uint32_t kWholeTable = 64;
    // A table of so few symbols is searched with a product per start, which
    // needs no division.
    static constexpr uint32_t kProductStarts = 4;

    // Counts, values and table back to back, for indexes 0 to maxSymbols.
    static constexpr size_t StoreWords(uint32_t maxSymbols) { return 3 * (size_t(maxSymbols) + 1) + 1; }
    uint16_t* Counts() const { return store; }
    uint16_t* Values() const { return store + maxSymbols + 1; }
    uint16_t* Table() const { return store + 2 * (maxSymbols + 1u); }
    bool Inside() const { return store == inside; }
    uint16_t* SliceStart() { return inside + kInsideStoreWords; }
    const uint16_t* SliceStart() const { return inside + kInsideStoreWords; }
    bool SearchesSlices() const { return !Inside() || mark >= kWholeTable; }

    // An index and where its start lies in the table (its end follows).
    struct Found
    {
        uint16_t index;
        const uint16_t* start;

        static Found At(const uint16_t* table, uint16_t index) { return { index, table + index }; }
    };
    bool SearchesProducts() const { return mark <= kProductStarts && Inside(); }
    __attribute__((always_inline)) static uint16_t DecodeAt(RangeDecoder& decoder, Found found)
    {
        decoder.RangeDecodeBetween(found.start[0], found.start[1], kTableBase, 1u << kTableBits);
        return found.index;
    }
    // A target cut to the table's last value reaches every start but the
    // table's end. Out of line, and not handed the decoder: a decoder
    // whose address left the decoding loop would be kept in memory there.
    __attribute__((noinline)) Found Beyond() const
    {
        return SearchesProducts() ? Found::At(Table(), mark) : FindIndex((1u << kTableBits) - 1);
    }
    // The last index whose start is at or below the target: indexes with an
    // empty interval share their start with the next one and are passed over.
    __attribute__((always_inline)) Found FindIndex(uint32_t target) const
    {
        const uint32_t point = target + kTableBase;
        if (!SearchesSlices())
            return Found::At(Table(), WholeIndex(point));
        const uint32_t from = SliceStart()[target >> (kTableBits - kSliceBits)];
        return Inside() ? WindowIndex(from, point) : Found::At(Table(), StepIndex(from, point));
    }
    // Starts are compared kWindow at a time, as 16-bit signed numbers
    // (every start and point lies in [kTableBase, kTableEnd], so their order
    // is kept): the index is the last before the first start above the
    // point. The table's end lies above every point, so starts after it,
    // which a search may take in (past the table, up to the slices), never
    // count.
    __m128i StartsAbove(uint32_t from, __m128i points) const { return StartsAbove(Table() + from, points); }
    static __m128i StartsAbove(const uint16_t* window, __m128i points)
    {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 1));
        return _mm_cmpgt_epi16(starts, points);
    }
    // A target mostly lies within a few starts of its slice's, so a search
    // from there takes one window.
    __attribute__((always_inline)) Found WindowIndex(uint32_t from, uint32_t point) const
    {
        const __m128i points = _mm_set1_epi16(static_cast<int16_t>(point));
        const uint16_t* const table = Table();
        for (const uint16_t* window = table + from;; window += kWindow) {
            // Two bits a start, so the bits below the first start above count
            // the bytes from the window's first start to the symbol's: its
            // start is read without waiting for the index.
            const uint32_t above = static_cast<uint32_t>(_mm_movemask_epi8(StartsAbove(window, points)));
            if (above != 0) {
                const uint16_t* const start = reinterpret_cast<const uint16_t*>(
                    reinterpret_cast<const uint8_t*>(window) + static_cast<uint32_t>(__builtin_ctz(above)));
                return { static_cast<uint16_t>(start - table), start };
            }
        }
    }
    // A small table, whose end lies within its first kWholeTable starts, is
    // compared whole: more work than a slice's window, but none of it waits
    // for a slice's start.
    __attribute__((always_inline)) uint16_t WholeIndex(uint32_t point) const
    {
        const __m128i points = _mm_set1_epi16(static_cast<int16_t>(point));
        uint64_t above = 0;
        for (uint32_t from = 0; from < kWholeTable; from += 2 * kWindow) {
            // A bit a start.
            const __m128i pair = _mm_packs_epi16(StartsAbove(from, points), StartsAbove(from + kWindow, points));
            above |= uint64_t { static_cast<uint16_t>(_mm_movemask_epi8(pair)) } << from;
        }
        return static_cast<uint16_t>(__builtin_ctzll(above));
    }
    // The number of starts a target within the table reaches is the index:
    // starts past the table's end are its end, which it never reaches.
    uint16_t ProductIndex(const RangeDecoder& decoder) const
    {
        const uint16_t* const table = Table();
        uint32_t reached = 0;
        for (uint32_t i = 1; i <= kProductStarts; ++i)
            reached += decoder.RangeDecodeReaches(table[i] - kTableBase) ? 1 : 0;
        return static_cast<uint16_t>(reached);
    }
    // One start at a time, for a table kept outside (which has no room to
    // read a window past its end).
    uint16_t StepIndex(uint32_t from, uint32_t point) const
    {
        const uint16_t* const table = Table();
        uint32_t index = from;
        while (table[index + 1] <= point)
            ++index;
        return static_cast<uint16_t>(index);
    }
    // After the escape: a symbol learnt since the last rebuild, or kEscape.
    // Inline like the rest of the decoding, so that the decoder is never
    // handed out of its caller's view.
    int32_t DecodeEscaped(RangeDecoder& decoder)
    {
        if (top == mark || decoder.RangeDecodeUniformShift(1, 2) == 0)
            return kEscape;
        const uint16_t learned = static_cast<uint16_t>(decoder.RangeDecodeUniform(top - mark) + mark + 1);
        Reinforce(learned);
        return Values()[learned];
    }
    // After kEscape: the new symbol's value, learnt.
    int32_t DecodeNew(RangeDecoder& decoder, uint32_t escapeAlphabet)
    {
        if (escapeAlphabet == 0)
            return -1;
        const uint16_t value = static_cast<uint16_t>(decoder.RangeDecodeUniform(escapeAlphabet));
        return LearnSymbol(value) ? value : -1;
    }
    bool Refresh();
    void Rescale();
    void Rebuild();
    void EndTable();
    void MoveSymbol(uint16_t from, uint16_t to);

    uint16_t total;
    uint16_t threshold;
    uint16_t interval;
    uint16_t intervalLimit;
    uint16_t rescaleLimit;
    uint16_t top;
    uint16_t mark;
    uint16_t maxSymbols;
    uint16_t* store;
    // The store of a model kept inside, then the slice starts: one array, so
    // that a window read past the table's end stays inside it.
    uint16_t inside[kInsideStoreWords + kSlices];
};

// Ripple streams store the scratch size their decoder needs, which counts
// whole models: a model that grew would refuse every stored texture.
static_assert(sizeof(DeferredModel) == 1696, "the size of a model is part of the Ripple format");

} // namespace sinew
