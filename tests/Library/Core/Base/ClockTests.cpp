/*
 * Measures real sleeps with the clock functions and the performance timer, and checks the text the
 * timer prints.
 */
#include "Library/Core/Base/Clock.h"
#include "Library/Core/Base/PerformanceTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// Both clocks count a sleep in full, and a restart counts from zero again.
TEST(Clock, SecondsCountASleep)
{
    const double before = GetSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A sleep may overrun but not fall short, so there is just a lower bound.
    EXPECT_GE(GetSeconds() - before, 0.02);
    EXPECT_GT(GetCalendarTime(), 1600000000);
}

TEST(PerformanceTimer, CountsASleepUntilRestarted)
{
    PerformanceTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double slept = timer.GetElapsedSeconds();
    EXPECT_GE(slept, 0.02);
    timer.Restart();
    // Compares with the earlier reading, which a timer that kept counting would exceed.
    EXPECT_LT(timer.GetElapsedSeconds(), slept);
}

TEST(PerformanceTimer, PrintShowsSixDecimals)
{
    PerformanceTimer timer;
    testing::internal::CaptureStdout();
    timer.Print("shared");
    const std::string line = testing::internal::GetCapturedStdout();
    const std::string prefix = "PERFORMANCE TIMER: shared: ";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    ASSERT_TRUE(line.ends_with(" sec\n")) << line;
    // The 5 is the length of " sec\n", which leaves the bare number.
    const std::string seconds = line.substr(prefix.size(), line.size() - prefix.size() - 5);
    // Counts the point and its decimals: "0.020134" has 8 characters with the point at 1, giving
    // 7.
    EXPECT_EQ(seconds.size() - seconds.find('.'), 7u) << "six decimals: " << seconds;
}
