#include "Library/Core/Base/StringAllocator.h"

#include "Library/Core/Base/Debug.h"

#include <cstdlib>
#include <new>

namespace {

bool poolExhausted = false;

} // namespace

Heap& StringAllocator::Pool()
{
    Heap& pool = BuildPool();
    ReturnKeptBlocks();
    return pool;
}

Heap& StringAllocator::BuildPool()
{
    // Built on the first String and never destroyed: the buffer is static, and
    // Strings destroyed at exit after this function's own statics still give
    // their blocks back to it.
    alignas(16) static unsigned char buffer[PoolBytes];
    alignas(Heap) static unsigned char storage[sizeof(Heap)];
    static Heap* pool = built
        = ::new (static_cast<void*>(storage)) Heap(buffer, PoolBytes, 4, "StringPool", Heap::TextMode);
    return *pool;
}

void StringAllocator::ReturnKeptBlocks()
{
    for (Kept& sized : kept) {
        while (sized.count > 0)
            built->Free(sized.blocks[--sized.count]);
    }
}

char* StringAllocator::AllocateFromAFullPool(uint32_t bytes)
{
    ReturnKeptBlocks();
    void* block = heap->Alloc(static_cast<int>(bytes));
    return block != nullptr ? static_cast<char*>(block) : AllocateElsewhere(bytes);
}

char* StringAllocator::AllocateElsewhere(uint32_t bytes)
{
    if (!poolExhausted) {
        poolExhausted = true;
        ReportExhaustedPool();
    }
    char* block = static_cast<char*>(std::malloc(bytes));
    if (block == nullptr)
        Debug::Fatal("StringPool: out of memory, no block of %u bytes for a text\n", bytes);
    return block;
}

// Once, when the pool first runs out: a summary and the first blocks, not
// the whole pool, which by then holds tens of thousands of texts.
void StringAllocator::ReportExhaustedPool()
{
    constexpr int ListedBlocks = 100;
    int blocks = 0, freeBytes = 0, largestFree = 0, minLargest = 0;
    heap->GetStats(blocks, freeBytes, largestFree, minLargest);
    Debug::Print("StringPool: out of memory: %d blocks in use, %d of %d bytes free, the largest free block %d bytes\n",
        blocks, freeBytes, heap->Size(), largestFree);
    heap->Dump(ListedBlocks);
    Debug::Print("StringPool: out of memory, longer texts now come from the general allocator\n");
}
