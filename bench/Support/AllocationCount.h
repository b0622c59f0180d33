// Counts the heap allocations of a benchmark executable, for the benchmarks
// whose frame should not allocate once warm: AllocationCount() is the number
// of operator new calls so far.
//
// The header replaces the global operator new and delete, so exactly one
// source file of an executable includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long>& AllocationCount()
{
    static std::atomic<long> count { 0 };
    return count;
}

// None of the three is inlined: a call site that saw this new's malloc but
// not its delete, or the other way round, would warn of a mismatched free.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++AllocationCount();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
