/*
 * Checks what a horse record answers about itself: the model files, mesh names and textures its
 * look selects, how a meal and an inpatient stay run down, and which condition and stars it shows.
 * A look is found in two steps: the record holds a catalogue index, and the shared HorseCatalog
 * gives the body and coat for it. Tests that need a certain look therefore fill the catalogue
 * before they ask the horse. The last two tests pin the order of the yard's load lists and of the
 * settings fields.
 */
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseData.h"
#include "SettingsText.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// A catalogue whose file horses 10.. wear the given bodies and coats.
class HorseDataTest : public testing::Test
{
protected:
    // The count written includes the ten places before the file horses: one look gives a count of
    // 11 and the item "Horse 1", which a test then reaches as catalogue index 10. Each pair is the
    // body model first and the coat second.
    void SetCatalog(const std::vector<std::pair<int, int>>& looks)
    {
        std::string text = "class type: \"class HorseCatalogItemProxy\"\n[Catalog] \"Horse Catalog\"\n{\n"
                           "    \"Horse Count\" "
            + std::to_string(10 + looks.size()) + "\n";
        for (size_t n = 0; n < looks.size(); ++n)
            text += "    [HorseCatalogItem] \"Horse " + std::to_string(n + 1) + "\"\n    {\n        \"Model\" "
                + std::to_string(looks[n].first) + "\n        \"Texture\" " + std::to_string(looks[n].second)
                + "\n    }\n";
        ASSERT_TRUE(ReadSettings(text + "}\n", HorseCatalog::Instance()->GetProxy()));
    }
    // The catalogue is a singleton that outlives the fixture, so without a fresh proxy the looks
    // of one test would still be there in the next.
    void TearDown() override { HorseCatalog::Instance()->GetProxy() = HorseCatalogItemProxy(); }
};

} // namespace

TEST_F(HorseDataTest, ANewRecordIsAnEmptySlot)
{
    // Both constructors are held to the same defaults: a name and a catalogue index do not make a
    // slot occupied.
    for (const HorseData& horse : { HorseData(), HorseData("Blaze", 11) }) {
        EXPECT_TRUE(horse.IsEmpty());
        EXPECT_EQ(horse.GetPrice(), 100);
        EXPECT_EQ(horse.GetDiseaseIndex(), -1);
        EXPECT_TRUE(horse.IsReadyAtDayStart());
        EXPECT_TRUE(horse.GetProperties().IsHorse());
    }
    EXPECT_STREQ(HorseData().GetName().CStr(), "UNSET NAME");
    EXPECT_EQ(HorseData().GetCatalogIndex(), -1);
    EXPECT_STREQ(HorseData("Blaze", 11).GetName().CStr(), "Blaze");
    EXPECT_EQ(HorseData("Blaze", 11).GetCatalogIndex(), 11);
}

TEST_F(HorseDataTest, ABraidedBrownHorseWearsTheBraidedPiecesAndMane)
{
    SetCatalog({ { 0, 1 } });
    HorseData horse("Bess", 10);
    horse.SetBraided(true);
    EXPECT_STREQ(horse.GetManeModelFile(), "<CP>/models/Horse_ManeBraid.sn2");
    EXPECT_STREQ(horse.GetManeMeshName(), "Mane_braidedShape");
    EXPECT_STREQ(horse.GetTailModelFile(), "<CP>/models/Horse_TailBraid.sn2");
    EXPECT_STREQ(horse.GetTailMeshName(), "Tail_braidedShape");
    EXPECT_STREQ(horse.GetManeTexture(false).CStr(), "<CP>/models_textures/horse_mane_brown_braid.tga");
    EXPECT_STREQ(horse.GetBodyModelFile(), "<CP>/models/Horse_Hannoverian.sn2");
    EXPECT_STREQ(horse.GetBodyMeshName(), "Hann_bodyShape");
    EXPECT_STREQ(horse.GetTeethMeshName(), "Hann_teethShape");
    // Without the braid the tail's file changes too: the braided pieces have files without a
    // body's name, the long ones belong to the Hannoverian.
    horse.SetBraided(false);
    EXPECT_STREQ(horse.GetManeMeshName(), "Mane_longShape");
    EXPECT_STREQ(horse.GetTailModelFile(), "<CP>/models/Horse_Hannoverian_TailLong.sn2");
}

TEST_F(HorseDataTest, ThePalominoWearsTheBlackMane)
{
    SetCatalog({ { 0, 3 } });
    HorseData horse("Goldie", 10);
    // The flag picks the _low file for the coat; the mane texture asked for with true has no such
    // ending.
    EXPECT_STREQ(horse.GetCoatTexture(true), "<CP>/models_textures/Horse_White_low.tga");
    EXPECT_STREQ(horse.GetCoatTexture(false), "<CP>/models_textures/Horse_White.tga");
    EXPECT_STREQ(horse.GetManeTexture(true).CStr(), "<CP>/models_textures/horse_mane_black.tga");
}

