// An allocator for the model library that decides where its blocks lie, so
// that a test or a fuzz target can read one file under two layouts and ask
// for the same verdict: Packed places each block right after the one before
// (as close as its alignment allows), Spaced leaves 4 KiB between blocks.
// Every block comes from one reserved range that each new PlacingAllocator
// starts afresh; freed blocks are not reused. While one lives it is the
// library's allocator; the one before comes back when it goes. One at a
// time, on one thread.
//
// The range is not watched by the address sanitizer: a reader that runs
// past a block here stays inside the range, so callers also read each file
// once more with the ordinary allocator.
#pragma once

#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewSetup.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

class PlacingAllocator
{
public:
    enum class Layout
    {
        Packed,
        Spaced,
    };

    explicit PlacingAllocator(Layout layout)
    {
        Range().used = 0;
        Range().gap = layout == Layout::Spaced ? SpacedGap : 0;
        SinewGetAllocator(&previousAllocate, &previousDeallocate);
        SinewSetAllocator(Allocate, Deallocate);
    }
    ~PlacingAllocator() { SinewSetAllocator(previousAllocate, previousDeallocate); }
    PlacingAllocator(const PlacingAllocator&) = delete;
    PlacingAllocator& operator=(const PlacingAllocator&) = delete;

    // Whether the library accepts the bytes as a whole file under the layout.
    static bool Accepts(Layout layout, const uint8_t* data, size_t size)
    {
        if (size > size_t(INT32_MAX))
            return false;
        PlacingAllocator placing(layout);
        SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(size), data);
        SinewFreeFile(file);
        return file != nullptr;
    }

    // Ends the process when the bytes get another verdict under either
    // layout than the one given (what a read with the ordinary allocator
    // gave), as a fuzz target's finding.
    static void RequireVerdictEverywhere(const uint8_t* data, size_t size, bool accepted)
    {
        if (Accepts(Layout::Packed, data, size) != accepted || Accepts(Layout::Spaced, data, size) != accepted)
            std::abort();
    }

private:
    static constexpr uintptr_t SpacedGap = 4096;
    // More than the largest file a read accepts, with its working memory.
    static constexpr size_t RangeBytes = size_t(1) << 30;
    static constexpr uintptr_t RangeAlignment = 65536;

    struct Reserved
    {
        uint8_t* start = nullptr;
        size_t used = 0;
        uintptr_t gap = 0;
    };

    static Reserved& Range()
    {
        static Reserved reserved = [] {
            void* mapped = mmap(nullptr, RangeBytes + RangeAlignment, PROT_READ | PROT_WRITE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (mapped == MAP_FAILED)
                std::abort();
            const uintptr_t at = (reinterpret_cast<uintptr_t>(mapped) + RangeAlignment - 1) & ~(RangeAlignment - 1);
            return Reserved { reinterpret_cast<uint8_t*>(at), 0, 0 };
        }();
        return reserved;
    }

    static void* Allocate(const char*, int32_t, intptr_t alignment, intptr_t size)
    {
        Reserved& range = Range();
        const uintptr_t a = uintptr_t(alignment);
        const uintptr_t offset = (range.used + (range.used ? range.gap : 0) + a - 1) & ~(a - 1);
        if (offset > RangeBytes || uintptr_t(size) > RangeBytes - offset)
            return nullptr;
        range.used = offset + uintptr_t(size);
        return range.start + offset;
    }

    static void Deallocate(const char*, int32_t, void*) { }

    SinewAllocateCallback* previousAllocate = nullptr;
    SinewDeallocateCallback* previousDeallocate = nullptr;
};
