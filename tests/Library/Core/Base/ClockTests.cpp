#include "Library/Core/Base/Clock.h"
#include "Library/Core/Base/PerformanceTimer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(Clock, SecondsNeverGoBackwards)
{
    double previous = GetSeconds();
    for (int i = 0; i < 1000; ++i) {
        const double now = GetSeconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_GT(GetCalendarTime(), 1600000000);
}

TEST(PerformanceTimer, ReadingGrowsUntilRestarted)
{
    PerformanceTimer timer;
    double reading = timer.GetElapsedSeconds();
    while (reading < 0.05) {
        const double next = timer.GetElapsedSeconds();
        ASSERT_GE(next, reading);
        reading = next;
    }
    timer.Restart();
    EXPECT_LT(timer.GetElapsedSeconds(), 0.05);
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
    const std::string seconds = line.substr(prefix.size(), line.size() - prefix.size() - 5);
    EXPECT_EQ(seconds.size() - seconds.find('.'), 7u) << "six decimals: " << seconds;
}
