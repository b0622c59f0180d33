// The entropy coders of the model library's formats, written for the tests
// straight from their description and with none of the library's code: the
// range decoder with its deferred model (Squash1, Ripple's range variant)
// and the bit arithmetic decoder with its bucketed model (Squash0, Ripple's
// other variant). The fixed-stream tests decode their streams with these as
// well as with the library, so that a change made alike to an encoder and
// its decoder still shows.
//
// The models leave out their rescales, which the short fixed streams never
// reach (a test fails if one would). A decode answers a known symbol's value
// or, on an escape, a new value, which the model learns: decoded uniformly
// over the alphabet given, or whatever newValue() gives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference {

using Bytes = std::vector<uint8_t>;

// The range decoder: 32-bit low and range, bytes shifted in below 2^23, seven
// bits taken from the first byte. Bytes past the stream read as zero.
struct RangeDecoder
{
    const Bytes& bytes;
    size_t next;
    uint32_t low, range, help = 0, carry;

    RangeDecoder(const Bytes& stream, size_t start)
        : bytes(stream)
        , next(start + 1)
        , low(stream[start] >> 1)
        , range(128)
        , carry(stream[start] & 1)
    {
    }
    void Normalise()
    {
        while (range <= 0x800000) {
            const uint32_t byte = next < bytes.size() ? bytes[next] : 0;
            ++next;
            range <<= 8;
            low = (low << 8) | (carry << 7) | (byte >> 1);
            carry = byte & 1;
        }
    }
    uint32_t Frequency(uint32_t total)
    {
        Normalise();
        help = range / total;
        return std::min(low / help, total - 1);
    }
    uint32_t FrequencyShift(uint32_t shift, uint32_t limit)
    {
        Normalise();
        help = range >> shift;
        return std::min(low / help, limit - 1);
    }
    void Update(uint32_t cumulative, uint32_t frequency, uint32_t total)
    {
        low -= help * cumulative;
        range = cumulative + frequency < total ? help * frequency : range - help * cumulative;
    }
    uint32_t Uniform(uint32_t n, uint32_t shift = 0)
    {
        Normalise();
        help = shift ? range >> shift : range / n;
        const uint32_t v = std::min(low / help, n - 1);
        low -= help * v;
        range = v + 1 < n ? help : range - help * v;
        return v;
    }
};

struct DeferredModel
{
    uint32_t total = 4, threshold = 8, interval = 4, intervalLimit, rescaleLimit, top = 0, mark = 0, maxSymbols;
    std::vector<uint32_t> counts, values, table;

    DeferredModel(int32_t alphabetMaximum, uint32_t maxSymbolCount)
        : maxSymbols(maxSymbolCount)
        , counts(maxSymbolCount + 1)
        , values(maxSymbolCount + 1)
        , table(maxSymbolCount + 2)
    {
        counts[0] = 4;
        table[0] = 0x8000;
        table[1] = 0xC000;
        rescaleLimit = uint32_t(std::clamp(32 * alphabetMaximum, 256, 15160));
        intervalLimit
            = 2 * alphabetMaximum < 128 ? 128u : std::min(uint32_t(2 * alphabetMaximum), rescaleLimit / 2 - 32);
    }
    void Rebuild()
    {
        EXPECT_LT(threshold, rescaleLimit) << "a rescale the reference decoder does not make";
        const uint32_t scale = 0x20000 / total;
        for (uint32_t i = 0; i <= top; ++i)
            table[i + 1] = table[i] + ((scale * counts[i]) >> 3);
        table[top + 1] = 0xC000;
        mark = top;
        if (2 * interval <= intervalLimit) {
            interval *= 2;
            threshold = total + interval;
        } else {
            threshold = total + intervalLimit;
        }
    }
    template <typename NewValue> uint32_t DecodeWith(RangeDecoder& decoder, NewValue newValue)
    {
        if (total >= threshold)
            Rebuild();
        const uint32_t x = decoder.FrequencyShift(14, 0x4000) + 0x8000;
        uint32_t c = 0;
        while (!(table[c] <= x && x < table[c + 1]))
            ++c;
        decoder.Update(table[c] - 0x8000, table[c + 1] - table[c], 0x4000);
        ++counts[c];
        ++total;
        if (c > 0)
            return values[c];
        if (top == mark || decoder.Uniform(2, 1) == 0) {
            ++top;
            counts[top] += 2;
            total += 2;
            if (top == maxSymbols) {
                total -= counts[0];
                counts[0] = 0;
            }
            values[top] = newValue();
            return values[top];
        }
        const uint32_t k = decoder.Uniform(top - mark) + mark + 1;
        counts[k] += 2;
        total += 2;
        return values[k];
    }
    uint32_t Decode(RangeDecoder& decoder, uint32_t escapeAlphabet)
    {
        return DecodeWith(decoder, [&] { return decoder.Uniform(escapeAlphabet); });
    }
};

