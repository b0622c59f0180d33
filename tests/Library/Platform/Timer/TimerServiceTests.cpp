/*
 * Tests the periodic timers in two modes: manual, where callbacks run inside Advance and time is
 * exact, and real, where they run on a thread of the service. The service is a single shared
 * instance, so the fixture switches the mode around each test and checks that no timer is left.
 * Record logs calls for the manual tests, while Wait and Gate hold a callback inside so that a
 * kill from another thread can be seen to wait for it.
 */
#include "Library/Platform/Timer/TimerService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Calls
{
    std::vector<std::pair<unsigned, uintptr_t>> seen; // timer id, user value
    unsigned killInside = 0; // a timer that kills itself on its first call
};

// The user value carries the address of the test's Calls, which must therefore outlive the timer.
// With killInside at 0 nothing is killed here, since 0 is not the id of a timer.
void Record(unsigned id, unsigned, uintptr_t user, uintptr_t, uintptr_t)
{
    auto* calls = reinterpret_cast<Calls*>(user);
    calls->seen.emplace_back(id, user);
    if (calls->killInside == id)
        Tmr::TimerService::Instance().KillEvent(id);
}

class TimerServiceTest : public testing::Test
{
protected:
    void SetUp() override { Timers().SetManualTicks(true); }
    void TearDown() override
    {
        // A forgotten timer would keep calling with a pointer into a test that has ended.
        EXPECT_EQ(Timers().GetTimerCount(), 0) << "a test left a timer behind";
        Timers().SetManualTicks(false);
    }
    static Tmr::TimerService& Timers() { return Tmr::TimerService::Instance(); }
};

TEST_F(TimerServiceTest, ManualTicksFireEachTimerOncePerPeriodInTheOrderTheyFallDue)
{
    Calls calls;
    const auto user = reinterpret_cast<uintptr_t>(&calls);
    const unsigned slow = Timers().SetEvent(100, 10, &Record, user);
    const unsigned fast = Timers().SetEvent(40, 10, &Record, user);
    ASSERT_NE(slow, 0u);
    ASSERT_NE(fast, slow);
    Timers().Advance(99);
    const std::vector<std::pair<unsigned, uintptr_t>> first { { fast, user }, { fast, user } };
    EXPECT_EQ(calls.seen, first) << "40 and 80 ms, not yet 100";
    // The clock goes from 99 to 220 ms. At 200 ms both timers fall due, and the slow one, which
    // was created first, is expected first.
    Timers().Advance(121);
    const std::vector<std::pair<unsigned, uintptr_t>> all { { fast, user }, { fast, user }, { slow, user },
        { fast, user }, { fast, user }, { slow, user }, { fast, user } };
    EXPECT_EQ(calls.seen, all) << "up to 220 ms";
    EXPECT_EQ(Timers().KillEvent(slow), Tmr::TimerResult::Ok);
    EXPECT_EQ(Timers().KillEvent(fast), Tmr::TimerResult::Ok);
    EXPECT_EQ(Timers().KillEvent(fast), Tmr::TimerResult::NoCanDo) << "a timer is killed once";
}

TEST_F(TimerServiceTest, ATimerKilledInsideItsOwnCallbackFiresNoMore)
{
    Calls calls;
    // The id can be stored after the timer is made because in manual mode no callback runs before
    // Advance.
    calls.killInside = Timers().SetEvent(100, 10, &Record, reinterpret_cast<uintptr_t>(&calls));
    Timers().Advance(500);
    EXPECT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(Timers().GetTimerCount(), 0);
}

TEST_F(TimerServiceTest, TimersThatCannotBeMadeAnswerZeroAndPeriodsMustMatch)
{
    // A missing callback and a period of 0 are both refused with id 0.
    EXPECT_EQ(Timers().SetEvent(100, 10, nullptr, 0), 0u);
    EXPECT_EQ(Timers().SetEvent(0, 10, &Record, 0), 0u);
    EXPECT_EQ(Timers().EndPeriod(100), Tmr::TimerResult::NoCanDo) << "no period was begun";
    EXPECT_EQ(Timers().BeginPeriod(100), Tmr::TimerResult::Ok);
    EXPECT_EQ(Timers().GetPeriodCount(), 1);
    EXPECT_EQ(Timers().EndPeriod(100), Tmr::TimerResult::Ok);
    EXPECT_EQ(Timers().GetPeriodCount(), 0);
}

