/*
 * Checks the description of a person's look: which meshes, shader slots, skins and animations
 * belong to a type, and which of them a random draw picks. Static calls take a row number, while
 * calls on a person use the type it was given by Randomize or by reading. Drawn looks are also
 * written to settings text and read back, and a text with unusual counts shows that the lists
 * follow the file.
 */
#include "Game/Data/Records/ModelData.h"
#include "tests/Game/Data/SettingsText.h"

#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/Game/Data/DescriptionTables.inc"

TEST(ModelData, BothNpcRowsShareTheAnimationList)
{
    for (int row = 0; row < 2; ++row) {
        // The count is asserted first because the loop below indexes the expected table with it.
        // Column 0 of that table is the role, column 1 the short file name.
        ASSERT_EQ(ModelData::GetAnimationCount(row), int(std::size(NpcAnimations)));
        for (int i = 0; i < ModelData::GetAnimationCount(row); ++i) {
            EXPECT_STREQ(ModelData::GetAnimationRole(row, i).CStr(), NpcAnimations[i][0]);
            EXPECT_STREQ(ModelData::GetAnimationFile(row, i, true).CStr(), NpcAnimations[i][1]);
        }
    }
}

TEST(ModelData, AShopkeeperHasNoSelectionsNorSkins)
{
    ModelData person;
    // Randomize also sets the type. Type 2 has nothing to draw, so both lists stay empty, yet the
    // bone and animation names are still found through the type.
    person.Randomize(2);
    EXPECT_EQ(person.GetType(), 2);
    EXPECT_EQ(person.GetSelectionCount(), 0);
    EXPECT_EQ(person.GetSkinCount(), 0);
    EXPECT_STREQ(person.GetRootBoneName(), "Shopkeeper_AcademyDirector_SinewRootBone");
    EXPECT_STREQ(
        person.GetAnimationFile(0, false).CStr(), "<CP>/animations/Shopkeeper_AcademyDirector_Animation_Idle.sn2");
    EXPECT_STREQ(person.GetAnimationRole(0).CStr(), "Idle");
}

TEST(ModelData, AWomanWithAHatDrawsHairColourAndHatVariant)
{
    // A fixed seed makes the hundred draws the same on each run, so the check that both a hat and
    // bare hair turn up cannot fail by chance.
    SetSeed(5);
    bool sawHat = false;
    bool sawHair = false;
    for (int n = 0; n < 100; ++n) {
        ModelData person;
        person.Randomize(0);
        ASSERT_EQ(person.GetSelectionCount(), 5);
        ASSERT_EQ(person.GetSkinCount(), 1);
        // A mesh name without "hair" in it means that a hat was drawn.
        const bool hat = std::strstr(person.GetMeshName(0).CStr(), "hair") == nullptr;
        // The first slot colours the hair in both cases; a hat adds a second slot for its own
        // variant.
        EXPECT_EQ(person.GetSlotCount(0), hat ? 2 : 1);
        EXPECT_STREQ(person.GetSlotShaderName(0, 0).CStr(), "Hair_shader");
        EXPECT_EQ(person.GetSlotKind(0, 0), ModelDescription::Hair);
        if (hat) {
            EXPECT_EQ(person.GetSlotKind(0, 1), ModelDescription::HeadTop);
        }
        sawHat |= hat;
        sawHair |= !hat;
        EXPECT_EQ(person.GetSlotCount(1), 0);
        EXPECT_STREQ(person.GetMeshName(1).CStr(), "NPC_female_julie_headShape");
        EXPECT_STREQ(person.GetMeshFile(2).CStr(), "<CP>/models/NPC_female_body_npcdefaultbody.sn2");
        EXPECT_STREQ(person.GetSkinShaderName(0).CStr(), "Skin_julie_shader");
    }
    EXPECT_TRUE(sawHat && sawHair);
}

TEST(ModelData, TextureFilesFollowTheDrawnVariants)
{
    ModelData person(1);
    person.Randomize(1);
    // The mesh is set by hand after the draw, so the name expected below does not depend on the
    // random numbers.
    person.SetMeshIndex(0, 3); // fred_cowboyhat_medium
    const std::string text = WriteSettings(person, "p");
    ModelData read;
    ASSERT_TRUE(ReadSettings(text, read));
    EXPECT_EQ(read.GetType(), 1);
    EXPECT_EQ(read.GetSelectionCount(), 5);
    EXPECT_EQ(read.GetMeshIndex(0), 3);
    EXPECT_STREQ(read.GetMeshName(0).CStr(), "NPC_male_fred_cowboyhat_mediumShape");
    const std::string skin = read.GetSkinTextureFile(0).CStr();
    // No seed is set in this test, so only the start of the skin name is known; its ending depends
    // on the draw.
    EXPECT_EQ(skin.rfind("<CP>/models_textures/Male_fred_skin_", 0), 0u) << skin;
    // For the same reason the texture is compared with that of the person written, which shows
    // that the drawn variant went through the text.
    EXPECT_STREQ(read.GetTextureFile(4, 0).CStr(), person.GetTextureFile(4, 0).CStr());
}

TEST(ModelData, AnimationsOfTheNpcRowsAreShared)
{
    EXPECT_STREQ(ModelData::GetAnimationFile(0, 0, true).CStr(), "AvatarFemale_IdleNR");
    EXPECT_STREQ(ModelData::GetAnimationFile(0, 0, false).CStr(), "<CP>/animations/AvatarFemale_IdleNR.sn2");
    EXPECT_STREQ(ModelData::GetAnimationFile(1, 1, true).CStr(), "AvatarFemale_WalkLoopNR");
    EXPECT_EQ(ModelData::GetAnimationCount(0), 35);
    EXPECT_EQ(ModelData::GetAnimationCount(1), 35);
    EXPECT_STREQ(ModelData::GetAnimationRole(1, 34).CStr(), "StandUpRabbitEarsUp");
    // An unknown row, or an animation number past the end of a known row, gives zero or an empty
    // string. Row 2 has an animation 0 but no 1.
    EXPECT_EQ(ModelData::GetAnimationCount(9), 0);
    EXPECT_STREQ(ModelData::GetAnimationRole(9, 0).CStr(), "");
    EXPECT_STREQ(ModelData::GetAnimationFile(2, 1, true).CStr(), "");
}

TEST(ModelData, SettingsWithOtherCountsResizeTheLists)
{
    ModelData person;
    ASSERT_TRUE(ReadSettings("class type: \"class ModelData\"\n"
                             "[ModelData] \"p\"\n"
                             "{\n"
                             "    \"Type\" 1\n"
                             "    \"Number of meshes\" 2\n"
                             "    [Variant Meshes] \"p\"\n"
                             "    {\n"
                             "    }\n"
                             "    \"Number of shaders\" 1\n"
                             "}\n",
        person));
    // The file's count wins over the five selections that a draw makes for this type. Entries the
    // text does not fill hold -1, and their names come out empty.
    EXPECT_EQ(person.GetSelectionCount(), 2);
    EXPECT_EQ(person.GetMeshIndex(1), -1);
    EXPECT_STREQ(person.GetMeshName(1).CStr(), "");
    EXPECT_EQ(person.GetSkinIndex(0), -1);
    EXPECT_STREQ(person.GetSkinTextureFile(0).CStr(), "");

    // A person that was neither drawn nor read writes its type alone, without counts or lists.
    RecordingSerializer recorder;
    ModelData none;
    none.Serialize(recorder, "n");
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "group ModelData n", "int Type", "end" }));
}
