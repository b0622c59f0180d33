/*
 * Checks that the records of a saved game come back from the binary profile as they went in. Save
 * and Load run the same SerializeSave of a record, and the archive's begin call decides the
 * direction. Each test changes some fields, saves, loads into a second object and compares. Other
 * checks cover fields that are left out of the profile, an empty horse slot and a block that is
 * cut short.
 */
#include "Game/Data/AnimalData.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/HorseCatalogItem.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/CityData.h"
#include "Game/Data/Records/FacilityData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Services/SaveGameArchive.h"
#include "SettingsText.h"

#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Saves the record into a profile-sized file and loads it into another.
template <class Record> std::vector<uint8_t> Save(Record& record)
{
    // The buffer keeps its full size however little the record writes, so a later load has zero
    // bytes behind the record and does not run into the end of the file.
    std::vector<uint8_t> file(5088);
    SaveGameArchive archive;
    archive.BeginSave(file.data(), int(file.size()));
    record.SerializeSave(archive);
    archive.EndSave();
    EXPECT_FALSE(archive.HasError());
    return file;
}

// The file is taken by value because BeginLoad needs a pointer it may write through; the caller's
// bytes stay as they were and can be loaded again. Errors are returned rather than checked here,
// since one test expects a failure.
template <class Record> bool Load(std::vector<uint8_t> file, Record& record)
{
    SaveGameArchive archive;
    archive.BeginLoad(file.data(), int(file.size()));
    record.SerializeSave(archive);
    archive.EndLoad();
    return !archive.HasError();
}

} // namespace

TEST(SaveBlocks, AnEmptyHorseSlotIsItsIdAlone)
{
    HorseData empty;
    const std::vector<uint8_t> file = Save(empty);
    // The target starts with a name and a catalogue index of its own. An empty slot stores only
    // the id, so loading makes the horse empty and leaves the other two alone.
    HorseData loaded("Keeps", 12);
    EXPECT_TRUE(Load(file, loaded));
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_STREQ(loaded.GetName().CStr(), "Keeps");
    EXPECT_EQ(loaded.GetCatalogIndex(), 12);
}

TEST(SaveBlocks, AHorseComesBackWithItsLookTackCaseAndProperties)
{
    HorseData horse("Blaze", 11);
    horse.SetUniqueId(3);
    horse.SetBraided(true);
    horse.SetSaddle(2);
    horse.SetLocation(HorseData::InPaddock);
    horse.SetDiseaseIndex(4);
    horse.SetInpatientDaysRemaining(2);
    // Fractions such as 0.625 and 0.5 are exact in binary, so no rounding can blur the comparison.
    horse.GetProperties().SetValue(AnimalProperties::Endurance, 0.625f);
    horse.GetProperties().SetRate(AnimalProperties::FeedingRate, 0.5f);
    horse.SetCaseStage(3); // not part of the profile
    HorseData loaded;
    ASSERT_TRUE(Load(Save(horse), loaded));
    EXPECT_EQ(loaded.GetUniqueId(), 3);
    EXPECT_STREQ(loaded.GetName().CStr(), "Blaze");
    EXPECT_EQ(loaded.GetCatalogIndex(), 11);
    EXPECT_TRUE(loaded.IsBraided());
    EXPECT_EQ(loaded.GetSaddle(), 2);
    EXPECT_EQ(loaded.GetLocation(), HorseData::InPaddock);
    EXPECT_EQ(loaded.GetDiseaseIndex(), 4);
    EXPECT_EQ(loaded.GetInpatientDaysRemaining(), 2);
    EXPECT_FLOAT_EQ(loaded.GetProperties().GetValue(AnimalProperties::Endurance), 0.625f);
    EXPECT_FLOAT_EQ(loaded.GetProperties().GetRate(AnimalProperties::FeedingRate), 0.5f);
    // A new horse starts at stage 0, and the 3 set above must not reach it.
    EXPECT_EQ(loaded.GetCaseStage(), 0);
}

