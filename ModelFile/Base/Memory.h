// Memory of the model library.
//
// Every block the library takes (loaded files, conversion buffers, coder
// models, controls, poses) comes through Allocate and goes back through
// Deallocate, which call the application's callbacks once it has
// installed them with SinewSetAllocator, and aligned system blocks before.
// Alignments are powers of two; a smaller request is raised to the pointer
// size. Nothing here logs: a failed allocation returns null and the caller
// reports what it was doing.
#pragma once

#include "ModelFile/Api/SinewSetup.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace sinew {

void* Allocate(const char* sourceFile, int32_t sourceLine, size_t alignment, size_t size);
void Deallocate(const char* sourceFile, int32_t sourceLine, void* block);

// The same, naming the caller's source line. The compiler built-ins stand
// in for std::source_location, which clang cannot give with this standard
// library, and the fuzzers build with clang.
inline void* AllocateAligned(
    size_t alignment, size_t size, const char* sourceFile = __builtin_FILE(), int32_t sourceLine = __builtin_LINE())
{
    return Allocate(sourceFile, sourceLine, alignment, size);
}
inline void* AllocateSize(size_t size, const char* sourceFile = __builtin_FILE(), int32_t sourceLine = __builtin_LINE())
{
    return Allocate(sourceFile, sourceLine, alignof(std::max_align_t), size);
}
inline void Free(void* block, const char* sourceFile = __builtin_FILE(), int32_t sourceLine = __builtin_LINE())
{
    Deallocate(sourceFile, sourceLine, block);
}

// Allocates and value-initialises one T, or returns null.
template <typename T> T* New(const char* sourceFile, int32_t sourceLine)
{
    void* block = Allocate(sourceFile, sourceLine, alignof(T), sizeof(T));
    return block ? new (block) T() : nullptr;
}

// Destroys and frees one T made by New; null is ignored.
template <typename T> void Delete(const char* sourceFile, int32_t sourceLine, T* object)
{
    if (object) {
        object->~T();
        Deallocate(sourceFile, sourceLine, object);
    }
}

} // namespace sinew
