#include "Game/Data/GameData.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Math/MathHelpers.h"

#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ProfileBytes = 5088;

struct SavedProfile
{
    std::vector<uint8_t> file = std::vector<uint8_t>(ProfileBytes);
    int used = 0;
    bool failed = false;
};

SavedProfile Save(GameData& data)
{
    SavedProfile saved;
    SetSeed(1); // the same fill after the data each time
    SaveGameArchive archive;
    archive.BeginSave(saved.file.data(), ProfileBytes);
    data.SerializeSave(archive);
    saved.used = archive.EndSave();
    saved.failed = archive.HasError();
    return saved;
}

// Loads the first bytes of the file; true when the archive stayed intact.
bool Load(std::vector<uint8_t> file, GameData& data, int bytes = ProfileBytes)
{
    SaveGameArchive archive;
    archive.BeginLoad(file.data(), bytes);
    data.SerializeSave(archive);
    archive.EndLoad();
    return !archive.HasError();
}

// A profile in the middle of a game, with a value in most saved fields.
std::unique_ptr<GameData> PlayedProfile()
{
    auto data = std::make_unique<GameData>();
    data->SetPlayerName("Marlene");
    data->SetMoney(12345);
    data->AddMoney(55);
    data->SpendMoney(20);
    data->AddCarrot();
    data->SetDay(17);
    data->SetTime(14, 30, 0);
    data->CountPatientTreated();
    data->AddStatistic(GameData::ClothesSpending, 70);
    data->AddRidingTotal(GameData::RidingTotalB, 2.5f);
    data->AdvanceClock(1.5f);
    data->SetCameraSetting(0, 0.25f);
    data->SetCameraSetting(1, 0.75f);
    data->SetFirstPlayedShown("Lexicon", true);
    data->UnlockFeature(GameData::FeatureForest);
    data->SetItemCount(34, 9);
    data->SetBookFlag(3, true);
    data->SetFacilityLevel(GameData::Stable, 2);
    data->SetFacilityUnderConstruction(GameData::DogHouse, true);
    data->SetCurrentObjective(5);
    data->SetObjectiveState(5, 2);
    data->SetBonus(3);
    data->SetBonusPickedUp(42, true);
    data->GetAvatarData().hatType = 2;
    data->GetCourtyardData().SetStallDirt(1, 0.5f);
    data->GetCityData().SetSpare(6);
    data->SetLoanInstalment(75);
    data->GetHorseOffer(2).SetTexture(3);
    data->SetFirstHorse(HorseData("Nugget", 2));
    data->AddOwnHorse(HorseData("Pepper", 11));
    data->GetHorseData(1).SetInpatientDaysRemaining(2);
    AnimalData cat;
    cat.SetSpecies(1);
    cat.SetCageIndex(3);
    cat.SetLocation(AnimalData::CatHouse);
    data->AddAnimal(cat);
    data->SetFlowerBedsState(3);
    data->SetFlowerBedsNext(1);
    return data;
}

} // namespace

TEST(ProfileSave, AProfileFillsItsFileAndLoadsBackAsItWasSaved)
{
    const auto played = PlayedProfile();
    const SavedProfile saved = Save(*played);
    ASSERT_FALSE(saved.failed);
    EXPECT_LE(saved.used, ProfileBytes);

    auto loaded = std::make_unique<GameData>();
    loaded->AddToRecentListA("Colic");
    loaded->AddGuestHorse(HorseData("Visitor", 10));
    loaded->SetObjectiveNew(9, true);
    ASSERT_TRUE(Load(saved.file, *loaded));
    // Saving again gives the same file, so every saved field came back.
    const SavedProfile again = Save(*loaded);
    EXPECT_EQ(again.used, saved.used);
    EXPECT_EQ(again.file, saved.file);

    EXPECT_STREQ(loaded->GetPlayerName().CStr(), "Marlene");
    EXPECT_EQ(loaded->GetMoney(), 12380);
    EXPECT_EQ(loaded->GetDay(), 17);
    EXPECT_FLOAT_EQ(loaded->GetCameraSetting(0), 0.25f);
    EXPECT_FLOAT_EQ(loaded->GetPlayTime(), 1.5f);
    EXPECT_FALSE(loaded->IsFeatureLocked(GameData::FeatureForest));
    EXPECT_EQ(loaded->GetHorseCount(), 2);
    EXPECT_STREQ(loaded->GetHorseData(1).GetName().CStr(), "Pepper");
    EXPECT_EQ(loaded->GetAnimalData(0).GetCageIndex(), 3);
    EXPECT_EQ(loaded->GetFlowerBedsState(), 3);
    EXPECT_EQ(loaded->GetFlowerBedsNext(), 1);
    EXPECT_EQ(loaded->GetCurrentObjective(), 5);
    // What is not part of a profile stays as it was.
    EXPECT_TRUE(loaded->IsInRecentListA("Colic"));
    EXPECT_STREQ(loaded->GetHorseData(4).GetName().CStr(), "Visitor");
    EXPECT_TRUE(loaded->IsObjectiveNew(9));
    EXPECT_EQ(loaded->GetStatistic(GameData::LoanPaidToday), 0);
}

