#include "Library/Core/Base/Heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Smallest block on this platform: two 32-bit tags and two free-list links.
constexpr int MinBlock = 8 + 2 * static_cast<int>(sizeof(void*));

struct HeapOn
{
    explicit HeapOn(int bytes, int offset = 0, int alignment = 4)
        : heap(buffer + offset, bytes, alignment, "TestHeap", 0)
    {
    }
    unsigned char* At(int offset) { return buffer + offset; }

    alignas(16) unsigned char buffer[4096] {};
    Heap heap;
};

int FreeBlockCount(const Heap& heap, int& biggest)
{
    int used, total, minBiggest;
    heap.GetStats(used, total, biggest, minBiggest);
    return used;
}

} // namespace

TEST(Heap, FirstBlockIsPlacedSoThatUserPointersAreAligned)
{
    // An 8-aligned buffer starts its block 4 bytes in; a buffer 4 past an
    // 8-boundary starts it at once. Either way the area is a multiple of 8.
    struct Case
    {
        int offset;
        int expectedUserOffset;
        int expectedArea;
    };
    for (const Case c : { Case { 0, 8, 56 }, Case { 4, 4, 64 } }) {
        HeapOn h(64, c.offset, 8);
        EXPECT_EQ(h.heap.Size(), c.expectedArea) << c.offset;
        void* whole = h.heap.Alloc(c.expectedArea - 8);
        EXPECT_EQ(whole, h.At(c.offset + c.expectedUserOffset)) << c.offset;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(whole) % 8, 0u);
        EXPECT_EQ(h.heap.Alloc(1), nullptr);
    }
}

TEST(Heap, SmallestAllocationComesFromTheTopAndHoldsTwoLinks)
{
    HeapOn h(1024);
    void* p = h.heap.Alloc(1);
    EXPECT_EQ(p, h.At(1024 - MinBlock + 4));
    void* q = h.heap.Alloc(1);
    EXPECT_EQ(static_cast<unsigned char*>(p) - static_cast<unsigned char*>(q), MinBlock);
}

TEST(Heap, FreedSmallBlockKeepsItsLinksInsideItself)
{
    // Three smallest blocks side by side; freeing the middle one writes the
    // free-list links into it, which must not reach its neighbours.
    HeapOn h(1024);
    std::array<unsigned char*, 3> blocks {};
    for (auto& b : blocks) {
        b = static_cast<unsigned char*>(h.heap.Alloc(1));
        std::memset(b, 0xAB, MinBlock - 8);
    }
    h.heap.Free(blocks[1]);
    for (int i : { 0, 2 })
        EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + MinBlock - 8, [](unsigned char c) { return c == 0xAB; }));
    EXPECT_TRUE(h.heap.Verify());
    EXPECT_EQ(h.heap.Alloc(1), blocks[1]) << "a freed block with used neighbours is the list's head";
}

TEST(Heap, SmallRemainderIsTakenWholeLargerOneIsSplit)
{
    struct Case
    {
        int area;
        int expectedUserOffset;
        bool roomLeft;
    };
    // A request of 16 needs a 24-byte block: from 40 bytes the 16 left over
    // cannot hold a free block; from 56 the low 32 stay free.
    for (const Case c : { Case { 40, 4, false }, Case { 56, 36, true } }) {
        HeapOn h(c.area);
        EXPECT_EQ(h.heap.Alloc(16), h.At(c.expectedUserOffset)) << c.area;
        EXPECT_EQ(h.heap.Alloc(1) != nullptr, c.roomLeft) << c.area;
        EXPECT_TRUE(h.heap.Verify());
    }
}

