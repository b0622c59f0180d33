/*
 * Pins the fixed answers of the platform queries and the text forms of the build labels.
 */
#include "Library/Platform/System/BuildInfo.h"
#include "Library/Platform/System/PlatformHooks.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(PlatformHooks, QueriesAnswerThisPlatformsFixedValues)
{
    EXPECT_STREQ(Platform::GetArenaName(), "NOTUSED");
    EXPECT_EQ(Platform::GetAllocationAlignment(), 8);
    // Starting from values other than zero shows that all four figures are really written.
    int figures[4] = { 1, 2, 3, 4 };
    Platform::GetMemoryStatistics(2, figures[0], figures[1], figures[2], figures[3]);
    for (const int figure : figures)
        EXPECT_EQ(figure, 0);
    // The capture has to exist before the call that prints.
    ConsoleCapture console;
    Platform::PrintMemoryUsage();
    EXPECT_EQ(console.Text(), "No usage on PC, but on wii...!\n");
}

TEST(PlatformHooksDeathTest, BreakpointStopsTheProgramWithoutADebugger)
{
    EXPECT_DEATH(Platform::Breakpoint(), "");
}

TEST(BuildInfo, LabelsHaveTheirFixedForms)
{
    // regex_match must cover the whole text, so the blank after the closing bracket is required.
    // The day may be padded with a blank in place of a zero.
    EXPECT_TRUE(
        std::regex_match(BuildInfo::GetBuildDate(), std::regex(R"([A-Z][a-z]{2} [ 0-9]\d \d{4} \[\d\d:\d\d:\d\d\] )")))
        << BuildInfo::GetBuildDate();
    EXPECT_STREQ(BuildInfo::GetBuildNumber(), "1");
    EXPECT_TRUE(std::regex_match(BuildInfo::GetChangeList(), std::regex(R"(CL\d+)")));
    EXPECT_TRUE(std::regex_match(BuildInfo::GetVersionLabel(), std::regex(R"(Version \d+\.\d+)")));
    for (const char* text : { BuildInfo::GetProductLabel(), BuildInfo::GetCompiler(), BuildInfo::GetBuildType() })
        EXPECT_STRNE(text, "");
}
