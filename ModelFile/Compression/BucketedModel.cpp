/*
 * Codes symbols by adaptive counts: a target is located by its bucket in bound, then by a scan of
 * counts from that bucket's start. A change to a count must also reach bound, whose last entry is
 * the total. For each symbol the order is PrepareSymbol, the interval from the current counts,
 * CountCoded, then LearnSymbol after an escape; encoder and decoder stay in step only if both keep
 * it.
 */
#include "ModelFile/Compression/BucketedModel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sinew {

void BucketedModel::BucketedModelInit(uint16_t* memory, uint16_t maxSymbolCount)
{
    maxSymbols = maxSymbolCount;
    counts = memory;
    values = memory + maxSymbols + 1;
    std::memset(memory, 0, MemoryWords(maxSymbols) * sizeof(uint16_t));
    std::memset(bound, 0, sizeof(bound));
    symbolCount = 0;
    SetUpBuckets(maxSymbols + 1u);
    counts[0] = 3;
    AddToBounds(0, 3);
}

// Picks the bucket size that leaves the last bucket (which takes every index
// past the first fifteen buckets) the fewest indexes; fewer than six indexes
// need no buckets at all.
void BucketedModel::SetUpBuckets(uint32_t indexCount)
{
    const int32_t n = static_cast<int32_t>(indexCount);
    if (n < 6) {
        // With bucketLimit 0 BucketOf puts every index in the last bucket, and bucketSize 0 makes
        // the scans start at index 0.
        bucketSize = 0;
        shift = 15;
        bucketLimit = 0;
        return;
    }
    // For 257 indexes size 16 leaves 17 in the last bucket, against 137 for size 8, while size 32
    // counts as 32; so shift becomes 4 and bucketLimit 240. On a tie the smaller size stays.
    int best = 0;
    int32_t bestOverflow = INT32_MAX;
    for (int s = 0; s <= 15; ++s) {
        const int32_t size = 1 << s;
        const int32_t buckets = std::min((n + size - 1) / size, kBuckets);
        const int32_t overflow = std::max(n - size * (buckets - 1), size);
        if (overflow < bestOverflow) {
            bestOverflow = overflow;
            best = s;
        }
        if (size > n)
            break;
    }
    shift = static_cast<uint16_t>(best);
    bucketSize = static_cast<uint16_t>(1u << best);
    bucketLimit = static_cast<uint16_t>(15u << best);
}

void BucketedModel::AddToBounds(uint32_t index, int32_t amount)
{
    for (int b = BucketOf(index); b < kBuckets; ++b)
        bound[b] = static_cast<uint16_t>(bound[b] + amount);
}

uint32_t BucketedModel::Cumulative(uint16_t index) const
{
    const int bucket = BucketOf(index);
    uint32_t sum = bucket > 0 ? bound[bucket - 1] : 0;
    const uint32_t first = bucketSize == 0 ? 0 : static_cast<uint32_t>(bucket) << shift;
    for (uint32_t i = first; i < index; ++i)
        sum += counts[i];
    return sum;
}

// The target must be below Total(), or no bucket matches. Zero counts are passed over. With counts
// 4 and 2, targets 0 to 3 give index 0, and 4 and 5 give index 1.
uint16_t BucketedModel::FindIndex(uint32_t target) const
{
    const int bucket = static_cast<int>(std::upper_bound(bound, bound + kBuckets, target) - bound);
    uint32_t sum = bucket > 0 ? bound[bucket - 1] : 0;
    uint32_t index = bucketSize == 0 ? 0 : static_cast<uint32_t>(bucket) << shift;
    while (sum + counts[index] <= target)
        sum += counts[index++];
    return static_cast<uint16_t>(index);
}

bool BucketedModel::PrepareSymbol()
{
    if (Total() < kRescaleTotal)
        return false;
    Rescale();
    return true;
}

