/*
 * Checks the conversion of calendar seconds to UTC dates, the decoding of packed decimal bytes,
 * and a step counter that can take back its last update.
 */
#include "Library/Core/Base/Clock.h"
#include "Library/Core/Base/TimeInfo.h"

#include <gtest/gtest.h>

TEST(Calendar, DatesOfCalendarTimesAreUtc)
{
    const struct
    {
        // The pairs lie one second apart on either side of midnight, so a rounding error or a
        // local time zone would shift a day.
        int64_t time;
        int day, month, year;
    } cases[] = {
        { 0, 1, 1, 1970 },
        { 951782399, 28, 2, 2000 }, // the last second before the leap day
        { 951782400, 29, 2, 2000 },
        { 1798761599, 31, 12, 2026 },
        { 1798761600, 1, 1, 2027 },
    };
    for (const auto& c : cases) {
        const CalendarDate date = DateOf(c.time);
        EXPECT_EQ(date.day, c.day) << c.time;
        EXPECT_EQ(date.month, c.month) << c.time;
        EXPECT_EQ(date.year, c.year) << c.time;
    }
    CalendarDate today;
    // GetDate fills its argument and returns a reference to that same object.
    EXPECT_EQ(&GetDate(today), &today);
    EXPECT_GE(today.year, 2024);
    EXPECT_TRUE(today.month >= 1 && today.month <= 12);
    EXPECT_TRUE(today.day >= 1 && today.day <= 31);
}

TEST(Calendar, PackedDecimalBytesBecomeTheirNumbers)
{
    EXPECT_EQ(BcdToInt(0x59), 59);
    EXPECT_EQ(BcdToInt(0x07), 7);
    EXPECT_EQ(BcdToInt(0x123), 23); // only the low byte's two digits
}

TEST(TimeInfo, UndoTakesBackTheLastStep)
{
    TimeInfo info;
    for (int i = 0; i < 3; ++i)
        info.Update(0.016f);
    EXPECT_FLOAT_EQ(info.GetTime(), 0.048f);
    info.Undo();
    // Written as a sum, because the expected time is what two float additions give.
    EXPECT_FLOAT_EQ(info.GetTime(), 0.016f + 0.016f);
    EXPECT_EQ(info.GetFrameCount(), 2);
}
