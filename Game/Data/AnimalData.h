// AnimalData: the record of one of the profile's 26 animal places: a
// customer's animal, an inpatient or an animal living in one of the four
// animal houses. A record whose species lies outside 0..8 is free.
//
// The static species table gives each of the nine species its key (which
// names its model, textures and animations), its texture variants (lettered
// from "A"), its range of nickname texts and its animations by role. A
// species outside the table has an empty key, no variants and no
// animations, so nothing built from a free record reaches past the table.
//
// Species are stored and passed as their numbers (the profile keeps them
// so); Species names each number once, in the order of the table.
#pragma once

#include "Game/Data/AnimalProperties.h"
#include "Library/Core/Base/String.h"

class SaveGameArchive;

enum class Species : int
{
    Budgie,
    Cat,
    Cockatoo,
    DogBig,
    DogSmall,
    GuineaPig,
    Hamster,
    RabbitEarsDown,
    RabbitEarsUp,
    Count,
};

class AnimalData : public Object
{
public:
    static constexpr int SpeciesCount = int(Species::Count);
    // A free record's species, one past the table.
    static constexpr int NoSpecies = int(Species::Count);
    static constexpr int HorseSpecies = -1;
    static constexpr int NoNickname = 110090;
    // The species' names are texts from this one on, by species number;
    // both rabbits share one name.
    static constexpr int FirstSpeciesNameText = 110000;
    static constexpr int BothRabbitsNameText = 201257;
    // Texture variants are lettered A..Z.
    static constexpr int LetterCount = 26;
    enum Location
    {
        BirdHouse = 0,
        CatHouse = 1,
        DogHouse = 2,
        SmallAnimalHouse = 3,
        NoHouse = 4,
    };

    AnimalData();
    AnimalData(const AnimalData&) = default;
    AnimalData& operator=(const AnimalData&) = default;
    const char* GetClassName() const override { return "AnimalData"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // The species table.
    static const char* GetSpeciesKey(int species);
    static int GetTextureVariantCount(int species);
    static int GetFirstNicknameId(int species);
    static int GetLastNicknameId(int species);
    // Loads every texture variant with one mip level; the variant count.
    static int LoadSpeciesTextures(int species);
    static int ReleaseSpeciesTextures(int species);
    // Each loads into the Sinew scene only what it does not hold yet.
    // True when the model file was loaded.
    static bool LoadSpeciesModel(int species);
    // The species' animation row count.
    static int LoadSpeciesAnimations(int species);
    // Models and animations stay loaded.
    static int ReleaseSpeciesModel(int species) { return 0; }
    static int ReleaseSpeciesAnimations(int species) { return 0; }
    static bool IsRabbit(int species)
    {
        return species == int(Species::RabbitEarsDown) || species == int(Species::RabbitEarsUp);
    }
    // The text id of the species' name as the player sees it.
    static int GetSpeciesNameId(int species);
    static String GetModelFileName(int species);
    static String GetTextureFileName(int species, int variant);

    // Stores the species; NoSpecies draws one. Draws the texture variant and,
    // while the animal has none, a nickname.
    void SetSpecies(int species);
    void Clear();
    // Empties the record but keeps its texture variant and case value.
    void Reset();
    void PassInpatientDay();
    // The record's block of the profile, its properties inside.
    void SerializeSave(SaveGameArchive& archive);

    bool HasSpecies() const { return SpeciesIndex >= 0 && SpeciesIndex < SpeciesCount; }
    int GetNicknameId() const { return NicknameId; }
    void SetNicknameId(int id) { NicknameId = id; }
    int GetSpecies() const { return SpeciesIndex; }
    void StoreSpecies(int species) { SpeciesIndex = species; }
    int GetTextureVariant() const { return TextureVariant; }
    void SetTextureVariant(int variant) { TextureVariant = variant; }
    int GetLocation() const { return LocationIndex; }
    void SetLocation(int location) { LocationIndex = location; }
    int GetCageIndex() const { return CageIndex; }
    void SetCageIndex(int cage) { CageIndex = cage; }
    int GetDiseaseIndex() const { return DiseaseIndex; }
    void SetDiseaseIndex(int index) { DiseaseIndex = index; }
    int GetCaseValue() const { return caseValue; }
    void SetCaseValue(int value) { caseValue = value; }
    int GetInpatientDaysRemaining() const { return InpatientDaysRemaining; }
    void SetInpatientDaysRemaining(int days) { InpatientDaysRemaining = days; }
    int GetCaseStage() const { return caseStage; }
    void SetCaseStage(int stage) { caseStage = stage; }
    // The text of the examination's diagnosis, 0 for none; not saved.
    int GetDiseaseTextId() const { return diseaseTextId; }
    void SetDiseaseTextId(int id) { diseaseTextId = id; }
    AnimalProperties& GetProperties() { return Properties; }
    const AnimalProperties& GetProperties() const { return Properties; }

    String GetSpeciesName() const;
    String GetNickname() const;
    String GetModelFileName() const { return GetModelFileName(SpeciesIndex); }
    String GetRootBoneName() const;
    String GetTextureFileName() const { return GetTextureFileName(SpeciesIndex, TextureVariant); }
    int GetAnimationCount() const;
    const char* GetAnimationRole(int row) const;
    String GetAnimationFileName(int row) const;

private:
    // The names of these fields follow the keys of the settings files.
    int NicknameId;
    int SpeciesIndex;
    int TextureVariant;
    int LocationIndex;
    int CageIndex;
    int DiseaseIndex;
    int caseValue;
    int InpatientDaysRemaining;
    int caseStage;
    int diseaseTextId = 0;
    AnimalProperties Properties;
};