// The bit arithmetic decoder over 32-bit words taken least significant bit
// first; words past the stream read as zero.
struct BitDecoder
{
    const Bytes& bytes;
    size_t bit;
    uint32_t low = 0, high = 0x7FFFFFFF, code = 0;

    BitDecoder(const Bytes& stream, size_t start)
        : bytes(stream)
        , bit(start * 8)
    {
        code = Bits(31);
    }
    uint32_t Bits(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit) {
            const size_t byte = bit / 8;
            value = (value << 1) | (byte < bytes.size() ? (bytes[byte] >> (bit % 8)) & 1 : 0);
        }
        return value;
    }
    static bool Same(uint32_t a, uint32_t b, uint32_t mask) { return (a & mask) == (b & mask); }
    void Shift(int count)
    {
        const uint32_t ones = (1u << count) - 1;
        low = (low << count) & 0x7FFFFFFF;
        high = ((high << count) | ones) & 0x7FFFFFFF;
        code = ((code << count) | Bits(count)) & 0x7FFFFFFF;
    }
    uint32_t Target(uint32_t total)
    {
        return uint32_t(((uint64_t(code) - low + 1) * total - 1) / (uint64_t(high) - low + 1));
    }
    void Narrow(uint32_t cumulative, uint32_t frequency, uint32_t total)
    {
        const uint64_t r = uint64_t(high) - low + 1;
        high = uint32_t(low + r * (cumulative + frequency) / total - 1);
        low = uint32_t(low + r * cumulative / total);
        if (Same(low, high, 1u << 30)) {
            while (Same(low, high, 0x7F800000))
                Shift(8);
            if (Same(low, high, 0x78000000))
                Shift(4);
            while (Same(low, high, 1u << 30))
                Shift(1);
        }
        while ((low & (1u << 29)) && !(high & (1u << 29))) {
            low = ((low & 0x1FFFFFFF) << 1) & 0x7FFFFFFF;
            high = ((high << 1) | 0x40000001) & 0x7FFFFFFF;
            code = (((code ^ 0x20000000) << 1) | Bits(1)) & 0x7FFFFFFF;
        }
    }
    uint32_t Uniform(uint32_t n)
    {
        const uint32_t t = Target(n);
        Narrow(t, 1, n);
        return t;
    }
};

// The bucketed model by plain sums over its counts (the buckets only speed
// the search up).
struct BucketedModel
{
    uint32_t total = 3, symbolCount = 0, maxSymbols;
    std::vector<uint32_t> counts, values;

    explicit BucketedModel(uint32_t maxSymbolCount)
        : maxSymbols(maxSymbolCount)
        , counts(maxSymbolCount + 1)
        , values(maxSymbolCount + 1)
    {
        counts[0] = 3;
    }
    template <typename NewValue> uint32_t DecodeWith(BitDecoder& decoder, NewValue newValue)
    {
        EXPECT_LT(total, 0x4000u) << "a rescale the reference decoder does not make";
        const uint32_t t = decoder.Target(total);
        uint32_t i = 0, cumulative = 0;
        while (cumulative + counts[i] <= t)
            cumulative += counts[i++];
        decoder.Narrow(cumulative, counts[i], total);
        ++counts[i];
        ++total;
        if (i > 0)
            return values[i];
        const uint32_t k = ++symbolCount;
        counts[k] += 2;
        total += 2;
        if (k == maxSymbols) {
            total -= counts[0];
            counts[0] = 0;
        }
        values[k] = newValue();
        return values[k];
    }
    uint32_t Decode(BitDecoder& decoder, uint32_t escapeAlphabet)
    {
        return DecodeWith(decoder, [&] { return decoder.Uniform(escapeAlphabet); });
    }
};

} // namespace reference
