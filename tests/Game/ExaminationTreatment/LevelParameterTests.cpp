// The treatment room's level parameters: the shadow of each species and
// the time settings after the level's own groups.
#include "Game/ExaminationTreatment/ExaminationTreatmentLevelParameter.h"
#include "tests/Game/Data/SettingsText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The recording serializer logs each call as its type and name, so the log's order is the order of
// the fields in a settings file. The checks count from the shadow group's heading, so adding,
// removing or moving a field in either group shifts every index after it.
TEST(ExaminationLevel, TheSpeciesShadowsAndTimesFollowTheLevelsGroupsInTheirOrder)
{
    ExaminationTreatmentLevelParameter level;
    RecordingSerializer fields;
    level.Serialize(fields, "LevelParameter");
    const auto& calls = fields.calls;
    // A call that was never logged gives calls.size(), so a missing "Maximum Point" fails the
    // order check below instead of passing it.
    const auto at
        = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    ASSERT_LT(at("vector2 Maximum Point"), at("group Animal Shadow Offsets Unknown"));
    const long first = at("group Animal Shadow Offsets Unknown");
    const std::vector<std::string> expected = { "vector3 Budgie", "vector3 Budgie2", "vector3 Cat", "vector3 Cat2" };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(calls[size_t(first) + 1 + i], expected[i]);
    // Each species takes two vectors, the bare name first and the name with "2" second, so species
    // s starts at first + 1 + 2 * s. RabbitEarsUp at 17 is species 8 and Horse at 19 is species 9,
    // the last before the group's "end" at 21.
    EXPECT_EQ(calls[size_t(first) + 17], "vector3 RabbitEarsUp");
    EXPECT_EQ(calls[size_t(first) + 19], "vector3 Horse");
    EXPECT_EQ(calls[size_t(first) + 20], "vector3 Horse2");
    EXPECT_EQ(calls[size_t(first) + 21], "end");
    EXPECT_EQ(calls[size_t(first) + 22], "group Time Settings Unknown");
    // The time group opens at 22 and its nine entries run from 23 to 31, so this is its last. Its
    // default of 300 is therefore also the last float logged.
    EXPECT_EQ(calls[size_t(first) + 31], "float Inpatient Pickup GameTime");
    EXPECT_EQ(fields.floats.back(), 300.0f);
    EXPECT_EQ(calls[calls.size() - 2], "end");
    EXPECT_EQ(calls.back(), "end") << "inside the level's group";
}

TEST(ExaminationLevel, SettingsNamingOneDirectionChangeThatAlone)
{
    ExaminationTreatmentLevelParameter level;
    ASSERT_TRUE(
        ReadSettings("class type: \"class ExaminationTreatment::ExaminationTreatmentLevelParameter\"\n"
                     "[LevelParameter] \"LevelParameter\"\n{\n"
                     "    [Animal Shadow Offsets] \"Unknown\"\n    {\n        \"Cat2\" 1 2 3\n    }\n"
                     "    [Time Settings] \"Unknown\"\n    {\n        \"Max Treatm Only GameTime\" 1800\n    }\n"
                     "}\n",
            level));
    // "Cat2" is the second vector of species 1, its direction. That direction alone changes; the
    // other species keep straight up, and the offsets all stay zero.
    for (int species = 0; species < ExaminationTreatmentLevelParameter::SpeciesCount; ++species) {
        SCOPED_TRACE(species);
        EXPECT_EQ(level.GetShadowOffset(species), Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(
            level.GetShadowDirection(species), species == 1 ? Vector3(1.0f, 2.0f, 3.0f) : Vector3(0.0f, 1.0f, 0.0f));
    }
    EXPECT_FLOAT_EQ(level.maxTreatmentOnlyGameTime, 1800.0f);
    EXPECT_FLOAT_EQ(level.minExamTreatmentRealTime, 30.0f);
    EXPECT_FLOAT_EQ(level.maxExamTreatmentGameTime, 2700.0f);
    EXPECT_EQ(level.shadowOffset, Vector3(2.5f, 7.0f, 0.0f)) << "the level's own shadow keeps its default";

    // Index 9 is the horse, the last species, and -1 must lead to the same entry.
    level.shadowOffsets[9] = Vector3(4.0f, 0.0f, 0.0f);
    EXPECT_EQ(level.GetShadowOffset(-1), Vector3(4.0f, 0.0f, 0.0f)) << "a customer's horse is -1";
}

} // namespace
