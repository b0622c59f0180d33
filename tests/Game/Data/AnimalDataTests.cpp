/*
 * Checks the animal record against fixed tables of keys, ids and file names, then follows it
 * through its changes: drawing a species, passing inpatient days, being reset, cleared, copied and
 * serialized. The static lookups are asked by species number, including numbers outside the table.
 * File names and animations are asked of a record that has first been given a species, since a
 * free record names no animation.
 */
#include "Game/Data/AnimalData.h"
#include "SettingsText.h"

#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include "SpeciesAnimations.inc"

TEST(AnimalData, TheSpeciesTable)
{
    const struct
    {
        const char* key;
        int variants;
        int firstNickname;
    } species[] = {
        { "Budgie", 3, 110100 },
        { "Cat", 4, 110200 },
        { "Cockatoo", 3, 110300 },
        { "DogBig", 3, 110400 },
        { "DogSmall", 2, 110500 },
        { "GuineaPig", 3, 110600 },
        { "Hamster", 2, 110700 },
        { "RabbitEarsDown", 3, 110800 },
        { "RabbitEarsUp", 3, 110900 },
    };
    for (int s = 0; s < AnimalData::SpeciesCount; ++s) {
        EXPECT_STREQ(AnimalData::GetSpeciesKey(s), species[s].key);
        EXPECT_EQ(AnimalData::GetTextureVariantCount(s), species[s].variants);
        EXPECT_EQ(AnimalData::GetFirstNicknameId(s), species[s].firstNickname);
        // Each species has 20 nickname ids, both ends included: the budgie's run from 110100 to
        // 110119.
        EXPECT_EQ(AnimalData::GetLastNicknameId(s), species[s].firstNickname + 19);
    }
    // Numbers outside the table still get an answer: -1 has a nickname range of its own after the
    // last species, while 9, one past the end, gives an empty key and no variants.
    EXPECT_EQ(AnimalData::GetFirstNicknameId(-1), 111000);
    EXPECT_EQ(AnimalData::GetLastNicknameId(-1), 111019);
    EXPECT_STREQ(AnimalData::GetSpeciesKey(9), "");
    EXPECT_EQ(AnimalData::GetTextureVariantCount(9), 0);
    EXPECT_EQ(AnimalData::GetSpeciesNameId(3), 110003);
    // Both rabbits share one name id.
    EXPECT_EQ(AnimalData::GetSpeciesNameId(7), 201257);
    EXPECT_EQ(AnimalData::GetSpeciesNameId(8), 201257);
    // A free record names no animation.
    AnimalData free;
    EXPECT_EQ(free.GetAnimationCount(), 0);
    EXPECT_STREQ(free.GetAnimationRole(0), "");
    EXPECT_STREQ(free.GetAnimationFileName(0).CStr(), "");
}

TEST(AnimalData, EverySpeciesAnimationByRole)
{
    // Counts the rows met so far for each species, so the expected list may mix species but must
    // keep each one's own order. The totals compared at the end catch an animation that the list
    // lacks.
    int rows[AnimalData::SpeciesCount] = {};
    for (const ExpectedAnimation& expected : ExpectedAnimations) {
        AnimalData animal;
        animal.StoreSpecies(expected.species);
        const int row = rows[expected.species]++;
        ASSERT_LT(row, animal.GetAnimationCount());
        EXPECT_STREQ(animal.GetAnimationRole(row), expected.role);
        EXPECT_EQ(std::string(animal.GetAnimationFileName(row).CStr()),
            std::string("<CP>/animations/") + expected.name + ".sn2");
    }
    for (int s = 0; s < AnimalData::SpeciesCount; ++s) {
        AnimalData animal;
        animal.StoreSpecies(s);
        EXPECT_EQ(animal.GetAnimationCount(), rows[s]) << s;
    }
}

TEST(AnimalData, FileNamesOfAVariant)
{
    AnimalData animal;
    animal.StoreSpecies(5);
    // Variants map to letters starting at A, so variant 2 ends the texture's name in C.
    animal.SetTextureVariant(2);
    EXPECT_STREQ(animal.GetModelFileName().CStr(), "<CP>/models/Animal_GuineaPig.sn2");
    EXPECT_STREQ(animal.GetRootBoneName().CStr(), "GuineaPig_SinewRootBone");
    EXPECT_STREQ(animal.GetTextureFileName().CStr(), "<CP>/models_textures/Animal_GuineaPig_C.tga");
}

