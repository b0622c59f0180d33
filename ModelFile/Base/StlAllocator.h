// A standard-library allocator over the library's memory, for the working
// containers of checks and builders: their memory too comes from the
// application's callbacks.
//
// Exhaustion throws std::bad_alloc; every C entry that uses such a container
// catches it and answers with a logged failure, so nothing throws across the
// C interface.
#pragma once

#include "ModelFile/Base/Memory.h"

#include <cstddef>
#include <new>

namespace sinew {

template <typename T> struct StlAllocator
{
    using value_type = T;

    StlAllocator() = default;
    template <typename U> StlAllocator(const StlAllocator<U>&) { }

    T* allocate(size_t count)
    {
        if (count > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        void* block = Allocate(__FILE__, __LINE__, alignof(T), count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) { Deallocate(__FILE__, __LINE__, block); }

    template <typename U> bool operator==(const StlAllocator<U>&) const { return true; }
};

} // namespace sinew
