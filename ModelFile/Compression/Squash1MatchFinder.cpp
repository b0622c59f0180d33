#include "ModelFile/Compression/Squash1MatchFinder.h"

#include "ModelFile/Compression/Squash1Parameters.h"

#include <algorithm>
#include <cstring>

namespace sinew {

namespace {

constexpr uint32_t kHashBits = 16;
constexpr size_t kHashSize = size_t { 1 } << kHashBits;
// The chain ring covers the whole window, so a chain link is never stale
// within reach.
constexpr size_t kChainSize = size_t { 1 } << 18;
static_assert(kChainSize > Squash1Parameters::kMaxWindow);
// How many earlier positions a search visits: more finds longer matches at
// the cost of speed.
constexpr int kChainDepth = 48;
// Once a match is this long, only a quarter of the chain is searched for a
// longer one; one this long is taken without looking further.
constexpr uint32_t kGoodLength = 16;
constexpr uint32_t kNiceLength = 128;

// How many leading bytes of the two runs agree, up to limit; compares eight
// bytes at a time while both runs have them.
size_t CommonLength(const uint8_t* a, const uint8_t* b, size_t limit)
{
    size_t length = 0;
    for (; length + 8 <= limit; length += 8) {
        uint64_t wordA;
        uint64_t wordB;
        std::memcpy(&wordA, a + length, 8);
        std::memcpy(&wordB, b + length, 8);
        if (wordA != wordB)
            return length + static_cast<size_t>(__builtin_ctzll(wordA ^ wordB)) / 8;
    }
    while (length < limit && a[length] == b[length])
        ++length;
    return length;
}

} // namespace

size_t Squash1MatchFinder::MemoryBytes()
{
    return (kHashSize + kChainSize) * sizeof(int32_t);
}

Squash1MatchFinder::Squash1MatchFinder(void* memory)
    : head(static_cast<int32_t*>(memory))
    , previous(static_cast<int32_t*>(memory) + kHashSize)
{
}

void Squash1MatchFinder::Reset(const uint8_t* chunk, size_t chunkSize)
{
    data = chunk;
    size = chunkSize;
    std::fill(head, head + kHashSize, -1);
}

uint32_t Squash1MatchFinder::Hash(size_t position) const
{
    const uint32_t prefix = data[position] | (data[position + 1] << 8) | (data[position + 2] << 16);
    return (prefix * 2654435761u) >> (32 - kHashBits);
}

void Squash1MatchFinder::Insert(size_t position)
{
    if (position + kMinLength > size)
        return;
    const uint32_t hash = Hash(position);
    previous[position & (kChainSize - 1)] = head[hash];
    head[hash] = static_cast<int32_t>(position);
}

Squash1Match Squash1MatchFinder::Find(size_t position) const
{
    Squash1Match best = { 0, 0 };
    if (position + kMinLength > size)
        return best;
    const size_t longest = std::min<size_t>(kMaxLength, size - position);
    const uint8_t* here = data + position;
    int32_t candidate = head[Hash(position)];
    int depthLeft = kChainDepth;
    for (; depthLeft > 0 && candidate >= 0; --depthLeft) {
        const size_t distance = position - static_cast<size_t>(candidate);
        if (distance > Squash1Parameters::kMaxWindow)
            break;
        const uint8_t* there = data + candidate;
        if (best.length == 0 || there[best.length] == here[best.length]) {
            const size_t length = CommonLength(there, here, longest);
            if (length > best.length && length >= kMinLength) {
                best = { static_cast<uint32_t>(length), static_cast<uint32_t>(distance) };
                if (length >= kNiceLength || length == longest)
                    break;
                if (length >= kGoodLength)
                    depthLeft = std::min(depthLeft, kChainDepth / 4);
            }
        }
        candidate = previous[static_cast<size_t>(candidate) & (kChainSize - 1)];
    }
    return best;
}

} // namespace sinew
