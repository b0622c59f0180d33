// A debugging ledger of allocations: every block taken through it is recorded
// with its size, source file, line and category (0-8), and Report lists what
// is still allocated. No allocator of the engine goes through it by default;
// a developer routes one through it to hunt a leak.
//
// The ledger is a fixed table (32,768 records unless Init says otherwise)
// hashed by address like HashMap. A full table refuses the allocation with
// "MemoryTracker full!" and a report rather than losing track; a free of an
// unknown address prints the report and changes nothing. Main thread only.
#pragma once

#include <cstdint>

namespace MemoryTracker {

constexpr int CategoryCount = 9;

struct Record
{
    uintptr_t address;
    int size;
    uint16_t home; // 0xFFFF: empty slot
    uint16_t homeCount;
    const char* file;
    int category;
    uint16_t line;
    uint16_t flags;
    void* callStack[4];
};

// capacity: a power of two up to 32,768.
void Init(int capacity);
void Shutdown();
// Null, after a message and a report, when the memory or a record is missing.
void* Alloc(int size, const char* file, int line, int category, int flags);
void Free(void* address);
const Record* Find(const void* address);
bool IsTracked(const void* address);
int GetBlockCount();
int GetTotalBytes();
int GetCategoryBytes(int category);
int GetCategoryCount(int category);
void Report();

} // namespace MemoryTracker