void BucketedModel::CountCoded(uint16_t index)
{
    ++counts[index];
    AddToBounds(index, 1);
}

bool BucketedModel::LearnSymbol(uint16_t value)
{
    if (symbolCount >= maxSymbols)
        return false;
    const uint16_t index = ++symbolCount;
    values[index] = value;
    counts[index] = static_cast<uint16_t>(counts[index] + 2);
    AddToBounds(index, 2);
    // A full model can take no new symbol, so the escape gives up its whole share of the total.
    if (index == maxSymbols) {
        AddToBounds(0, -counts[0]);
        counts[0] = 0;
    }
    return true;
}

int32_t BucketedModel::DecodeKnown(BitArithmeticDecoder& decoder)
{
    PrepareSymbol();
    const uint32_t total = Total();
    const uint16_t index = FindIndex(decoder.BitArithmeticDecodeTarget(total));
    decoder.BitArithmeticDecodeNarrow(Cumulative(index), counts[index], total);
    CountCoded(index);
    return index > 0 ? values[index] : kEscape;
}

int32_t BucketedModel::BucketedModelDecode(BitArithmeticDecoder& decoder, uint32_t escapeAlphabet)
{
    const int32_t known = DecodeKnown(decoder);
    if (known != kEscape)
        return known;
    if (escapeAlphabet == 0)
        return -1;
    const uint16_t value = static_cast<uint16_t>(decoder.BitArithmeticDecodeUniform(escapeAlphabet));
    return LearnSymbol(value) ? value : -1;
}

// Halves every count, drops the symbols seen only once since the last
// rescale, and moves the most frequent symbol to the start of the last
// partly filled bucket.
void BucketedModel::Rescale()
{
    // Sized for the symbols known before any are dropped, a choice both sides must share.
    SetUpBuckets(symbolCount + 1u);
    uint32_t sums[kBuckets] = {};
    counts[0] >>= 1;
    sums[BucketOf(0)] += counts[0];
    uint16_t largest = 0;
    uint16_t largestCount = 0;
    for (uint16_t i = 1; i <= symbolCount; ++i) {
        // The last symbol fills the gap and is tested in turn, as it may be rare too. A newly
        // learned symbol with count 2 is halved to 1 here and goes at the next rescale unless
        // coded in between.
        while (counts[i] < 2 && i < symbolCount) {
            counts[i] = counts[symbolCount];
            values[i] = values[symbolCount];
            counts[symbolCount] = 0;
            values[symbolCount] = 0;
            --symbolCount;
        }
        if (counts[i] < 2) {
            counts[i] = 0;
            --symbolCount;
            break;
        }
        counts[i] >>= 1;
        sums[BucketOf(i)] += counts[i];
        if (counts[i] > largestCount) {
            largestCount = counts[i];
            largest = i;
        }
    }
    if (largest != 0) {
        // A bucketSize of 0 comes with bucketLimit 0, so the division is not reached then. With 38
        // symbols in buckets of 4, front is 36, where FindIndex begins its scan of that bucket.
        uint16_t front
            = symbolCount < bucketLimit ? static_cast<uint16_t>(symbolCount / bucketSize * bucketSize) : bucketLimit;
        if (front == 0)
            front = 1;
        if (front != largest) {
            sums[BucketOf(largest)] += counts[front] - counts[largest];
            sums[BucketOf(front)] += counts[largest] - counts[front];
            std::swap(counts[front], counts[largest]);
            std::swap(values[front], values[largest]);
        }
    }
    // While there is room, the escape needs a count above 0 to be codable; halving or a full model
    // may have left it at 0.
    if (symbolCount < maxSymbols && counts[0] == 0) {
        counts[0] = 2;
        sums[BucketOf(0)] += 2;
    }
    uint32_t running = 0;
    for (int b = 0; b < kBuckets; ++b) {
        running += sums[b];
        bound[b] = static_cast<uint16_t>(running);
    }
}

} // namespace sinew