// A callback that stays inside until the test lets it go.
struct Gate
{
    std::atomic<int> inside { 0 };
    std::atomic<int> most { 0 }; // the most callbacks inside at once
    std::atomic<int> calls { 0 };
    std::atomic<int> held { 0 }; // callbacks inside that found the gate shut
    std::atomic<bool> open { true };
    std::atomic<std::thread::id> thread {};
};

void Wait(unsigned, unsigned, uintptr_t user, uintptr_t, uintptr_t)
{
    auto* gate = reinterpret_cast<Gate*>(user);
    gate->thread = std::this_thread::get_id();
    // The count includes this callback, so a value of 2 would show an overlap.
    const int now = ++gate->inside;
    gate->most = std::max(gate->most.load(), now);
    if (!gate->open) {
        // Counted only when the gate was found shut, so held at 1 tells a test that a callback is
        // truly stuck and not just passing through.
        ++gate->held;
        while (!gate->open)
            std::this_thread::sleep_for(1ms);
        --gate->held;
    }
    // Staying inside a little longer gives overlapping callbacks a chance to show.
    std::this_thread::sleep_for(2ms);
    --gate->inside;
    ++gate->calls;
}

// Polls about every millisecond, for some two seconds at the least, and asks once more at the end
// so that a late success still counts.
template <class Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        std::this_thread::sleep_for(1ms);
    return condition();
}

// Kills the timer from another thread while its callback is inside, and
// checks that the kill returns only after the callback has.
void KillWaitsForTheRunningCallback(Tmr::TimerService& timers, Gate& gate, unsigned id)
{
    // The caller must have shut the gate; without a callback held inside, the kill would have
    // nothing to wait for.
    ASSERT_TRUE(WaitFor([&] { return gate.held.load() == 1; }));
    std::atomic<bool> killed { false };
    std::thread killer([&] {
        timers.KillEvent(id);
        killed = true;
    });
    // Time for the other thread to get into KillEvent, so that the check below means something.
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(killed) << "the kill waits while the callback runs";
    // The gate must open before the join: the killer waits for the callback, and the callback
    // waits for the gate.
    gate.open = true;
    killer.join();
    EXPECT_EQ(gate.inside.load(), 0) << "the kill came back after the callback";
}

TEST_F(TimerServiceTest, CallbacksRunOneAfterAnotherOnOneThreadOfTheirOwn)
{
    // Undoes the manual mode that SetUp switched on, so that the service's own thread fires the
    // timers.
    Timers().SetManualTicks(false);
    Gate gate;
    const unsigned a = Timers().SetEvent(5, 1, &Wait, reinterpret_cast<uintptr_t>(&gate));
    const unsigned b = Timers().SetEvent(5, 1, &Wait, reinterpret_cast<uintptr_t>(&gate));
    ASSERT_TRUE(WaitFor([&] { return gate.calls.load() >= 10; }));
    EXPECT_EQ(gate.most.load(), 1) << "never two callbacks at once";
    EXPECT_NE(gate.thread.load(), std::this_thread::get_id());
    // With b gone before the gate shuts, the callback that gets held can only belong to a, the
    // timer that is killed next.
    Timers().KillEvent(b);
    gate.open = false;
    KillWaitsForTheRunningCallback(Timers(), gate, a);
}

TEST_F(TimerServiceTest, AKillFromAnotherThreadWaitsForTheRunningCallbackInBothModes)
{
    Gate gate;
    gate.open = false;
    const unsigned id = Timers().SetEvent(100, 10, &Wait, reinterpret_cast<uintptr_t>(&gate));
    // In manual mode the callback runs on the thread that calls Advance. On the test's own thread
    // it would block at the gate and nothing could open it.
    std::thread ticker([] { Tmr::TimerService::Instance().Advance(100); });
    KillWaitsForTheRunningCallback(Timers(), gate, id);
    ticker.join();

    Timers().SetManualTicks(false);
    // The first round left the gate open, so it is shut again before the real timer starts.
    gate.open = false;
    const unsigned real = Timers().SetEvent(5, 1, &Wait, reinterpret_cast<uintptr_t>(&gate));
    KillWaitsForTheRunningCallback(Timers(), gate, real);
}

} // namespace
