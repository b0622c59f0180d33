/*
 * Gives the platform hooks empty bodies or fixed answers; only the breakpoint, the usage line and
 * the replaceable call-stack hook do more.
 */
#include "Library/Platform/System/PlatformHooks.h"

#include <csignal>
#include <cstdio>

void BeginLoading(bool) { }

void EndLoading() { }

namespace Platform {

void PushMemoryCategory(int) { }

void PopMemoryCategory() { }

const char* GetArenaName()
{
    return "NOTUSED";
}

void Breakpoint()
{
    std::raise(SIGTRAP);
}

int GetAllocationAlignment()
{
    return 8;
}

void GetMemoryStatistics(int, int& used, int& free, int& largest, int& blocks)
{
    used = free = largest = blocks = 0;
}

void PrintMemoryUsage()
{
    std::fputs("No usage on PC, but on wii...!\n", stdout);
}

void BeginFrameHook() { }

void EndFrameHook() { }

namespace {

void CaptureNothing(int, void**, int) { }

// Never null, so CaptureCallStack can call it without a test.
CallStackHook callStackHook = CaptureNothing;

} // namespace

void CaptureCallStack(int count, void** frames, int skip)
{
    callStackHook(count, frames, skip);
}

CallStackHook SetCallStackHook(CallStackHook hook)
{
    const CallStackHook previous = callStackHook;
    callStackHook = hook != nullptr ? hook : CaptureNothing;
    // The default is reported as null, so handing the returned value back to SetCallStackHook
    // restores the earlier state either way.
    return previous == CaptureNothing ? nullptr : previous;
}

} // namespace Platform
