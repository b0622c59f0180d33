// A sub-allocator over one buffer that its owner supplies.
//
// Blocks tile the buffer without gaps. Each block carries its size and a used
// bit in a 32-bit header and the same word in a 32-bit footer, so that a
// freed block merges with both neighbours at once. Free blocks sit on
// circular doubly-linked lists whose two pointer-sized links live inside the
// block, which is why no block is ever smaller than the tags plus two
// pointers. The lists are size classes: one per 16 bytes of block size below
// 1 KiB, and one for every larger block. Allocation is first fit within the
// request's own class, else the head of the next class that holds a block
// (any of its blocks fits), else first fit among the large blocks; so a pool
// full of small holes is never walked hole by hole. A split keeps the low
// part free and hands out the high part. A used block can also grow into a
// free neighbour (Expand), so a growing text is rarely copied.
//
// The heap never allocates and never frees its buffer. It answers null when
// no block fits and refuses (with a console line) to free what it does not
// own or what is already free. Main thread only.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

#include <cstdint>
#include <cstring>

class Heap : public Uncopyable
{
public:
    // A used block's text is printed by Dump in this mode.
    static constexpr int TextMode = 2;
    // A 32-bit header and a 32-bit footer around every block.
    static constexpr int TagBytes = 8;

    explicit Heap(const char* name);
    Heap(void* memory, int size, int alignment, const char* name, int mode);

    void Init(void* memory, int size, int alignment);

    // At least max(n, two pointers) bytes aligned to the heap's alignment, or
    // null when no free block is big enough.
    void* Alloc(int n);
    void Free(void* p);
    // Makes p's block hold at least n bytes by taking in a free neighbour,
    // keeping its contents: the same pointer when the block above has the
    // room, else a lower one with the contents moved there. Null, with p
    // left as it was, when neither neighbour has the room.
    void* Expand(void* p, int n);

    void GetStats(int& count, int& totalFree, int& biggestFree, int& minBiggest) const;
    void PrintStats() const;
    void Dump() const;
    // The same with the free list and the block list each cut after
    // maxEntries, and a line telling how many were left out: a full pool
    // holds tens of thousands of blocks.
    void Dump(int maxEntries) const;

    // Walks the free list and the blocks; prints and answers false at the
    // first inconsistency.
    bool Verify() const;

    // Whether p lies in the block area; a foreign pointer dumps the heap.
    bool Contains(const void* p) const;
    // The same test without the dump, for owners that expect foreign pointers.
    bool Owns(const void* p) const
    {
        const unsigned char* at = static_cast<const unsigned char*>(p);
        return start != nullptr && at >= start && at <= End();
    }

    // The bytes p's block holds for its caller; p must be a used block of
    // this heap.
    int UsableSize(const void* p) const
    {
        uint32_t header;
        std::memcpy(&header, static_cast<const unsigned char*>(p) - 4, sizeof header);
        return static_cast<int>(header >> 1) - TagBytes;
    }

    // Bytes of the block area.
    int Size() const { return size; }

private:
    using Block = unsigned char*;

    static constexpr int ClassBytes = 16;
    static constexpr int SmallClasses = 64;
    // The small classes, then the one of all larger blocks.
    static constexpr int ClassCount = SmallClasses + 1;

    static int ClassOf(int blockSize);
    // The block size that serves a request of n bytes.
    int NeedFor(int n) const;
    // p's block when p is a used block of this heap, else null.
    Block UsedBlock(void* p) const;
    Block End() const { return start + size; }
    Block FirstFit(int sizeClass, int need) const;
    template <typename Visit> void ForEachFree(Visit visit) const;
    static void PrintLeftOut(int count, const char* what);
    Block TakeFrom(Block b, int need);
    void Shrink(Block b, int newSize);
    void Unlink(Block b);
    void PushFront(Block b);

    int mode = 0;
    Block start = nullptr;
    int size = 0;
    Block freeLists[ClassCount] = {};
    // Bit c set while small class c holds a free block.
    uint64_t smallClassesInUse = 0;
    int alignment = 4;
    int minBiggest = 0;
    const char* name;
};
