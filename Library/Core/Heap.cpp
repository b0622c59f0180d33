/*
 * Manages one caller-supplied buffer as a row of adjoining blocks, each with its size and used bit
 * in a header and an identical footer. Free blocks also form a circular doubly linked list through
 * their own payload, with freeList as its head. Alloc takes the first listed block that is large
 * enough and splits it when worthwhile; Free uses the tags to find both neighbours and merges with
 * those that are free, so two free blocks never adjoin. Verify checks these rules, and the dump
 * and statistics methods walk the same two structures.
 */
#include "Library/Core/Heap.h"

#include "Library/Core/Debug.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int TagBytes = 8; // a 32-bit header and a 32-bit footer
constexpr int LinkBytes = 2 * static_cast<int>(sizeof(void*));
// A free block must hold its tags and both free-list links.
constexpr int MinBlock = TagBytes + LinkBytes;

uintptr_t AlignUp(uintptr_t value, uintptr_t alignment)
{
    // Works only for a power-of-two alignment: AlignUp(28, 16) is 43 with its low four bits
    // cleared, 32.
    return (value + alignment - 1) & ~(alignment - 1);
}

uint32_t ReadWord(const unsigned char* at)
{
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void WriteWord(unsigned char* at, uint32_t word)
{
    std::memcpy(at, &word, sizeof word);
}

using Block = unsigned char*;

int BlockSize(const unsigned char* b)
{
    return static_cast<int>(ReadWord(b) >> 1);
}

bool IsUsed(const unsigned char* b)
{
    return (ReadWord(b) & 1) != 0;
}

void WriteTags(Block b, int blockSize, bool used)
{
    // The size sits above the used bit: a used block of 32 bytes has the word 65, a free one 64.
    const uint32_t word = static_cast<uint32_t>(blockSize) * 2 + (used ? 1 : 0);
    WriteWord(b, word);
    // The footer lets Free step back from a block to the start of the one before it.
    WriteWord(b + blockSize - 4, word);
}

// A merged block's old header would still read as a block; clearing it lets
// a second Free of the same pointer be recognised and refused.
void Forget(Block merged)
{
    WriteWord(merged, 0);
}

// The free-list links sit right after the header, where the caller's memory
// begins in a used block; they may be unaligned, hence memcpy.
Block NextFree(const unsigned char* b)
{
    Block next;
    std::memcpy(&next, b + 4, sizeof next);
    return next;
}

Block PreviousFree(const unsigned char* b)
{
    Block previous;
    std::memcpy(&previous, b + 4 + sizeof(Block), sizeof previous);
    return previous;
}

void SetNextFree(Block b, Block next)
{
    std::memcpy(b + 4, &next, sizeof next);
}

void SetPreviousFree(Block b, Block previous)
{
    std::memcpy(b + 4 + sizeof(Block), &previous, sizeof previous);
}

} // namespace

Heap::Heap(const char* name)
    : name(name)
{
}

Heap::Heap(void* memory, int size, int alignment, const char* name, int mode)
    : mode(mode)
    , size(size)
    , name(name)
{
    // Init replaces the size set above with the usable area, which is usually smaller than the
    // buffer.
    Init(memory, size, alignment);
}

void Heap::Init(void* memory, int bufferSize, int blockAlignment)
{
    Debug::Print("Create Heap %s: %p - %d\n", name, memory, bufferSize);
    // Free-list links are stored unaligned through memcpy, so any power of
    // two of at least 4 keeps the tags readable.
    alignment = std::max(blockAlignment, 4);
    if ((alignment & (alignment - 1)) != 0) {
        Debug::Print("Heap %s: alignment %d is not a power of two, using 4\n", name, blockAlignment);
        alignment = 4;
    }
    const uintptr_t base = reinterpret_cast<uintptr_t>(memory);
    // Blocks start 4 bytes before an aligned address, so that the payload behind the header is
    // aligned. With base 0x1000 and alignment 16, first is 0x100C and the first payload 0x1010.
    const uintptr_t first = AlignUp(base + 4, alignment) - 4;
    const intptr_t usable = static_cast<intptr_t>(base + bufferSize) - static_cast<intptr_t>(first);
    // Rounding down keeps the area a multiple of the alignment, as every block size must be. A
    // 1024-byte buffer in the example above has 1012 bytes left after first, giving an area of
    // 1008.
    const int area = usable > 0 ? static_cast<int>(usable & ~static_cast<intptr_t>(alignment - 1)) : 0;
    if (memory == nullptr || area < MinBlock) {
        // With no free list, Alloc returns null for every request.
        start = nullptr;
        size = 0;
        freeList = nullptr;
        return;
    }
    start = reinterpret_cast<Block>(first);
    size = area;
    WriteTags(start, size, false);
    freeList = nullptr;
    PushFront(start);
}

