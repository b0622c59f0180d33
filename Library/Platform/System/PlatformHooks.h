// Hooks and queries that mark where another platform would act.
//
// The engine brackets memory-heavy work with them: a memory category around
// allocations another platform would charge to a budget, and BeginLoading /
// EndLoading around reading a whole file into memory. On this platform they
// do nothing, and the queries answer fixed values, so nothing in the engine
// depends on them. Safe to call from any thread.
#pragma once

// Brackets the reading of a whole file into memory; streamed says that the
// data is read once and dropped (a pack kept whole for the run is not).
void BeginLoading(bool streamed);
void EndLoading();

namespace Platform {

// Bracket allocations that another platform charges to a memory category
// (8 the spatial trees, 6 the model library).
void PushMemoryCategory(int category);
void PopMemoryCategory();

// The name of the memory arena the game runs in; there is only one here.
const char* GetArenaName();
// Stops in the debugger; without one the process ends with SIGTRAP.
void Breakpoint();
// The alignment in bytes of the platform's general-purpose allocations.
int GetAllocationAlignment();
// Fills the four figures of a memory region (used, free, largest free
// block, block count); this platform keeps none, so all are 0.
void GetMemoryStatistics(int region, int& used, int& free, int& largest, int& blocks);
// Prints the memory usage report of platforms that keep one.
void PrintMemoryUsage();
// Called around the frame by platforms that must service the system then.
void BeginFrameHook();
void EndFrameHook();

// Fills frames with up to count return addresses of the calling code,
// leaving out the skip innermost frames. By default nothing is captured and
// frames stay as they are; a debugging build may install a capturing hook.
// Install hooks before any allocation is tracked; they are called on
// whichever thread allocates.
using CallStackHook = void (*)(int count, void** frames, int skip);
void CaptureCallStack(int count, void** frames, int skip);
// Installs the capture hook and returns the previous one; null restores the
// default, which captures nothing.
CallStackHook SetCallStackHook(CallStackHook hook);

} // namespace Platform
