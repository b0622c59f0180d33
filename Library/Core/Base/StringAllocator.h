// StringAllocator: where every String's blocks come from.
//
// Each String carries one, made from the one process-wide "StringPool" heap
// (1 MiB over a static buffer, text dumps); the pool is built by the first
// String, during static initialisation, and lives until the program exits.
// Should the pool ever run out, it is reported once (a summary and the first
// hundred blocks, not the whole pool) and further blocks come from the
// general allocator, so no String goes on with an invalid block. Main thread
// only, as the pool is.
//
// Strings churn: a name is built, grown a few times and dropped, over and
// over. So a freed block of up to KeptBytes is not merged back into the
// pool at once but kept, a few per 16-byte size, for the next request of its
// size, which then costs a load instead of a search and a split; such a small
// block is never grown in place either, as taking a kept one and copying is
// cheaper. The kept blocks go back to the pool (and merge there) before the
// pool is read through Pool() and before it is found to be full.
#pragma once

#include "Library/Core/Base/Heap.h"

#include <cstdint>
#include <cstdlib>

class StringAllocator
{
public:
    static constexpr int PoolBytes = 0x100000;

    // Strings are made by the thousand: once the pool is built this is a
    // load, not a call.
    StringAllocator()
        : heap(built != nullptr ? built : &BuildPool())
    {
    }

    static constexpr int KeptBytes = 256;
    static constexpr int KeptPerSize = 8;

    // The three below sit in every growing or dying String's path, so they
    // are inline down to the heap.

    // A block of bytes; never null (out of all memory is fatal).
    char* Allocate(uint32_t bytes)
    {
        if (bytes <= KeptBytes) {
            // Rounded up to the size step, so that any block kept for this
            // step holds the request.
            const uint32_t step = (bytes + SizeStep - 1) / SizeStep;
            Kept& sized = kept[step];
            if (sized.count > 0)
                return sized.blocks[--sized.count];
            bytes = step * SizeStep;
        }
        void* block = heap->Alloc(static_cast<int>(bytes));
        return block != nullptr ? static_cast<char*>(block) : AllocateFromAFullPool(bytes);
    }
    // block grown to bytes where it lies or just below, contents kept; null
    // when it cannot grow there, came from the general allocator, or is
    // small enough to be replaced by a kept block.
    char* Expand(char* block, uint32_t bytes)
    {
        if (bytes <= KeptBytes)
            return nullptr;
        return static_cast<char*>(heap->Expand(block, static_cast<int>(bytes)));
    }
    void Free(char* block)
    {
        if (!heap->Owns(block)) {
            std::free(block);
            return;
        }
        const int usable = heap->UsableSize(block);
        if (usable <= KeptBytes + SizeStep - 1) {
            Kept& sized = kept[usable / SizeStep];
            if (sized.count < KeptPerSize) {
                sized.blocks[sized.count++] = block;
                return;
            }
        }
        heap->Free(block);
    }

    // The pool with every kept block given back to it.
    static Heap& Pool();

private:
    static constexpr int SizeStep = 16;

    // The freed blocks of one size step: each holds at least step x 16 bytes.
    struct Kept
    {
        char* blocks[KeptPerSize];
        int count;
    };

    static Heap& BuildPool();
    // Gives the kept blocks back, then tries the pool again before falling
    // back to the general allocator.
    char* AllocateFromAFullPool(uint32_t bytes);
    static void ReturnKeptBlocks();
    // Once the pool is full: the general allocator.
    char* AllocateElsewhere(uint32_t bytes);
    void ReportExhaustedPool();

    static inline Kept kept[KeptBytes / SizeStep + 1] = {};

    // The pool, once built; constant-initialised, so Strings made during
    // static initialisation see null and build it.
    static inline Heap* built = nullptr;

    Heap* heap;
};