void* Heap::Alloc(int n)
{
    if (freeList == nullptr || n < 0 || n > size)
        return nullptr;
    // The payload must be able to hold both links once the block is freed, so small requests are
    // raised to LinkBytes. With 8-byte pointers and alignment 16, a request of 1 needs 16 + 8 =
    // 24, rounded to 32, and one of 30 needs 38, rounded to 48.
    const int need = static_cast<int>(AlignUp(std::max(n, LinkBytes) + TagBytes, alignment));
    Block b = freeList;
    do {
        if (BlockSize(b) >= need)
            return TakeFrom(b, need) + 4;
        // The list is circular, so coming back to freeList means that no block was large enough.
        b = NextFree(b);
    } while (b != freeList);
    return nullptr;
}

unsigned char* Heap::TakeFrom(Block b, int need)
{
    const int remainder = BlockSize(b) - need;
    // A rest this small is not split off; the caller gets the whole block, which then leaves the
    // free list.
    if (remainder <= MinBlock) {
        Unlink(b);
        WriteTags(b, BlockSize(b), true);
        return b;
    }
    // The used part is cut from the high end. The free rest keeps its address and links, so the
    // list needs no change: taking 32 from a block of 1008 leaves 976 free at b and returns b +
    // 976. Both sizes are multiples of the alignment, so the new payload is aligned too.
    WriteTags(b, remainder, false);
    Block used = b + remainder;
    WriteTags(used, need, true);
    return used;
}

void Heap::Free(void* p)
{
    if (p == nullptr)
        return;
    Block b = static_cast<Block>(p) - 4;
    // The range tests come before IsUsed, so that the header is read only when it lies within the
    // heap.
    if (!Owns(p) || b < start || b + MinBlock > End() || !IsUsed(b)) {
        Debug::Print("Heap %s: Free of %p ignored, not a used block of this heap\n", name, p);
        return;
    }
    const int freedSize = BlockSize(b);
    // b > start must be tested first, since the first block has no footer in front of it.
    if (b > start && !IsUsed(b - BlockSize(b - 4))) {
        Block previous = b - BlockSize(b - 4);
        // The previous block is already on the free list and only grows. Freeing 32 bytes behind a
        // free block of 64 gives one block of 96.
        WriteTags(previous, BlockSize(previous) + freedSize, false);
        Forget(b);
        b = previous;
    } else {
        WriteTags(b, freedSize, false);
        PushFront(b);
    }
    Block next = b + BlockSize(b);
    if (next < End() && !IsUsed(next)) {
        // The next block has its own place on the list and must leave it before it becomes part of
        // b.
        Unlink(next);
        WriteTags(b, BlockSize(b) + BlockSize(next), false);
        Forget(next);
    }
}

void Heap::GetStats(int& count, int& totalFree, int& biggestFree, int& minBiggestOut) const
{
    count = 0;
    totalFree = 0;
    biggestFree = 0;
    minBiggestOut = minBiggest;
    // count covers used blocks, found by stepping from header to header; the free figures come
    // from the list and include the 8 tag bytes of each block.
    for (Block b = start; b != nullptr && b < End(); b += BlockSize(b))
        count += IsUsed(b) ? 1 : 0;
    if (freeList == nullptr)
        return;
    Block b = freeList;
    do {
        totalFree += BlockSize(b);
        biggestFree = std::max(biggestFree, BlockSize(b));
        b = NextFree(b);
    } while (b != freeList);
}

void Heap::PrintStats() const
{
    int count, totalFree, biggestFree, minBiggestFree;
    GetStats(count, totalFree, biggestFree, minBiggestFree);
    Debug::Print("Heap Stats %s: Count: %d - Total: %d kb - Biggest: %d kb - MinBiggest: %d kb\n", name, count,
        totalFree / 1024, biggestFree / 1024, minBiggestFree / 1024);
}

void Heap::Dump() const
{
    Dump(std::numeric_limits<int>::max());
}

