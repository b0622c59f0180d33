/*
 * Keeps live allocations in one array used as a hash table with linear probing: Alloc takes a
 * block from the platform and records it in the first empty slot from its address's home onwards,
 * and Free and Find reach that record through SlotOf. A slot has two separate roles: holding a
 * record that may belong to another home, and counting in homeCount the records whose home it is.
 * The running totals change together with the table, and Report prints them beside sums counted
 * afresh. Operations that touch the slots create the default table when none was set up.
 */
#include "Library/Core/Base/MemoryTracker.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Platform/System/PlatformHooks.h"

#include <cstring>

namespace MemoryTracker {

namespace {

constexpr uint16_t Empty = 0xFFFF;
// With at most this many slots the largest home is 32767, so a home fits its 16 bits and never
// equals Empty.
constexpr int DefaultCapacity = 32768;
constexpr int OverheadPerRecord = 40;

struct Ledger
{
    int capacity = 0;
    int count = 0;
    int totalBytes = 0;
    int categoryBytes[CategoryCount] = {};
    int categoryCount[CategoryCount] = {};
    Record* records = nullptr;
    bool initialised = false;
};

Ledger ledger;

void EnsureInit()
{
    if (!ledger.initialised)
        Init(DefaultCapacity);
}

// The mask works as a remainder because capacity is a power of two: with 32,768 slots, address
// 0x12345678 has home 0x5678.
int HomeOf(uintptr_t address)
{
    return static_cast<int>(address & static_cast<uintptr_t>(ledger.capacity - 1));
}

int Step(int i)
{
    return (i + 1) & (ledger.capacity - 1);
}

// The slot of address among the records of its home, or -1.
int SlotOf(uintptr_t address)
{
    if (ledger.records == nullptr)
        return -1;
    const int home = HomeOf(address);
    int i = home;
    // Counting records instead of stopping at an empty slot lets Free leave gaps. The inner loop
    // ends only because homeCount matches the number of slots that name this home.
    for (int left = ledger.records[home].homeCount; left > 0; --left) {
        while (ledger.records[i].home != home)
            i = Step(i);
        if (ledger.records[i].address == address)
            return i;
        i = Step(i);
    }
    return -1;
}

// Leaves homeCount alone: it describes the records homed here, which may sit in other slots.
void MarkEmpty(Record& record)
{
    record.address = 0;
    record.size = 0;
    record.home = Empty;
}

const char* ShortFileName(const char* file)
{
    if (file == nullptr)
        return "";
    const size_t length = std::strlen(file);
    return length > 32 ? file + length - 32 : file;
}

} // namespace

void Init(int capacity)
{
    Shutdown();
    int valid = 1;
    // Rounds up to a power of two: 1000 gives 1024, zero or less gives 1.
    while (valid < capacity && valid < DefaultCapacity)
        valid *= 2;
    ledger.records = static_cast<Record*>(Platform::Allocate(static_cast<unsigned>(valid * sizeof(Record))));
    ledger.capacity = ledger.records != nullptr ? valid : 0;
    for (int i = 0; i < ledger.capacity; ++i) {
        MarkEmpty(ledger.records[i]);
        ledger.records[i].homeCount = 0;
    }
    // Set even when the table could not be allocated: capacity is then 0, Alloc refuses and
    // nothing is found.
    ledger.initialised = true;
}

void Shutdown()
{
    Platform::Free(ledger.records);
    ledger = Ledger {};
}

void* Alloc(int size, const char* file, int line, int category, int flags)
{
    EnsureInit();
    // Besides enforcing the limit, this guarantees the probing loop below an empty slot to stop
    // at.
    if (ledger.count >= ledger.capacity) {
        Debug::Print("MemoryTracker full!\n");
        Report();
        return nullptr;
    }
    // Rounds the request up to a multiple of 4, so 5 bytes take 8, while the record keeps the 5.
    void* memory = size >= 0 ? Platform::Allocate((static_cast<unsigned>(size) + 3u) & ~3u) : nullptr;
    if (memory == nullptr) {
        Debug::Print("Alloc - Couldn't allocate block: %s %d %d\n", file, line, size);
        Report();
        return nullptr;
    }
    if (category < 0 || category >= CategoryCount)
        category = 0;
    const uintptr_t address = reinterpret_cast<uintptr_t>(memory);
    const int home = HomeOf(address);
    int i = home;
    while (ledger.records[i].home != Empty)
        i = Step(i);
    ++ledger.records[home].homeCount;
    Record& record = ledger.records[i];
    record.address = address;
    record.size = size;
    record.home = static_cast<uint16_t>(home);
    // Only the pointer is kept, so the text must outlive the record; Report reads it.
    record.file = file;
    record.category = category;
    record.line = static_cast<uint16_t>(line);
    record.flags = static_cast<uint16_t>(flags);
    std::memset(record.callStack, 0, sizeof record.callStack);
    // Four return addresses, leaving out the tracker's own two frames.
    Platform::CaptureCallStack(4, record.callStack, 2);
    ++ledger.count;
    ledger.totalBytes += size;
    ledger.categoryBytes[category] += size;
    ++ledger.categoryCount[category];
    return memory;
}

void Free(void* address)
{
    EnsureInit();
    const int i = SlotOf(reinterpret_cast<uintptr_t>(address));
    if (i < 0) {
        Report();
        return;
    }
    Record& record = ledger.records[i];
    ledger.totalBytes -= record.size;
    ledger.categoryBytes[record.category] -= record.size;
    --ledger.categoryCount[record.category];
    // Must come before MarkEmpty, which overwrites the home used as the index here.
    --ledger.records[record.home].homeCount;
    --ledger.count;
    MarkEmpty(record);
    Platform::Free(address);
}

const Record* Find(const void* address)
{
    EnsureInit();
    const int i = SlotOf(reinterpret_cast<uintptr_t>(address));
    return i >= 0 ? &ledger.records[i] : nullptr;
}

bool IsTracked(const void* address)
{
    return Find(address) != nullptr;
}

int GetBlockCount()
{
    return ledger.count;
}

int GetTotalBytes()
{
    return ledger.totalBytes;
}

int GetCategoryBytes(int category)
{
    return category >= 0 && category < CategoryCount ? ledger.categoryBytes[category] : 0;
}

int GetCategoryCount(int category)
{
    return category >= 0 && category < CategoryCount ? ledger.categoryCount[category] : 0;
}

void Report()
{
    EnsureInit();
    const char* const dashes = "------------------------------------";
    Debug::Print("===== Allocated memory blocks ==== \n");
    Debug::Print("Total blocks:    %d\n", ledger.count);
    Debug::Print("Total bytes:     %d\n", ledger.totalBytes);
    Debug::Print("Total overhead:  %d\n", ledger.capacity * OverheadPerRecord);
    Debug::Print("%s\n", dashes);
    int listed = 0;
    int listedBytes = 0;
    for (int i = 0; i < ledger.capacity; ++i) {
        const Record& record = ledger.records[i];
        if (record.home == Empty)
            continue;
        ++listed;
        listedBytes += record.size;
        Debug::Print("  Block: %p( - %d - ) %s(%d)\n", reinterpret_cast<void*>(record.address), record.size,
            ShortFileName(record.file), record.line);
        Debug::Print("CallStack: \n");
        for (void* frame : record.callStack)
            Debug::Print("%p ", frame);
        Debug::Print("\n");
    }
    Debug::Print("%s\n", dashes);
    Debug::Print("Total blocks:    %d %d\n", listed, ledger.count);
    Debug::Print("Total bytes:     %d %d\n", listedBytes, ledger.totalBytes);
    Debug::Print("Total overhead:  %d\n", ledger.capacity * OverheadPerRecord);
    Debug::Print("====================================\n");
}

} // namespace MemoryTracker
