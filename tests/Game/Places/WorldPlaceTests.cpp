/*
 * Checks the evening factor of a level's fog at given times of day: 0 before the start or with
 * fading off, 1 from seven o'clock on, and a straight rise between.
 */
#include "Game/Places/WorldPlace.h"
#include "Game/Services/LevelParameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WorldPlace, TheEveningFactorFadesFromTheStartToSevenOClock)
{
    LevelParameter level;
    level.fogFading = true;
    struct Case
    {
        bool fading;
        float start;
        float hours;
        float evening;
    };
    // From 17:00 to 19:00 is two hours, so 18:00 gives 1 / 2 = 0.5.
    for (const Case& c : { Case { true, 17.0f, 18.0f, 0.5f }, Case { true, 17.0f, 16.0f, 0.0f },
             Case { true, 17.0f, 19.0f, 1.0f }, Case { false, 17.0f, 18.0f, 0.0f },
             // A start at 19:00 divided by zero: the evening is simply full.
             Case { true, 19.0f, 19.0f, 1.0f }, Case { true, 20.0f, 21.0f, 1.0f } }) {
        level.fogFading = c.fading;
        level.fogFadingStartTime = c.start;
        // The table is in hours, the function takes seconds.
        const float e = WorldPlace::EveningFactor(level, c.hours * 3600.0f);
        EXPECT_TRUE(std::isfinite(e));
        EXPECT_FLOAT_EQ(e, c.evening) << c.start << " at " << c.hours;
    }
}

} // namespace
