// The periodic timers of the platform: callbacks that fire every so many
// milliseconds, all on one timer thread of their own.
//
// Callbacks run one after another, never two at once, so callbacks of
// different timers never overlap. Killing a timer from inside its own
// callback is safe (the callback finishes, the timer fires no more); killing
// it from any other thread waits until a callback of it that is running has
// returned, so whatever the callback uses may be freed right after the kill.
// The period calls exist because callers bracket their timers with them;
// the thread's sleep is as fine as the system gives, so they change
// nothing but a count of open periods, which an unmatched end refuses.
//
// Manual ticks (for tests): no thread runs; a test moves the timers' clock
// with Advance, which fires every timer that falls due on the calling
// thread, in the order they fall due, without sleeping. Switch modes only
// while no timer is set.
//
// Implements: periodic timers of 1 ms and more, kill, begin/end period.
// Does not implement: one-shot timers, a resolution finer than the thread's
// sleep (the resolution argument is taken and not used).
//
// Threads: every call may come from any thread. The timer thread starts
// with the first timer and ends when the last one is killed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Tmr {

enum class TimerResult : uint32_t
{
    Ok = 0,
    NoCanDo = 0x7101, // no such timer, a period of 0, or an end without a begin
};

// The timer's id, a message (always 0), the user value given to SetEvent
// and two values that are always 0.
using TimerCallback = void (*)(unsigned id, unsigned message, uintptr_t user, uintptr_t, uintptr_t);

class TimerService
{
public:
    // The one service of the process; it lives until the process ends.
    static TimerService& Instance();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    TimerResult BeginPeriod(unsigned milliseconds);
    TimerResult EndPeriod(unsigned milliseconds);
    // A periodic timer whose first call comes delay ms from now; its id, or
    // 0 when it could not be made (no callback, a delay of 0, no thread).
    unsigned SetEvent(unsigned delayMilliseconds, unsigned resolution, TimerCallback callback, uintptr_t user);
    TimerResult KillEvent(unsigned id);

    void SetManualTicks(bool manual);
    bool IsManual() const;
    // Manual ticks only: moves the clock on and fires what falls due.
    void Advance(unsigned milliseconds);
    int GetTimerCount() const;
    // Periods begun and not yet ended.
    int GetPeriodCount() const;

private:
    struct Timer
    {
        unsigned id = 0;
        unsigned period = 0;
        int64_t due = 0; // on the service's clock, ms
        TimerCallback callback = nullptr;
        uintptr_t user = 0;
    };

    TimerService();
    int64_t Now() const;
    // The timer that falls due first, or null.
    Timer* Earliest();
    // Runs one call of the timer with the lock let go meanwhile.
    void Fire(std::unique_lock<std::mutex>& lock, Timer& timer);
    void RunThread();
    void StartThread();

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Timer> timers;
    unsigned nextId = 1;
    int periods = 0;
    unsigned runningId = 0;
    std::thread::id runningThread;
    bool manual = false;
    int64_t manualNow = 0;
    bool workerRunning = false;
    const std::chrono::steady_clock::time_point start;
};

} // namespace Tmr