TEST_F(HorseDataTest, ALookWithoutPiecesFallsBackToTheHannoverianCoatZeroAndNoTack)
{
    SetCatalog({ { 2, 9 } });
    HorseData horse("Odd", 10);
    horse.SetSaddle(7);
    // The record keeps saddle 7 as given; it is the getters that warn and fall back, so the
    // capture has to be open before the first of them runs.
    ConsoleCapture console;
    EXPECT_STREQ(horse.GetTeethMeshName(), "Hann_teethShape");
    EXPECT_STREQ(horse.GetCoatTexture(false), "<CP>/models_textures/Horse_Black_Socks.tga");
    EXPECT_STREQ(horse.GetSaddleTexture(), "");
    EXPECT_TRUE(console.Contains("body model 2 has no model pieces, using model 0"));
    EXPECT_TRUE(console.Contains("coat 9 does not exist, using coat 0"));
    EXPECT_TRUE(console.Contains("saddle 7 does not exist, showing none"));
}

TEST_F(HorseDataTest, TackTexturesByIndex)
{
    HorseData horse;
    EXPECT_STREQ(horse.GetSaddleTexture(), "");
    EXPECT_STREQ(horse.GetBlanketTexture(), "");
    horse.SetSaddle(2);
    horse.SetBlanketed(true);
    EXPECT_STREQ(horse.GetSaddleTexture(), "<CP>/models_textures/SaddleBlack.tga");
    EXPECT_STREQ(horse.GetBlanketTexture(), "<CP>/models_textures/blanketB.tga");
    EXPECT_STREQ(HorseData::GetSaddleTextureFile(3), "<CP>/models_textures/SaddleWhiteBrown.tga");
    horse.SetBlanketed(false);
    EXPECT_EQ(horse.GetBlanket(), 0);
    EXPECT_STREQ(HorseData::GetSkeletonModelFile(true), "<CP>/models/Horse_Generic_ModelCOL.sn2");
    EXPECT_STREQ(HorseData::GetTackModelFile(), "<CP>/models/Tack_Generic_Model_alltogether.sn2");
}

TEST_F(HorseDataTest, AMealRunsDownOnlyInTheStallAndStopsAtMinusOne)
{
    // StartEating takes the meal's length from here. In the paddock nothing is taken off it; in
    // the stall 0.5 - 2.0 would be -1.5 and stops at -1.
    BehaviourParameter::Instance()->eatTime = 0.5f;
    HorseData horse;
    horse.StartEating(2);
    EXPECT_TRUE(horse.IsEating());
    EXPECT_TRUE(horse.IsFedToday());
    horse.SetLocation(HorseData::InPaddock);
    horse.UpdateEating(1.0f);
    EXPECT_FLOAT_EQ(horse.GetTimeToEat(), 0.5f);
    horse.SetLocation(HorseData::InStall);
    horse.UpdateEating(2.0f);
    EXPECT_FLOAT_EQ(horse.GetTimeToEat(), -1.0f);
    // A new meal sets the time back to 0.5, so one more unit ends at -0.5. Counting on from -1
    // would have stayed at -1.
    horse.StartEating(0);
    horse.UpdateEating(1.0f);
    EXPECT_FLOAT_EQ(horse.GetTimeToEat(), -0.5f);
    EXPECT_FALSE(horse.IsEating());
    BehaviourParameter::Instance()->eatTime = 60.0f;
}

TEST_F(HorseDataTest, ConditionByPlaceBlanketAndReadiness)
{
    // Without a blanket, location 1 gives 1 when ready and 2 when not, while locations 0 and 2
    // give 0. With a blanket, location 0 gives 3 and locations 1 and 2 give 4. The last row checks
    // that a number such as 7 falls back to 0.
    const struct
    {
        int location;
        bool blanketed;
        bool ready;
        int condition;
    } cases[] = {
        { 0, false, false, 0 },
        { 2, false, true, 0 },
        { 1, false, true, 1 },
        { 1, false, false, 2 },
        { 0, true, false, 3 },
        { 1, true, true, 4 },
        { 2, true, true, 4 },
        { 7, false, false, 0 },
    };
    for (const auto& c : cases) {
        HorseData horse;
        horse.SetLocation(c.location);
        horse.SetBlanketed(c.blanketed);
        horse.SetReadyAtDayStart(c.ready);
        EXPECT_EQ(horse.GetCondition(), c.condition) << c.location << c.blanketed << c.ready;
    }
}