TEST(ProfileSave, ACutProfileKeepsTheFieldsAfterTheCut)
{
    const auto played = PlayedProfile();
    const SavedProfile saved = Save(*played);
    ASSERT_FALSE(saved.failed);

    auto loaded = std::make_unique<GameData>();
    loaded->SetFlowerBedsNext(2);
    loaded->GetAnimalData(25).SetCageIndex(7);
    // The file ends inside the animal blocks.
    EXPECT_FALSE(Load(saved.file, *loaded, saved.used - 200));
    EXPECT_STREQ(loaded->GetPlayerName().CStr(), "Marlene");
    EXPECT_EQ(loaded->GetAnimalData(0).GetSpecies(), 1);
    EXPECT_EQ(loaded->GetAnimalData(25).GetCageIndex(), 7);
    EXPECT_EQ(loaded->GetFlowerBedsNext(), 2);
    EXPECT_EQ(loaded->GetFlowerBedsState(), 0);
}

TEST(ProfileSave, TheLargestProfileFits)
{
    GameData data;
    const std::string longest(GameData::MaxNameLength, 'x');
    // Names typed too long are cut, so no later save can run out of room.
    data.SetPlayerName((longest + "overflow").c_str());
    data.SetFacilityLevel(GameData::Stable, 3);
    data.SetFirstHorse(HorseData(longest.c_str(), 2));
    for (int horse = 1; horse < GameData::OwnHorseSlotCount; ++horse)
        data.AddOwnHorse(HorseData((longest + "and more").c_str(), 10));
    ASSERT_EQ(data.GetHorseCount(), 4);
    const SavedProfile saved = Save(data);
    EXPECT_FALSE(saved.failed);
    // The fixed part of such a profile, end marker included, is 4644 bytes.
    EXPECT_EQ(saved.used + 4, 4644 + 5 * GameData::MaxNameLength);

    GameData loaded;
    EXPECT_TRUE(Load(saved.file, loaded));
    EXPECT_EQ(loaded.GetHorseData(3).GetName().Length(), uint32_t(GameData::MaxNameLength));
}

TEST(ProfileSave, ValuesThatWouldIndexPastTheirTablesAreRepairedAndTheProfileReportedDamaged)
{
    GameData damaged;
    damaged.SetFacilityLevel(GameData::Stable, 2);
    damaged.AddOwnHorse(HorseData("Wild", 10));
    HorseData& horse = damaged.GetHorseData(1);
    horse.SetCatalogIndex(7);
    horse.SetSaddle(9);
    horse.SetBlanket(-3);
    horse.SetLocation(5);
    AnimalData strange;
    strange.SetSpecies(2);
    strange.SetLocation(12);
    strange.SetCageIndex(-4);
    strange.SetTextureVariant(8);
    damaged.AddAnimal(strange);
    damaged.GetAnimalData(1).StoreSpecies(40);
    damaged.SetFacilityLevel(GameData::Praxis, 9);
    damaged.SetFacilityLevel(GameData::GateWoods, -1);
    const SavedProfile saved = Save(damaged);
    ASSERT_FALSE(saved.failed);

    GameData loaded;
    ConsoleCapture console;
    EXPECT_FALSE(Load(saved.file, loaded));
    EXPECT_TRUE(console.Contains("damaged profile: horse saddle 9 is outside 0..3, using 0"));
    EXPECT_TRUE(console.Contains("damaged profile: horse catalogue index 7 names no horse"));
    const HorseData& repaired = loaded.GetHorseData(1);
    EXPECT_EQ(repaired.GetCatalogIndex(), 0);
    EXPECT_EQ(repaired.GetSaddle(), 0);
    EXPECT_EQ(repaired.GetBlanket(), 0);
    EXPECT_EQ(repaired.GetLocation(), HorseData::InStall);
    const AnimalData& animal = loaded.GetAnimalData(0);
    EXPECT_EQ(animal.GetLocation(), AnimalData::NoHouse);
    EXPECT_EQ(animal.GetCageIndex(), -1);
    EXPECT_EQ(animal.GetTextureVariant(), 0);
    EXPECT_EQ(loaded.GetAnimalData(1).GetSpecies(), AnimalData::NoSpecies);
    EXPECT_EQ(loaded.GetFacilityLevel(GameData::Praxis), 1);
    EXPECT_EQ(loaded.GetFacilityLevel(GameData::GateWoods), 0);

    GameData sound;
    sound.SetObjectiveState(3, 1);
    EXPECT_TRUE(Load(Save(sound).file, loaded)) << "an intact profile loads cleanly";
}
