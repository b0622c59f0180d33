/*
 * Carves one caller-supplied buffer into tagged blocks and hands them out, takes them back and
 * grows them in place. Alloc turns a request into a block size, finds a free block through the
 * class lists and lets TakeFrom split it; Free and Expand reach neighbours through the tags and
 * keep the lists in step. The block tags, the list heads and the bit mask of occupied small
 * classes must agree at the end of each public call. Unlink and PushFront pick the list from the
 * size in the header, so a block is unlinked before its tags change and pushed after.
 */
#include "Library/Core/Base/Heap.h"

#include "Library/Core/Base/Debug.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr int LinkBytes = 2 * static_cast<int>(sizeof(void*));
// A free block must hold its tags and both free-list links.
constexpr int MinBlock = Heap::TagBytes + LinkBytes;

// Works only for a power-of-two alignment, which Init guarantees: 29 aligned to 16 gives 44 with
// the low four bits cleared, 32.
uintptr_t AlignUp(uintptr_t value, uintptr_t alignment)
{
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

// The used flag takes the lowest bit and the size the rest: 48 bytes used is stored as 97, 48
// bytes free as 96. The footer lets the block above find this block's start.
void WriteTags(Block b, int blockSize, bool used)
{
    const uint32_t word = static_cast<uint32_t>(blockSize) * 2 + (used ? 1 : 0);
    WriteWord(b, word);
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

// Leaves the heap without a buffer: until Init runs, Alloc answers null. The name is kept as a
// pointer, so its text must outlive the heap.
Heap::Heap(const char* name)
    : name(name)
{
}

Heap::Heap(void* memory, int size, int alignment, const char* name, int mode)
    : mode(mode)
    , size(size)
    , name(name)
{
    Init(memory, size, alignment);
}

// Lays out the whole buffer as a single free block. Running it again starts over, and blocks
// handed out earlier are forgotten.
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
    // The caller's memory, not the header, gets the alignment. With base 0x1000 and alignment 16,
    // the first block starts at 0x100C and its payload at 0x1010; later payloads stay aligned
    // because block sizes are multiples of the alignment.
    const uintptr_t first = AlignUp(base + 4, alignment) - 4;
    // Signed, because in a tiny buffer the aligned start can lie beyond the end. A 1,024-byte
    // buffer at 0x1000 with alignment 16 leaves 1,012 bytes, cut to 1,008.
    const intptr_t usable = static_cast<intptr_t>(base + bufferSize) - static_cast<intptr_t>(first);
    const int area = usable > 0 ? static_cast<int>(usable & ~static_cast<intptr_t>(alignment - 1)) : 0;
    std::fill(std::begin(freeLists), std::end(freeLists), nullptr);
    smallClassesInUse = 0;
    // A null start marks the heap as unusable; Alloc, Owns and the block walks test for it.
    if (memory == nullptr || area < MinBlock) {
        start = nullptr;
        size = 0;
        return;
    }
    start = reinterpret_cast<Block>(first);
    size = area;
    WriteTags(start, size, false);
    PushFront(start);
}

void* Heap::Alloc(int n)
{
    if (start == nullptr || n < 0 || n > size)
        return nullptr;
    const int need = NeedFor(n);
    const int sizeClass = ClassOf(need);
    // Blocks of the request's own class may still be too small: class 7 spans 112 to 127 bytes, so
    // a need of 120 must compare sizes there.
    if (sizeClass < SmallClasses) {
        if (Block b = FirstFit(sizeClass, need))
            return TakeFrom(b, need) + 4;
        // Keeps only the bits above the request's class, and the lowest one left is the tightest
        // class that surely fits. Class 63 is handled apart because shifting a 64-bit value by 64
        // is undefined.
        const uint64_t larger
            = sizeClass + 1 < SmallClasses ? smallClassesInUse & (~uint64_t { 0 } << (sizeClass + 1)) : 0;
        if (larger != 0)
            return TakeFrom(freeLists[std::countr_zero(larger)], need) + 4;
    }
    if (Block b = FirstFit(SmallClasses, need))
        return TakeFrom(b, need) + 4;
    return nullptr;
}

// A request of 0 is valid and still gets room for the two links. With alignment 16, 100 bytes need
// 108, rounded up to 112.
inline int Heap::NeedFor(int n) const
{
    return static_cast<int>(AlignUp(std::max(n, LinkBytes) + TagBytes, alignment));
}

void* Heap::Expand(void* p, int n)
{
    const Block b = UsedBlock(p);
    if (b == nullptr || n < 0 || n > size)
        return nullptr;
    const int need = NeedFor(n);
    const int blockSize = BlockSize(b);
    // A block is never shrunk here; a smaller n just returns the same pointer.
    if (need <= blockSize)
        return p;
    const Block next = b + blockSize;
    // The end test comes first, since the topmost block has no header above it to read.
    if (next < End() && !IsUsed(next) && blockSize + BlockSize(next) >= need) {
        const int room = blockSize + BlockSize(next);
        Unlink(next);
        Forget(next);
        // A rest this small stays with the caller's block. Otherwise it becomes a free block: 64
        // bytes plus a free 96, with 112 needed, leaves 48.
        if (room - need <= MinBlock) {
            WriteTags(b, room, true);
        } else {
            WriteTags(b, need, true);
            WriteTags(b + need, room - need, false);
            PushFront(b + need);
        }
        return p;
    }
    // The word just below b is the footer of the block beneath it; for the first block that word
    // lies outside the block area, so the start test must come first.
    if (b == start || IsUsed(b - BlockSize(b - 4)))
        return nullptr;
    const Block previous = b - BlockSize(b - 4);
    const int room = BlockSize(previous) + blockSize;
    // Only the lower neighbour counts here; free space above that was too small alone is not added
    // to it.
    if (room < need)
        return nullptr;
    // As in Alloc, the free block keeps the low part; the contents move down
    // into the high part, which ends where the block ended.
    Block moved = previous;
    int movedSize = room;
    if (room - need <= MinBlock) {
        // Must happen before the contents move down, because they overwrite the links stored in
        // this block.
        Unlink(previous);
    } else {
        Shrink(previous, room - need);
        moved = previous + (room - need);
        movedSize = need;
    }
    // Old and new places can overlap, as the contents may move by fewer bytes than they are long.
    // The whole old payload is carried over.
    std::memmove(moved + 4, b + 4, static_cast<size_t>(blockSize - TagBytes));
    WriteTags(moved, movedSize, true);
    return moved + 4;
}

// 112 bytes fall in class 7, while 1,024 bytes and more all land in class 64, the list of large
// blocks.
inline int Heap::ClassOf(int blockSize)
{
    return std::min(blockSize / ClassBytes, SmallClasses);
}

inline unsigned char* Heap::FirstFit(int sizeClass, int need) const
{
    const Block head = freeLists[sizeClass];
    if (head == nullptr)
        return nullptr;
    Block b = head;
    do {
        if (BlockSize(b) >= need)
            return b;
        b = NextFree(b);
    } while (b != head);
    return nullptr;
}

// The free blocks class by class, each list from its head.
template <typename Visit> void Heap::ForEachFree(Visit visit) const
{
    for (const Block head : freeLists) {
        if (head == nullptr)
            continue;
        Block b = head;
        do {
            visit(b);
            b = NextFree(b);
        } while (b != head);
    }
}

inline unsigned char* Heap::TakeFrom(Block b, int need)
{
    const int remainder = BlockSize(b) - need;
    // The caller then gets the whole block, so it may hold more than was asked for. On a 64-bit
    // build a free 128 with 112 needed leaves 16, too little to split off; a free 256 keeps its
    // low 144 bytes free.
    if (remainder <= MinBlock) {
        Unlink(b);
        WriteTags(b, BlockSize(b), true);
        return b;
    }
    Shrink(b, remainder);
    Block used = b + remainder;
    WriteTags(used, need, true);
    return used;
}

// The free block stays where it is on its list unless it is now too small
// for the class.
inline void Heap::Shrink(Block b, int newSize)
{
    if (ClassOf(newSize) == ClassOf(BlockSize(b))) {
        WriteTags(b, newSize, false);
        return;
    }
    // Unlink has to see the old size, or it would look in the wrong class list.
    Unlink(b);
    WriteTags(b, newSize, false);
    PushFront(b);
}

inline unsigned char* Heap::UsedBlock(void* p) const
{
    if (p == nullptr || !Owns(p))
        return nullptr;
    const Block b = static_cast<Block>(p) - 4;
    // Owns also accepts addresses at the very edges of the area, so the bounds are tested before
    // the header is read.
    return b >= start && b + MinBlock <= End() && IsUsed(b) ? b : nullptr;
}

void Heap::Free(void* p)
{
    if (p == nullptr)
        return;
    Block b = UsedBlock(p);
    if (b == nullptr) {
        Debug::Print("Heap %s: Free of %p ignored, not a used block of this heap\n", name, p);
        return;
    }
    // A free neighbour below takes the block in and keeps its place on its
    // list while the merged size stays in its class.
    bool listed = false;
    int merged = BlockSize(b);
    // Taken before b may move to the lower neighbour, so it keeps marking the end of the freed
    // block.
    Block next = b + merged;
    if (b > start && !IsUsed(b - BlockSize(b - 4))) {
        Block previous = b - BlockSize(b - 4);
        Forget(b);
        b = previous;
        listed = true;
    }
    const int listedSize = BlockSize(b);
    merged = static_cast<int>(next - b);
    if (next < End() && !IsUsed(next)) {
        Unlink(next);
        merged += BlockSize(next);
        Forget(next);
    }
    // Runs while the header still holds the old size, as Unlink needs it. A free 48 below, a freed
    // 32 and a free 64 above merge to 144, moving from class 3 to class 9.
    if (listed && ClassOf(merged) != ClassOf(listedSize)) {
        Unlink(b);
        listed = false;
    }
    WriteTags(b, merged, false);
    if (!listed)
        PushFront(b);
}

void Heap::GetStats(int& count, int& totalFree, int& biggestFree, int& minBiggestOut) const
{
    count = 0;
    totalFree = 0;
    biggestFree = 0;
    minBiggestOut = minBiggest;
    for (Block b = start; b != nullptr && b < End(); b += BlockSize(b))
        count += IsUsed(b) ? 1 : 0;
    // Sizes include the tags, so a biggest free block of 112 bytes serves requests of up to 104.
    ForEachFree([&](Block b) {
        totalFree += BlockSize(b);
        biggestFree = std::max(biggestFree, BlockSize(b));
    });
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
    ForEachFree([&](Block b) {
        if (++listed <= maxEntries) {
            Debug::Print("Free Block: %p-%p (%d) Next: %p Prev: %p\n", static_cast<void*>(b),
                static_cast<void*>(b + BlockSize(b)), BlockSize(b), static_cast<void*>(NextFree(b)),
                static_cast<void*>(PreviousFree(b)));
        }
    });
    PrintLeftOut(listed - maxEntries, "free blocks");
    Debug::Print("\nHeap:\n");
    Debug::Print("=====\n");
    int blocks = 0;
    for (Block b = start; b != nullptr && b < End(); b += BlockSize(b)) {
        // Counting goes on past the limit so that the closing line can tell how many blocks were
        // left out.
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
    // Having no free block is normal for a full heap, so this prints a line without failing the
    // check.
    if (std::all_of(std::begin(freeLists), std::end(freeLists), [](Block head) { return head == nullptr; }))
        Debug::Print("FreeList is NULL!\n");
    if (start == nullptr) {
        Debug::Print("Buffer is NULL!\n");
        return false;
    }
    int freeBlocks = 0;
    bool previousFree = false;
    for (Block b = start; b < End(); b += BlockSize(b)) {
        const int blockSize = BlockSize(b);
        // The size is checked against the end before the footer is read, and a zero size is
        // refused before it could stall the walk. Two free blocks in a row are damage, since Free
        // merges neighbours.
        if (blockSize < MinBlock || blockSize % alignment != 0 || blockSize > End() - b
            || ReadWord(b + blockSize - 4) != ReadWord(b) || (previousFree && !IsUsed(b))) {
            Debug::Print("Heap %s: damaged block at %p\n", name, static_cast<void*>(b));
            return false;
        }
        previousFree = !IsUsed(b);
        freeBlocks += previousFree ? 1 : 0;
    }
    int listed = 0;
    for (int sizeClass = 0; sizeClass < ClassCount; ++sizeClass) {
        const Block head = freeLists[sizeClass];
        if (head == nullptr)
            continue;
        Block b = head;
        do {
            // Counting against the free blocks found in the first walk ends the loop even when
            // damaged links never lead back to the head.
            if (!Owns(b + 4) || IsUsed(b) || ClassOf(BlockSize(b)) != sizeClass || PreviousFree(NextFree(b)) != b
                || ++listed > freeBlocks) {
                Debug::Print("Heap %s: damaged free list at %p\n", name, static_cast<void*>(b));
                return false;
            }
            b = NextFree(b);
        } while (b != head);
    }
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
    Dump();
    return false;
}

inline void Heap::Unlink(Block b)
{
    const int sizeClass = ClassOf(BlockSize(b));
    Block& head = freeLists[sizeClass];
    const Block next = NextFree(b);
    // A block linked to itself is the last on its list, so the class becomes empty and its bit is
    // cleared; the large class has no bit.
    if (next == b) {
        head = nullptr;
        if (sizeClass < SmallClasses)
            smallClassesInUse &= ~(uint64_t { 1 } << sizeClass);
        return;
    }
    const Block previous = PreviousFree(b);
    SetNextFree(previous, next);
    SetPreviousFree(next, previous);
    if (head == b)
        head = next;
}

// The tags must already hold the block's free size. The newest block becomes the head, so FirstFit
// tries it first.
inline void Heap::PushFront(Block b)
{
    const int sizeClass = ClassOf(BlockSize(b));
    Block& head = freeLists[sizeClass];
    if (head == nullptr) {
        SetNextFree(b, b);
        SetPreviousFree(b, b);
        if (sizeClass < SmallClasses)
            smallClassesInUse |= uint64_t { 1 } << sizeClass;
    } else {
        const Block last = PreviousFree(head);
        SetNextFree(b, head);
        SetPreviousFree(b, last);
        SetNextFree(last, b);
        SetPreviousFree(head, b);
    }
    head = b;
}
