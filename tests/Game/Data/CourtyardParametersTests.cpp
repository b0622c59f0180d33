// The yard's tuning object: the layout the level files rely on, what a
// level's block changes, and the walk speed every place shares.
#include "Game/Data/CourtyardParameters.h"
#include "SettingsText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Treats the recorded calls as brackets: a call starting with "group " opens a level and "end"
// closes one. The list of groups then fixes their order as well as their names.
TEST(CourtyardParameters, GroupsFollowOneAnotherAndEveryAngleIsMarkedForTheEditor)
{
    CourtyardParameters parameters;
    RecordingSerializer recorder;
    parameters.Serialize(recorder, "CourtyardParameters");
    std::vector<std::string> groups;
    int depth = 0;
    int deepest = 0;
    for (const std::string& call : recorder.calls) {
        if (call.rfind("group ", 0) == 0) {
            groups.push_back(call);
            // The depth is raised before the comparison, so the outer group counts as 1 and a
            // group inside it as 2. A nested group left open would push the next one to 3.
            deepest = std::max(deepest, ++depth);
        } else if (call == "end") {
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(deepest, 2) << "a nested group closes before the next opens";
    const std::vector<std::string> expected = { "group CourtyardParameters CourtyardParameters", "group Collisions ",
        "group Horse <-> Avatar collision ", "group Activities box ", "group Horse leading ", "group Paddock leading ",
        "group Cameras ", "group Bridge script boxes ", "group Back from Fields ", "group Back from Woods ",
        "group Back from Beach ", "group Back from City " };
    EXPECT_EQ(groups, expected);
    // Call 0 opens the outer group, so the walk speed is the first row, ahead of the nested
    // groups.
    EXPECT_EQ(recorder.calls[1], "float Avatar anim. speed");

    int angles = 0;
    // Starts at 1 because the check looks one call back. The search text has a capital A, so it
    // finds the rows and not the "option angle" marks themselves.
    for (size_t i = 1; i < recorder.calls.size(); ++i) {
        if (recorder.calls[i].find(" Angle") != std::string::npos) {
            EXPECT_EQ(recorder.calls[i - 1], "option angle") << recorder.calls[i];
            ++angles;
        }
    }
    // The count keeps the loop honest: if no row matched, the checks inside it would pass without
    // having run.
    EXPECT_EQ(angles, 8);
}

// Sends changed rows through text into a second object. The numbers changed here have exact binary
// forms, so plain equality is enough after the round trip.
TEST(CourtyardParameters, ABlockChangesItsRowsAndTheRestKeepTheirDefaults)
{
    CourtyardParameters written;
    written.maxLeashLength = 5.0f;
    written.activitiesBoxOffset = Vector3(0.0f, 0.0f, 0.75f);
    written.cityHorseAngle = 1.25f;
    written.upperBoxOrientation = 0.5f; // unused rows are kept all the same
    const std::string text = WriteSettings(written, "CourtyardParameters");

    CourtyardParameters read;
    ASSERT_TRUE(ReadSettings(text, read));
    EXPECT_EQ(read.maxLeashLength, 5.0f);
    EXPECT_EQ(read.activitiesBoxOffset.z, 0.75f);
    EXPECT_EQ(read.cityHorseAngle, 1.25f);
    EXPECT_EQ(read.upperBoxOrientation, 0.5f);
    // Three rows that were not changed, a position, an extent and a heading, stand for the
    // remaining defaults.
    EXPECT_EQ(read.horseInsidePaddock.x, 22.23f);
    EXPECT_EQ(read.activitiesBoxExtent.y, 0.5f);
    EXPECT_EQ(read.afterInpatientTreatment.heading, 1.73f);
}

TEST(CourtyardParameters, TheAvatarWalkSpeedReadInOnePlaceHoldsEverywhereUntilTheNextIsRead)
{
    CourtyardParameters yard;
    // A recorder built with false takes the reading path. It brings no new speed, so the default
    // must survive.
    RecordingSerializer reading(false);
    yard.Serialize(reading, "CourtyardParameters");
    EXPECT_EQ(CourtyardParameters::GetAvatarAnimSpeed(), CourtyardParameters::DefaultAvatarAnimSpeed);

    CourtyardParameters fast;
    CourtyardParameters::SetAvatarAnimSpeed(2.5f);
    const std::string text = WriteSettings(fast, "CourtyardParameters");
    // The speed belongs to the class and not to an instance. It is set back before reading, so
    // that the 2.5 found later can have come from the text alone.
    CourtyardParameters::SetAvatarAnimSpeed(CourtyardParameters::DefaultAvatarAnimSpeed);
    ASSERT_TRUE(ReadSettings(text, yard));
    CourtyardParameters town;
    EXPECT_EQ(CourtyardParameters::GetAvatarAnimSpeed(), 2.5f) << "a new instance does not reset it";
    // A value shared by the class outlives the test and has to be restored by hand.
    CourtyardParameters::SetAvatarAnimSpeed(CourtyardParameters::DefaultAvatarAnimSpeed);
}

} // namespace
