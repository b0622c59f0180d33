#include "Library/Platform/Timer/TimerService.h"

#include <algorithm>
#include <system_error>

namespace Tmr {

TimerService& TimerService::Instance()
{
    // Never destroyed: destructors that run at exit may still kill timers.
    static TimerService* const service = new TimerService();
    return *service;
}

TimerService::TimerService()
    : start(std::chrono::steady_clock::now())
{
}

TimerResult TimerService::BeginPeriod(unsigned milliseconds)
{
    if (milliseconds == 0)
        return TimerResult::NoCanDo;
    const std::lock_guard<std::mutex> guard(mutex);
    ++periods;
    return TimerResult::Ok;
}

TimerResult TimerService::EndPeriod(unsigned milliseconds)
{
    const std::lock_guard<std::mutex> guard(mutex);
    if (milliseconds == 0 || periods == 0)
        return TimerResult::NoCanDo;
    --periods;
    return TimerResult::Ok;
}

int64_t TimerService::Now() const
{
    if (manual)
        return manualNow;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

unsigned TimerService::SetEvent(unsigned delayMilliseconds, unsigned resolution, TimerCallback callback, uintptr_t user)
{
    if (callback == nullptr || delayMilliseconds == 0)
        return 0;
    const std::lock_guard<std::mutex> guard(mutex);
    const unsigned id = nextId++;
    timers.push_back({ id, delayMilliseconds, Now() + delayMilliseconds, callback, user });
    if (!manual && !workerRunning) {
        try {
            StartThread();
        } catch (const std::system_error&) {
            timers.pop_back();
            return 0;
        }
    }
    changed.notify_all();
    return id;
}

void TimerService::StartThread()
{
    // Detached: a thread that runs out of timers ends by itself, and once
    // it has let go of the lock it touches nothing of the service.
    std::thread(&TimerService::RunThread, this).detach();
    workerRunning = true;
}

TimerResult TimerService::KillEvent(unsigned id)
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto found = std::find_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; });
    if (found == timers.end())
        return TimerResult::NoCanDo;
    timers.erase(found);
    // Inside its own callback the caller is the running call; elsewhere it
    // waits, so that nothing the callback touches is freed under it.
    if (runningId == id && runningThread != std::this_thread::get_id())
        changed.wait(lock, [this, id] { return runningId != id; });
    changed.notify_all();
    return TimerResult::Ok;
}

TimerService::Timer* TimerService::Earliest()
{
    Timer* first = nullptr;
    for (Timer& timer : timers) {
        if (first == nullptr || timer.due < first->due)
            first = &timer;
    }
    return first;
}

void TimerService::Fire(std::unique_lock<std::mutex>& lock, Timer& timer)
{
    // A call that comes late does not bring a burst of calls after it.
    timer.due = std::max(timer.due + timer.period, Now());
    const unsigned id = timer.id;
    const TimerCallback callback = timer.callback;
    const uintptr_t user = timer.user;
    runningId = id;
    runningThread = std::this_thread::get_id();
    lock.unlock();
    callback(id, 0, user, 0, 0);
    lock.lock();
    runningId = 0;
    runningThread = std::thread::id();
    changed.notify_all();
}

void TimerService::RunThread()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!manual && !timers.empty()) {
        Timer* next = Earliest();
        if (next->due > Now()) {
            changed.wait_until(lock, start + std::chrono::milliseconds(next->due));
            continue;
        }
        Fire(lock, *next);
    }
    workerRunning = false;
    changed.notify_all();
}

void TimerService::SetManualTicks(bool manualTicks)
{
    std::unique_lock<std::mutex> lock(mutex);
    manual = manualTicks;
    manualNow = 0;
    changed.notify_all();
    // Into manual ticks: the thread, out of work, leaves before the test
    // ticks alone.
    changed.wait(lock, [this] { return !manual || !workerRunning; });
}

bool TimerService::IsManual() const
{
    const std::lock_guard<std::mutex> guard(mutex);
    return manual;
}

void TimerService::Advance(unsigned milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!manual)
        return;
    const int64_t target = manualNow + milliseconds;
    for (Timer* next = Earliest(); next != nullptr && next->due <= target; next = Earliest()) {
        manualNow = next->due;
        Fire(lock, *next);
    }
    manualNow = target;
}

int TimerService::GetPeriodCount() const
{
    const std::lock_guard<std::mutex> guard(mutex);
    return periods;
}

int TimerService::GetTimerCount() const
{
    const std::lock_guard<std::mutex> guard(mutex);
    return static_cast<int>(timers.size());
}

} // namespace Tmr