TEST(Heap, FreeingNeighboursInAnyOrderLeavesOneFreeBlock)
{
    std::array<int, 3> order { 0, 1, 2 };
    do {
        HeapOn h(1024);
        std::array<void*, 3> blocks {};
        for (auto& b : blocks)
            b = h.heap.Alloc(40);
        for (int i : order)
            h.heap.Free(blocks[i]);
        int biggest = 0;
        EXPECT_EQ(FreeBlockCount(h.heap, biggest), 0);
        EXPECT_EQ(biggest, 1024);
        EXPECT_TRUE(h.heap.Verify());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Heap, RefusesWhatDoesNotFitAndWhatItDoesNotOwn)
{
    HeapOn h(256);
    EXPECT_EQ(h.heap.Alloc(512), nullptr);
    EXPECT_EQ(h.heap.Alloc(-1), nullptr);
    int elsewhere = 0;
    EXPECT_FALSE(h.heap.Contains(&elsewhere));
    h.heap.Free(&elsewhere);
    void* p = h.heap.Alloc(8);
    h.heap.Free(p);
    h.heap.Free(p);
    EXPECT_TRUE(h.heap.Verify());
    int biggest = 0;
    EXPECT_EQ(FreeBlockCount(h.heap, biggest), 0);
    EXPECT_EQ(biggest, 256);
}

// A used block grows into a free neighbour: upward where it lies, downward
// with its contents moved; with no room beside it, it is left as it was.
TEST(Heap, ExpandTakesInAFreeNeighbourAndKeepsTheContents)
{
    HeapOn h(1024);
    // Blocks come from the top: above, then middle, then below it.
    void* above = h.heap.Alloc(200);
    char* middle = static_cast<char*>(h.heap.Alloc(40));
    void* below = h.heap.Alloc(40);
    std::strcpy(middle, "middle's text");
    int local = 0;
    EXPECT_EQ(h.heap.Expand(&local, 8), nullptr);
    EXPECT_EQ(h.heap.Expand(middle, 40), middle) << "already big enough";
    EXPECT_EQ(h.heap.Expand(middle, 100), nullptr) << "both neighbours used";
    EXPECT_STREQ(middle, "middle's text");

    h.heap.Free(above);
    EXPECT_EQ(h.heap.Expand(middle, 100), middle) << "the block above had the room";
    EXPECT_STREQ(middle, "middle's text");
    EXPECT_TRUE(h.heap.Verify());

    h.heap.Free(below);
    char* moved = static_cast<char*>(h.heap.Expand(middle, 400));
    ASSERT_NE(moved, nullptr);
    EXPECT_LT(moved, middle);
    EXPECT_STREQ(moved, "middle's text");
    EXPECT_TRUE(h.heap.Verify());
    EXPECT_EQ(h.heap.Expand(moved, 2000), nullptr);

    h.heap.Free(moved);
    int biggest = 0;
    EXPECT_EQ(FreeBlockCount(h.heap, biggest), 0);
    EXPECT_EQ(biggest, h.heap.Size());
}

TEST(Heap, ChurnKeepsTheBlocksConsistent)
{
    HeapOn h(4096);
    std::array<void*, 64> live {};
    unsigned state = 1;
    for (int step = 0; step < 4000; ++step) {
        state = state * 214013 + 2531011;
        void*& slot = live[(state >> 16) % live.size()];
        if (slot != nullptr && (state >> 4) % 4 == 0) {
            if (void* grown = h.heap.Expand(slot, static_cast<int>((state >> 8) % 300)))
                slot = grown;
        } else if (slot != nullptr) {
            h.heap.Free(slot);
            slot = nullptr;
        } else {
            slot = h.heap.Alloc(static_cast<int>((state >> 8) % 100));
        }
    }
    EXPECT_TRUE(h.heap.Verify());
}

// Free blocks are kept by size class: a heap riddled with small holes still
// finds room for a large block, hands a hole of the right size to a small
// request, and merges back into one block when everything is freed.
TEST(Heap, SmallHolesNeitherHideLargeRoomNorGetLost)
{
    HeapOn h(4096);
    std::vector<void*> blocks;
    for (int i = 0; i < 60; ++i)
        blocks.push_back(h.heap.Alloc(40));
    std::vector<void*> holes;
    for (size_t i = 0; i < blocks.size(); i += 2) {
        h.heap.Free(blocks[i]);
        holes.push_back(blocks[i]);
        blocks[i] = nullptr;
    }
    EXPECT_TRUE(h.heap.Verify());
    void* large = h.heap.Alloc(1000);
    ASSERT_NE(large, nullptr);
    void* small = h.heap.Alloc(40);
    EXPECT_NE(std::find(holes.begin(), holes.end(), small), holes.end()) << "a hole of its class, not the large room";
    EXPECT_TRUE(h.heap.Verify());

    h.heap.Free(large);
    h.heap.Free(small);
    for (void* b : blocks)
        h.heap.Free(b);
    int biggest = 0;
    EXPECT_EQ(FreeBlockCount(h.heap, biggest), 0);
    EXPECT_EQ(biggest, h.heap.Size());
    EXPECT_TRUE(h.heap.Verify());
}
