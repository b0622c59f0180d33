// Memory of the model library.
//
// Every block the library takes (loaded files, conversion buffers, coder
// models, controls, poses) comes through SinewAllocate and goes back through
// SinewDeallocate, which call the application's callbacks once it has
// installed them with SinewSetAllocator, and aligned system blocks before.
// Alignments are powers of two; a smaller request is raised to the pointer
// size. Nothing here logs: a failed allocation returns null and the caller
// reports what it was doing.
#pragma once

#include "ModelFile/Api/SinewSetup.h"

#include <cstddef>
#include <cstdint>
#include <new>

void* SinewAllocate(const char* sourceFile, int32_t sourceLine, size_t alignment, size_t size);
void SinewDeallocate(const char* sourceFile, int32_t sourceLine, void* block);

#define SinewAllocateAligned(alignment, size) SinewAllocate(__FILE__, __LINE__, (alignment), (size))
#define SinewAllocateSize(size) SinewAllocate(__FILE__, __LINE__, alignof(std::max_align_t), (size))
#define SinewFree(block) SinewDeallocate(__FILE__, __LINE__, (block))

// Allocates and value-initialises one T, or returns null.
template <typename T> T* SinewNew(const char* sourceFile, int32_t sourceLine)
{
    void* block = SinewAllocate(sourceFile, sourceLine, alignof(T), sizeof(T));
    return block ? new (block) T() : nullptr;
}

// Destroys and frees one T made by SinewNew; null is ignored.
template <typename T> void SinewDelete(const char* sourceFile, int32_t sourceLine, T* object)
{
    if (object) {
        object->~T();
        SinewDeallocate(sourceFile, sourceLine, object);
    }
}
