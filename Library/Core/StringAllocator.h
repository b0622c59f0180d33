// StringAllocator: where every String's blocks come from.
//
// Each String carries one, made from the one process-wide "StringPool" heap
// (1 MiB over a static buffer, text dumps); the pool is built by the first
// String, during static initialisation, and lives until the program exits.
// Should the pool ever run out, it is reported once (a summary and the first
// hundred blocks, not the whole pool) and further blocks come from the
// general allocator, so no String goes on with an invalid block. Main thread
// only, as the pool is.
#pragma once

#include "Library/Core/Heap.h"

#include <cstdint>
#include <cstdlib>

class StringAllocator
{
public:
    static constexpr int PoolBytes = 0x100000;

    // Strings are made by the thousand: once the pool is built this is a
    // load, not a call.
    StringAllocator()
        : heap(built != nullptr ? built : &Pool())
    {
    }

    // The three below sit in every growing or dying String's path, so they
    // are inline down to the heap.

    // A block of bytes; never null (out of all memory is fatal).
    char* Allocate(uint32_t bytes)
    {
        void* block = heap->Alloc(static_cast<int>(bytes));
        return block != nullptr ? static_cast<char*>(block) : AllocateElsewhere(bytes);
    }
    // block grown to bytes where it lies or just below, contents kept; null
    // when it cannot grow there (or came from the general allocator).
    char* Expand(char* block, uint32_t bytes)
    {
        return static_cast<char*>(heap->Expand(block, static_cast<int>(bytes)));
    }
    void Free(char* block)
    {
        if (heap->Owns(block))
            heap->Free(block);
        else
            std::free(block);
    }

    static Heap& Pool();

private:
    // Once the pool is full: the general allocator.
    char* AllocateElsewhere(uint32_t bytes);
    void ReportExhaustedPool();

    // The pool, once built; constant-initialised, so Strings made during
    // static initialisation see null and build it.
    static inline Heap* built = nullptr;

    Heap* heap;
};