TEST_F(HorseDataTest, TheLastInpatientDayDischargesOnce)
{
    HorseData horse;
    // With no days set, a countdown must not discharge the horse; the discharge belongs to the
    // step from 1 to 0.
    horse.CountDownInpatientDays();
    EXPECT_FALSE(horse.GetProperties().IsDischarged());
    horse.SetInpatientDaysRemaining(1);
    horse.CountDownInpatientDays();
    EXPECT_EQ(horse.GetInpatientDaysRemaining(), 0);
    EXPECT_TRUE(horse.GetProperties().IsDischarged());
}

TEST_F(HorseDataTest, StarsAreCounted)
{
    HorseData horse;
    horse.SetStar(HorseData::StarHygiene, true);
    horse.SetStar(HorseData::StarStress, true);
    EXPECT_EQ(horse.CountStars(), 2);
    horse.ClearStars();
    EXPECT_EQ(horse.CountStars(), 0);
}

TEST_F(HorseDataTest, TheYardLoadsEachModelFileOnceAndEveryTextureInOrder)
{
    // Both horses share body 0, so the second adds no model file. Their coats 0 and 2 differ, and
    // each brings its own textures.
    SetCatalog({ { 0, 0 }, { 0, 2 } });
    const auto models = HorseData::GetCatalogModelFiles();
    const std::vector<std::pair<std::string, int>> expected = {
        { "<CP>/models/Horse_Hannoverian.sn2", 1 },
        { "<CP>/models/Horse_ManeBraid.sn2", 1 },
        { "<CP>/models/Horse_Hannoverian_ManeLong.sn2", 1 },
        { "<CP>/models/Horse_TailBraid.sn2", 1 },
        { "<CP>/models/Horse_Hannoverian_TailLong.sn2", 1 },
        { "<CP>/models/Tack_Generic_Model_alltogether.sn2", 0 },
        { "<CP>/models/Horse_Hannoverian_Saddle.sn2", 1 },
    };
    ASSERT_EQ(models.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(models[i].first.CStr(), expected[i].first.c_str());
        EXPECT_EQ(models[i].second, expected[i].second);
    }
    const auto textures = HorseData::GetCatalogTextureFiles();
    // Unlike the models, repeated textures stay in the list: two coats with a full and a low file,
    // four mane entries for each horse, then the three saddles, 4 + 8 + 3 = 15.
    const std::vector<std::string> expectedTextures = {
        "<CP>/models_textures/Horse_Black_Socks.tga",
        "<CP>/models_textures/Horse_Black_Socks_low.tga",
        "<CP>/models_textures/Horse_Red_Strip.tga",
        "<CP>/models_textures/Horse_Red_Strip_low.tga",
        "<CP>/models_textures/horse_mane_black.tga",
        "<CP>/models_textures/horse_mane_black_braid.tga",
        "<CP>/models_textures/horse_mane_black.tga",
        "<CP>/models_textures/horse_mane_black_braid.tga",
        "<CP>/models_textures/horse_mane_red.tga",
        "<CP>/models_textures/horse_mane_red_braid.tga",
        "<CP>/models_textures/horse_mane_red.tga",
        "<CP>/models_textures/horse_mane_red_braid.tga",
        "<CP>/models_textures/SaddleBrownBlack.tga",
        "<CP>/models_textures/SaddleBlack.tga",
        "<CP>/models_textures/SaddleWhiteBrown.tga",
    };
    ASSERT_EQ(textures.size(), expectedTextures.size());
    for (size_t i = 0; i < textures.size(); ++i)
        EXPECT_STREQ(textures[i].CStr(), expectedTextures[i].c_str()) << i;
}

TEST_F(HorseDataTest, SettingsNameEveryFieldInOrder)
{
    HorseData horse;
    RecordingSerializer recorder;
    horse.Serialize(recorder, "Horse 0");
    // These 24 calls are the opening of the group, 22 fields and the opening of the nested
    // AnimalData group, which carries the horse's label. The order is not that of the saved
    // profile, where for example the braid comes before the catalogue index.
    const std::vector<std::string> head(recorder.calls.begin(), recorder.calls.begin() + 24);
    EXPECT_EQ(head,
        (std::vector<std::string> { "group HorseData Horse 0", "int UniqueId", "string horseName", "int daysOwned",
            "int daysWorking", "int Price", "int catalogIndex", "int saddle", "int blanket", "int location",
            "int locationInfo", "bool is treated", "int treatment count", "bool is recovering", "bool isValid",
            "float timeToEat", "int currentFoodType", "bool isBraided", "bool Star Hygiene", "bool Star Hygiene Hoof",
            "bool Star Stress", "int DiseaseIndex", "int InpatientDaysRemaining", "group AnimalData Horse 0" }));
    EXPECT_EQ(recorder.calls.back(), "end");
}
