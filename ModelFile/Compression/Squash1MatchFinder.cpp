#include "ModelFile/Compression/Squash1MatchFinder.h"

#include "ModelFile/Compression/Squash1Parameters.h"

#include <algorithm>
#include <cstring>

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
// A match this long is taken without looking further.
constexpr uint32_t kGoodEnoughLength = 128;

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
    for (int depth = 0; depth < kChainDepth && candidate >= 0; ++depth) {
        const size_t distance = position - static_cast<size_t>(candidate);
        if (distance > Squash1Parameters::kMaxWindow)
            break;
        const uint8_t* there = data + candidate;
        if (best.length == 0 || there[best.length] == here[best.length]) {
            size_t length = 0;
            while (length < longest && there[length] == here[length])
                ++length;
            if (length > best.length && length >= kMinLength) {
                best = { static_cast<uint32_t>(length), static_cast<uint32_t>(distance) };
                if (length >= kGoodEnoughLength || length == longest)
                    break;
            }
        }
        candidate = previous[static_cast<size_t>(candidate) & (kChainSize - 1)];
    }
    return best;
}
