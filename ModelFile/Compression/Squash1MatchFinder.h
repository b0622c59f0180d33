// Finds earlier occurrences of the bytes at a position of one chunk, through
// hash chains over three-byte prefixes, for the Squash1 compressor.
//
// Matches never reach before the chunk's start nor further back than the
// largest Squash1 window, and never read past the chunk's end. The finder
// works in memory its owner provides (MemoryBytes()) and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

struct Squash1Match
{
    uint32_t length;
    uint32_t distance;
};

class Squash1MatchFinder
{
public:
    static constexpr uint32_t kMinLength = 3;
    static constexpr uint32_t kMaxLength = 512;

    static size_t MemoryBytes();

    explicit Squash1MatchFinder(void* memory);

    // Starts a chunk: forgets every earlier position.
    void Reset(const uint8_t* data, size_t size);
    // Records the position so later searches can find it; positions are
    // inserted in increasing order, each once.
    void Insert(size_t position);
    // The longest match for the bytes at the position (the nearest of equal
    // length), length 0 when there is none of kMinLength bytes.
    Squash1Match Find(size_t position) const;

private:
    uint32_t Hash(size_t position) const;

    const uint8_t* data = nullptr;
    size_t size = 0;
    int32_t* head;
    int32_t* previous;
};

} // namespace sinew