TEST(AnimalData, ANewAnimalDrawsSpeciesVariantAndANicknameBelowTheLastOfItsRange)
{
    EXPECT_EQ(AnimalData().GetSpecies(), AnimalData::NoSpecies);
    EXPECT_EQ(AnimalData().GetLocation(), AnimalData::NoHouse);
    SetSeed(11);
    for (int n = 0; n < 200; ++n) {
        AnimalData animal;
        // Passing NoSpecies asks for a random species. The nickname stays below the last id, so a
        // budgie gets 110100 to 110118.
        animal.SetSpecies(AnimalData::NoSpecies);
        const int species = animal.GetSpecies();
        ASSERT_TRUE(species >= 0 && species < AnimalData::SpeciesCount);
        EXPECT_LT(animal.GetTextureVariant(), AnimalData::GetTextureVariantCount(species));
        EXPECT_GE(animal.GetNicknameId(), AnimalData::GetFirstNicknameId(species));
        EXPECT_LT(animal.GetNicknameId(), AnimalData::GetLastNicknameId(species));
    }
    AnimalData named;
    // A nickname set beforehand survives SetSpecies.
    named.SetNicknameId(110105);
    named.SetSpecies(0);
    EXPECT_EQ(named.GetNicknameId(), 110105);
}

TEST(AnimalData, TheLastInpatientDayDischargesAndResetKeepsTheVariant)
{
    AnimalData animal;
    // A day passed with none remaining changes nothing: it does not discharge a new record, and
    // after the discharge the count stays at 0 instead of reaching -1.
    animal.PassInpatientDay();
    EXPECT_FALSE(animal.GetProperties().IsDischarged());
    animal.SetInpatientDaysRemaining(1);
    animal.PassInpatientDay();
    EXPECT_TRUE(animal.GetProperties().IsDischarged());
    animal.PassInpatientDay();
    EXPECT_EQ(animal.GetInpatientDaysRemaining(), 0);

    animal.SetSpecies(3);
    animal.SetTextureVariant(1);
    animal.SetCaseValue(9);
    animal.Reset();
    EXPECT_EQ(animal.GetSpecies(), AnimalData::NoSpecies);
    EXPECT_EQ(animal.GetTextureVariant(), 1);
    EXPECT_EQ(animal.GetCaseValue(), 9);
    animal.Clear();
    EXPECT_EQ(animal.GetTextureVariant(), -1);
    EXPECT_FALSE(animal.GetProperties().IsDischarged());
}

TEST(AnimalData, ACopyCarriesTheCaseAndTheWholePropertySet)
{
    AnimalData animal;
    animal.SetSpecies(1);
    animal.SetCaseValue(4);
    animal.SetCaseStage(2);
    animal.GetProperties().SetValue(AnimalProperties::Feeding, 0.4f);
    animal.GetProperties().Discharge();
    AnimalData copy;
    // Assigning over an existing record tests the assignment operator, not the copy constructor.
    copy = animal;
    EXPECT_EQ(copy.GetCaseValue(), 4);
    EXPECT_EQ(copy.GetCaseStage(), 2);
    EXPECT_FLOAT_EQ(copy.GetProperties().GetMinimum(AnimalProperties::Feeding), 0.25f);
}

TEST(AnimalData, SettingsHoldTheRecordAndItsProperties)
{
    AnimalData animal;
    RecordingSerializer recorder;
    animal.Serialize(recorder, "a");
    // The order of the calls is part of the check. Ten are compared, ending just inside the nested
    // properties, and at least ten must have been recorded for the range to be valid.
    EXPECT_EQ(std::vector<std::string>(recorder.calls.begin(), recorder.calls.begin() + 10),
        (std::vector<std::string> { "group AnimalData a", "int Nickname ID", "int Species", "int Texture Variant",
            "int Location", "int CageIndex", "int DiseaseIndex", "int InpatientDaysRemaining", "object Properties",
            "group AnimalData Properties" }));
}
