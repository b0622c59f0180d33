// Range decoder: the carry-less byte-oriented range coder with a 32-bit low
// and range, renormalised by whole bytes whenever the range drops to 2^23.
// Its 31-bit window lags the stream's byte boundaries by one bit: it starts
// with the upper 7 bits of the first byte.
//
// Every decode first renormalises, then narrows through RangeDecodeUpdate.
// All of it is inline, as the decoders spend their time here. A decoder is
// a small value that holds its own read position in the input: a decoding
// loop works on a copy of its own, which the compiler keeps in registers
// from one symbol to the next (the input's position too, which would
// otherwise go back to memory with every byte, and be read again after
// every byte the loop writes), and hands the state back when it stops. The
// decoder never fails by itself: a corrupt stream only yields wrong symbols,
// and a stream read past its padding shows up as Overrun(), which the
// callers check after each step.
#pragma once

#include "ModelFile/Compression/CodedInput.h"

#include <cstdint>

namespace sinew {

class RangeDecoder
{
public:
    // Reads from where the input stands; the input itself does not move.
    explicit RangeDecoder(const CodedInput& input)
        : input(input)
    {
        RangeDecoderStart();
    }

    // A target in [0, total) for a symbol whose interval is then passed to RangeDecodeUpdate.
    uint32_t RangeDecodeFrequency(uint32_t total)
    {
        Normalize();
        return Target(range / total, total);
    }
    // The same against a total of 2^shift, of which values below limit are used.
    uint32_t RangeDecodeFrequencyShift(uint32_t shift, uint32_t limit)
    {
        Normalize();
        return Target(range >> shift, limit);
    }
    // RangeDecodeFrequencyShift(shift, 2^shift) in two steps, for a caller
    // that wants the target only when it needs no cut: whether it does is
    // known before the division ends, and it seldom does (only in the last
    // sliver of the range that the division leaves over), so the division
    // is not kept waiting for the cut. Within: the target is then
    // RangeDecodeTarget, or asked start by start of RangeDecodeReaches.
    bool RangeDecodeWithinShift(uint32_t shift)
    {
        Normalize();
        help = range >> shift;
        return low < (help << shift);
    }
    uint32_t RangeDecodeTarget() const { return low / help; }
    // Whether low / help is at least cumulative; for cumulative up to
    // 2^shift the product cannot overflow.
    bool RangeDecodeReaches(uint32_t cumulative) const { return help * cumulative <= low; }
    // cumulative + frequency is at most total. The last symbol also takes
    // what the division left over, the rest of the range past help * total:
    // it is known before the symbol is, so the new range waits on one
    // product and one addition, and the choice, which falls one way or the
    // other at random, needs no jump.
    void RangeDecodeUpdate(uint32_t cumulative, uint32_t frequency, uint32_t total)
    {
        RangeDecodeBetween(cumulative, cumulative + frequency, 0, total);
    }
    // The same for an interval from start to end of a table whose values
    // count from base: the base is taken off low before the start is known.
    void RangeDecodeBetween(uint32_t start, uint32_t end, uint32_t base, uint32_t total)
    {
        const uint32_t rest = range - help * total;
        low = (low + help * base) - help * start;
        const uint32_t keepRest = 0u - static_cast<uint32_t>(end == base + total);
        range = help * (end - start) + (rest & keepRest);
    }

    // A value uniform over [0, n); n must be at least 1.
    uint32_t RangeDecodeUniform(uint32_t n)
    {
        const uint32_t value = RangeDecodeFrequency(n);
        RangeDecodeUpdate(value, 1, n);
        return value;
    }
    uint32_t RangeDecodeUniformShift(uint32_t shift, uint32_t n)
    {
        const uint32_t value = RangeDecodeFrequencyShift(shift, n);
        RangeDecodeUpdate(value, 1, n);
        return value;
    }

    bool Overrun() const { return input.Overrun(); }

private:
    // Takes seven bits of low from the first byte; its last bit waits in
    // the two bytes ahead.
    void RangeDecoderStart()
    {
        const uint8_t first = input.NextByte();
        low = first >> 1;
        ahead = (uint32_t { first } << 8) | input.NextByte();
    }
    static constexpr uint32_t kBottom = 1u << 23;

    // Before a symbol the range takes one byte or none, about as often one
    // as the other and at random: a jump on it would be guessed wrong at
    // every third symbol or so, and each wrong guess costs more than the
    // wait for a conditional move. So the byte is taken by conditional
    // moves (in assembly, as the compiler turns them back into a jump), and
    // only a second or third byte, which are rare, are jumped to.
    void Normalize()
    {
#if defined(__x86_64__)
        TakeByteIfDue();
#endif
        while (range <= kBottom) {
            range <<= 8;
            low = (low << 8) | ((ahead >> 1) & 0xFFu);
            ahead = (ahead << 8) | input.NextByte();
        }
    }
#if defined(__x86_64__)
    void TakeByteIfDue()
    {
        const uint32_t shiftedLow = (low << 8) | ((ahead >> 1) & 0xFFu);
        const uint32_t shiftedAhead = (ahead << 8) | input.PeekByte();
        const uint32_t shiftedRange = range << 8;
        size_t taken = 0;
        // The carry is set when the range is at most kBottom.
        asm("cmpl %[above], %[range]\n\t"
            "cmovb %[shiftedLow], %[low]\n\t"
            "cmovb %[shiftedAhead], %[ahead]\n\t"
            "cmovb %[shiftedRange], %[range]\n\t"
            "adcq $0, %[taken]"
            : [low] "+r"(low), [ahead] "+r"(ahead), [range] "+r"(range), [taken] "+r"(taken)
            : [shiftedLow] "r"(shiftedLow), [shiftedAhead] "r"(shiftedAhead), [shiftedRange] "r"(shiftedRange),
            [above] "i"(kBottom + 1)
            : "cc");
        input.Skip(taken);
    }
#endif
    uint32_t Target(uint32_t newHelp, uint32_t limit)
    {
        help = newHelp;
        const uint32_t target = low / help;
        return target < limit ? target : limit - 1;
    }

    CodedInput input;
    uint32_t low;
    uint32_t range = 128;
    // The last bit of the byte before and the next byte: low takes the
    // eight bits that straddle them.
    uint32_t ahead;
    uint32_t help = 1;
};

} // namespace sinew