void Heap::Dump(int maxEntries) const
{
    PrintStats();
    Debug::Print("\nFreeList:\n");
    Debug::Print("==========\n");
    int listed = 0;
    if (freeList != nullptr) {
        Block b = freeList;
        do {
            // Counting goes on past maxEntries so that PrintLeftOut can tell how many were
            // skipped: 10 blocks with a limit of 4 report 6 more.
            if (++listed <= maxEntries) {
                Debug::Print("Free Block: %p-%p (%d) Next: %p Prev: %p\n", static_cast<void*>(b),
                    static_cast<void*>(b + BlockSize(b)), BlockSize(b), static_cast<void*>(NextFree(b)),
                    static_cast<void*>(PreviousFree(b)));
            }
            b = NextFree(b);
        } while (b != freeList);
    }
    PrintLeftOut(listed - maxEntries, "free blocks");
    Debug::Print("\nHeap:\n");
    Debug::Print("=====\n");
    int blocks = 0;
    for (Block b = start; b != nullptr && b < End(); b += BlockSize(b)) {
        if (++blocks > maxEntries)
            continue;
        Debug::Print("Block U(%d) | %p-%p (%d)\n", IsUsed(b) ? 1 : 0, static_cast<void*>(b),
            static_cast<void*>(b + BlockSize(b)), BlockSize(b));
        if (mode == TextMode && IsUsed(b)) {
            // A block need not hold a terminated text: print only its payload.
            const char* text = reinterpret_cast<const char*>(b + 4);
            Debug::Print("Text: %.*s\n", static_cast<int>(strnlen(text, BlockSize(b) - TagBytes)), text);
        }
    }
    PrintLeftOut(blocks - maxEntries, "blocks");
    Debug::Print("End\n");
    Debug::Print("============\n");
}

void Heap::PrintLeftOut(int count, const char* what)
{
    if (count > 0)
        Debug::Print("... and %d more %s\n", count, what);
}

bool Heap::Verify() const
{
    // Only a notice: a completely used heap has no free list and can still pass.
    if (freeList == nullptr)
        Debug::Print("FreeList is NULL!\n");
    if (start == nullptr) {
        Debug::Print("Buffer is NULL!\n");
        return false;
    }
    int freeBlocks = 0;
    bool previousFree = false;
    for (Block b = start; b < End(); b += BlockSize(b)) {
        const int blockSize = BlockSize(b);
        // The size is checked against the heap's end before it is used to find the footer. Two
        // adjoining free blocks count as damage, because Free would have merged them.
        if (blockSize < MinBlock || blockSize % alignment != 0 || blockSize > End() - b
            || ReadWord(b + blockSize - 4) != ReadWord(b) || (previousFree && !IsUsed(b))) {
            Debug::Print("Heap %s: damaged block at %p\n", name, static_cast<void*>(b));
            return false;
        }
        previousFree = !IsUsed(b);
        freeBlocks += previousFree ? 1 : 0;
    }
    int listed = 0;
    if (freeList != nullptr) {
        Block b = freeList;
        do {
            // Listing more blocks than the walk above found means the links run in a loop that
            // misses the head; the count ends it.
            if (!Owns(b + 4) || IsUsed(b) || PreviousFree(NextFree(b)) != b || ++listed > freeBlocks) {
                Debug::Print("Heap %s: damaged free list at %p\n", name, static_cast<void*>(b));
                return false;
            }
            b = NextFree(b);
        } while (b != freeList);
    }
    // Fewer listed than found means that a free block is out of Alloc's reach.
    if (listed != freeBlocks) {
        Debug::Print("Heap %s: %d free blocks but %d on the free list\n", name, freeBlocks, listed);
        return false;
    }
    return true;
}

bool Heap::Contains(const void* p) const
{
    if (Owns(p))
        return true;
    // A miss prints the whole heap, so this is costly as a plain ownership query.
    Dump();
    return false;
}

void Heap::Unlink(Block b)
{
    const Block next = NextFree(b);
    // A block that is its own neighbour is the only one on the list.
    if (next == b) {
        freeList = nullptr;
        return;
    }
    const Block previous = PreviousFree(b);
    SetNextFree(previous, next);
    SetPreviousFree(next, previous);
    if (freeList == b)
        freeList = next;
}

void Heap::PushFront(Block b)
{
    if (freeList == nullptr) {
        SetNextFree(b, b);
        SetPreviousFree(b, b);
    } else {
        // The old last block is read before the head's back link is overwritten. The new block
        // goes between the two and becomes the head, so Alloc tries it first.
        const Block last = PreviousFree(freeList);
        SetNextFree(b, freeList);
        SetPreviousFree(b, last);
        SetNextFree(last, b);
        SetPreviousFree(freeList, b);
    }
    freeList = b;
}