TEST(SaveBlocks, AnAnimalComesBackAndADamagedBlockKeepsItsProperties)
{
    AnimalData animal;
    animal.SetSpecies(6);
    animal.SetCageIndex(1);
    animal.SetLocation(AnimalData::SmallAnimalHouse);
    animal.GetProperties().SetValue(AnimalProperties::Satisfaction, 0.375f);
    const std::vector<uint8_t> file = Save(animal);
    AnimalData loaded;
    ASSERT_TRUE(Load(file, loaded));
    EXPECT_EQ(loaded.GetSpecies(), 6);
    EXPECT_EQ(loaded.GetCageIndex(), 1);
    EXPECT_EQ(loaded.GetNicknameId(), animal.GetNicknameId());
    EXPECT_FLOAT_EQ(loaded.GetProperties().GetValue(AnimalProperties::Satisfaction), 0.375f);

    std::vector<uint8_t> cut = file;
    // This leaves 60 bytes of the file. The animal's own fields lie before the cut, the end of its
    // properties behind it.
    cut.resize(8 + 8 + 7 * 4 + 4 * 4); // inside the property values
    AnimalData untouched;
    untouched.GetProperties().SetValue(AnimalProperties::Satisfaction, 0.9f);
    EXPECT_FALSE(Load(cut, untouched));
    // A failed load is not undone as a whole: the species read before the cut stays, while the
    // properties keep their old value instead of being half replaced.
    EXPECT_EQ(untouched.GetSpecies(), 6);
    EXPECT_FLOAT_EQ(untouched.GetProperties().GetValue(AnimalProperties::Satisfaction), 0.9f);
}

TEST(SaveBlocks, PlaceAvatarAndCatalogueRecordsRoundTrip)
{
    CourtyardData yard;
    yard.SetStallDirt(2, 0.5f);
    yard.SetHorseInHand(1);
    yard.SetHorseSaddled(true);
    yard.SetWentTo(CourtyardData::Town, true); // not saved
    CourtyardData yardLoaded;
    ASSERT_TRUE(Load(Save(yard), yardLoaded));
    EXPECT_FLOAT_EQ(yardLoaded.GetStallDirt(2), 0.5f);
    EXPECT_EQ(yardLoaded.GetHorseInHand(), 1);
    EXPECT_TRUE(yardLoaded.IsHorseSaddled());
    // The flag was set before saving, so finding it clear in the loaded yard shows that it never
    // entered the profile.
    EXPECT_FALSE(yardLoaded.WentTo(CourtyardData::Town));

    CityData town;
    town.SetAvatarPosition(Vector3(1.0f, 2.0f, 3.0f));
    town.SetSpare(5);
    CityData townLoaded;
    ASSERT_TRUE(Load(Save(town), townLoaded));
    EXPECT_FLOAT_EQ(townLoaded.GetAvatarPosition().z, 3.0f);
    EXPECT_EQ(townLoaded.GetSpare(), 5);

    FacilityData stable;
    stable.SetLevel(3);
    stable.SetUnderConstruction(true);
    FacilityData stableLoaded;
    ASSERT_TRUE(Load(Save(stable), stableLoaded));
    EXPECT_EQ(stableLoaded.GetLevel(), 3);
    EXPECT_TRUE(stableLoaded.IsUnderConstruction());

    // The seed fixes the drawn look. The shoe variant is set afterwards, because Randomize could
    // overwrite it.
    SetSeed(9);
    AvatarData avatar;
    avatar.Randomize();
    avatar.shoesVariant = 2;
    AvatarData avatarLoaded;
    ASSERT_TRUE(Load(Save(avatar), avatarLoaded));
    // Comparing built names checks several saved fields at once: the shoe texture depends on base,
    // shoe type and variant, the hair mesh on base, hair length and hat.
    EXPECT_STREQ(avatarLoaded.GetShoesTextureFile().CStr(), avatar.GetShoesTextureFile().CStr());
    EXPECT_STREQ(avatarLoaded.GetHairMeshName().CStr(), avatar.GetHairMeshName().CStr());

    HorseCatalogItem offer;
    offer.SetTexture(3);
    HorseCatalogItem offerLoaded;
    // The target gets a model other than the saved one, so the 0 expected below can only come from
    // the file and not from a field that loading passed over.
    offerLoaded.SetModel(2);
    ASSERT_TRUE(Load(Save(offer), offerLoaded));
    EXPECT_EQ(offerLoaded.GetTexture(), 3);
    EXPECT_EQ(offerLoaded.GetModel(), 0);
}

TEST(SaveBlocks, APersonsLookRoundTrips)
{
    SetSeed(2);
    ModelData person;
    person.Randomize(0);
    ModelData loaded;
    ASSERT_TRUE(Load(Save(person), loaded));
    // The loaded person starts without selections, so the count is asserted before the loop asks
    // for their names.
    ASSERT_EQ(loaded.GetSelectionCount(), 5);
    for (int s = 0; s < 5; ++s)
        EXPECT_STREQ(loaded.GetMeshName(s).CStr(), person.GetMeshName(s).CStr());
    // Mesh names alone would not show the drawn colours; the texture and skin files do, as they
    // depend on the stored variants.
    EXPECT_STREQ(loaded.GetTextureFile(0, 0).CStr(), person.GetTextureFile(0, 0).CStr());
    EXPECT_STREQ(loaded.GetSkinTextureFile(0).CStr(), person.GetSkinTextureFile(0).CStr());
}
