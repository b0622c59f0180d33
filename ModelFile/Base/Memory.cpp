/*
 * Routes the library's allocations through a replaceable pair of callbacks, which start out as the
 * system's aligned allocator and free. Allocate checks and adjusts a request before the current
 * callback sees it, and Deallocate filters out null.
 */
#include "ModelFile/Base/Memory.h"

#include <cstdlib>
#include <new>

namespace sinew {

namespace {

void* SystemAllocate(const char*, int32_t, intptr_t alignment, intptr_t size)
{
    void* block = nullptr;
    if (posix_memalign(&block, static_cast<size_t>(alignment), static_cast<size_t>(size)) != 0)
        return nullptr;
    return block;
}

void SystemDeallocate(const char*, int32_t, void* block)
{
    std::free(block);
}

SinewAllocateCallback* allocateCallback = SystemAllocate;
SinewDeallocateCallback* deallocateCallback = SystemDeallocate;

bool IsPowerOfTwo(size_t n)
{
    // Clearing the lowest set bit leaves 0 only for a power of two: 16 & 15 is 0, but 24 & 23 is
    // 16.
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

SINEW_API void SinewSetAllocator(SinewAllocateCallback* allocate, SinewDeallocateCallback* deallocate)
{
    // The two are only ever swapped as a pair, since a block must go back to the allocator it came
    // from. Deallocate uses whichever callback is current, so switch only while no blocks are
    // outstanding.
    if (allocate == nullptr || deallocate == nullptr) {
        allocateCallback = SystemAllocate;
        deallocateCallback = SystemDeallocate;
        return;
    }
    allocateCallback = allocate;
    deallocateCallback = deallocate;
}

SINEW_API void SinewGetAllocator(SinewAllocateCallback** allocate, SinewDeallocateCallback** deallocate)
{
    if (allocate)
        *allocate = allocateCallback;
    if (deallocate)
        *deallocate = deallocateCallback;
}

void* Allocate(const char* sourceFile, int32_t sourceLine, size_t alignment, size_t size)
{
    // posix_memalign accepts no alignment below the pointer size: with 8-byte pointers, 4 becomes
    // 8.
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    // The callbacks take signed sizes; the margin leaves them room to add the alignment without
    // overflow.
    if (!IsPowerOfTwo(alignment) || size > static_cast<size_t>(INTPTR_MAX) - alignment)
        return nullptr;
    // A zero-byte request still yields a distinct block, so callers can tell
    // success from failure by the pointer alone.
    if (size == 0)
        size = 1;
    return allocateCallback(sourceFile, sourceLine, static_cast<intptr_t>(alignment), static_cast<intptr_t>(size));
}

void Deallocate(const char* sourceFile, int32_t sourceLine, void* block)
{
    if (block)
        deallocateCallback(sourceFile, sourceLine, block);
}

} // namespace sinew
