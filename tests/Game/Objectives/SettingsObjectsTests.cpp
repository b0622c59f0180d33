/*
 * Writes settings objects to text and reads them back, checking that nothing is lost and that
 * groups and names land where a reader expects them. The level tests check the text for order and
 * then copy through CopyObjectSettings; the objective test goes the whole way with Written and
 * Read. Each round trip sets a few values that differ from the defaults, so a field that was
 * skipped shows up as a default in the copy.
 */
#include "Game/Objectives/GameObjective.h"
#include "Game/Objectives/ObjectiveManager.h"
#include "Game/Services/LevelParameter.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/ObjectSettings.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Files/TextBufferFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The examination's kind of level: its own group inside the level's.
class ExaminationLevel : public LevelParameter
{
public:
    // Adds its group from inside the level's own serialization. The same code serves writing and
    // copying, since the serializer decides the direction.
    void SerializeExtra(Serializer& serializer) override
    {
        serializer.BeginGroup("Examination", "Unknown");
        serializer.SerializeInt("Tables", tables);
        serializer.EndGroup();
    }
    int tables = 1;
};

std::string Written(Object& object, const char* name)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, object);
    return text.Text();
}

// Takes whatever object name the text carries. The buffer is handed over as a bare pointer and
// length, so the text has to outlive the reader; the cast is there because setBuffer wants a
// non-const pointer.
void Read(const std::string& text, Object& object)
{
    MemFile view;
    view.setBuffer(const_cast<char*>(text.data()), static_cast<int>(text.size()), nullptr);
    std::unique_ptr<MemFile> file(view.clone());
    AsciiSerializer reader(*file, "test.txt");
    reader.SerializeObject(AsciiSerializer::AnyObjectName, object);
}

TEST(LevelParameters, TheDerivedGroupsComeLastInsideTheLevelsGroupAndEverythingRoundTrips)
{
    ExaminationLevel source;
    source.fogEnabled = true;
    source.fogFadingMorningEndTime = 9.25f;
    source.levelMusic = "yard";
    source.overviewMaximum = Vector2(300.0f, 400.0f);
    source.tables = 3;
    const std::string text = Written(source, "LevelParameter");
    const size_t maximum = text.find("\"Maximum Point\"");
    const size_t extra = text.find("[Examination]");
    ASSERT_NE(maximum, std::string::npos);
    ASSERT_NE(extra, std::string::npos);
    // The last of the level's own entries checked here has to precede the derived group.
    EXPECT_LT(maximum, extra);
    EXPECT_LT(text.find("[Fog]"), text.find("[Overview Map]"));

    ExaminationLevel copy;
    CopyObjectSettings(source, copy);
    EXPECT_TRUE(copy.fogEnabled);
    EXPECT_FLOAT_EQ(copy.fogFadingMorningEndTime, 9.25f);
    EXPECT_STREQ(copy.levelMusic.CStr(), "yard");
    EXPECT_FLOAT_EQ(copy.overviewMaximum.y, 400.0f);
    EXPECT_EQ(copy.tables, 3);
}

TEST(LevelParameters, AFreshLevelHasTheDefaults)
{
    const LevelParameter level;
    EXPECT_EQ(level.shadowOffset, Vector3(2.5f, 7.0f, 0.0f));
    EXPECT_FLOAT_EQ(level.shadowColor.r, 0.7f);
    EXPECT_TRUE(level.directionalGlow);
    EXPECT_FLOAT_EQ(level.fogEnd, 250.0f);
    EXPECT_FLOAT_EQ(level.fogFadingStartTime, 16.0f);
    EXPECT_FLOAT_EQ(level.gradientMinValue, 0.5f);
    EXPECT_FLOAT_EQ(level.overviewMinimum.x, -600.0f);
}

TEST(ObjectiveSettings, RecordsAreReadUnderTheirObjectiveNames)
{
    ObjectiveManager source;
    source.GetObjective(25)->endMessage = 4242;
    source.GetObjective(3)->priority = 9;
    const std::string text = Written(source, "Objectives");
    EXPECT_NE(text.find("\"QUALIFICATION_EXCERCISE_THERAPY\""), std::string::npos);
    EXPECT_NE(text.find("\"feed threshold value\""), std::string::npos);

    ObjectiveManager copy;
    Read(text, copy);
    EXPECT_EQ(copy.GetObjective(25)->endMessage, 4242);
    EXPECT_EQ(copy.GetObjective(3)->priority, 9);
    // Objectives that were not touched keep -1 as their message, and index 26 shows that a record
    // read back still sits in its own slot.
    EXPECT_EQ(copy.GetObjective(4)->beginMessage, -1);
    EXPECT_EQ(copy.GetObjective(26)->index, 26);
}

} // namespace
