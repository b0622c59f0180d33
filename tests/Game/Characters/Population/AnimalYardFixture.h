// The animal houses of a small yard over the critter models: the cast
// "AnimalHouses" with a path "CatPath" from (10, 0, 0) to (10, 0, 10) and the
// position elements "CatBowl" at (5, 0, 5) turned a quarter about the
// vertical and "BudgiePerch" at (-5, 2, 0); the houses built on that cast,
// and the cat house given cages (cage 0 with the path unless a test says
// otherwise). Profile slot 0 is a cat, slot 1 a budgie, both saved in
// cage 0 of their houses; animals are critters standing in for them.
#pragma once

#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/QueuedSerializer.h"

#include <array>
#include <string>
#include <vector>

class AnimalYardTest : public CritterTest
{
protected:
    static constexpr int CatSlot = 0;
    static constexpr int BudgieSlot = 1;

    struct CageSettings
    {
        int requiredLevel = 0;
        std::vector<std::string> paths;
    };

    void SetUp() override
    {
        CritterTest::SetUp();
        SetSeed(7);
        for (size_t i = 0; i < Tuned.size(); ++i)
            saved[i] = behaviour->*Tuned[i];
        SaveRecord(CatSlot, Species::Cat, AnimalData::CatHouse);
        SaveRecord(BudgieSlot, Species::Budgie, AnimalData::BirdHouse);
        Cast* cast = CastManager::Instance()->CreateCast(Animal::HousesCast, "", CastManager::CurrentState);
        catPath.Clear();
        catPath.AddPoint(Vector3(10.0f, 0.0f, 0.0f));
        catPath.AddPoint(Vector3(10.0f, 0.0f, 10.0f));
        catPath.BuildCurve();
        cast->Add(&catPath, "CatPath", false);
        Matrix4 bowl = Matrix4::RotationY(HalfPi);
        bowl.SetTranslation(5.0f, 0.0f, 5.0f);
        catBowl.SetTransform(bowl);
        cast->Add(&catBowl, "CatBowl", false);
        Matrix4 perch = Matrix4::Identity;
        perch.SetTranslation(-5.0f, 2.0f, 0.0f);
        budgiePerch.SetTransform(perch);
        cast->Add(&budgiePerch, "BudgiePerch", false);
        Quiet([&] { manager->BuildHouses(cast); });
        SetCages(AnimalHouse::CatHouse, { { 0, { "CatPath" } } });
        SetCages(AnimalHouse::BirdHouse, { { 0, {} } });
    }

    void TearDown() override
    {
        Quiet([&] { manager->Shutdown(); });
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        for (int slot : { CatSlot, BudgieSlot })
            GameData::Instance()->GetAnimalData(slot).Clear();
        for (size_t i = 0; i < Tuned.size(); ++i)
            behaviour->*Tuned[i] = saved[i];
        CritterTest::TearDown();
    }

    static void SaveRecord(int slot, Species species, int house, int cage = 0)
    {
        AnimalData& record = GameData::Instance()->GetAnimalData(slot);
        record.StoreSpecies(int(species));
        record.SetLocation(house);
        record.SetCageIndex(cage);
    }

    // The house's cages as its settings give them.
    void SetCages(int house, const std::vector<CageSettings>& cages) const
    {
        QueuedSerializer settings;
        settings.ints["Number of cages"] = { int(cages.size()) };
        for (const CageSettings& cage : cages) {
            settings.ints["Required level"].push_back(cage.requiredLevel);
            settings.strings["Eat position name"].push_back("CatBowl");
            settings.strings["Idle position name"].push_back("BudgiePerch");
            settings.ints["Number of paths"].push_back(int(cage.paths.size()));
            for (const std::string& path : cage.paths) {
                settings.strings["Path name"].push_back(path);
                settings.ints["Path required level"].push_back(0);
            }
        }
        manager->GetHouse(house)->Serialize(settings, AnimalManager::GetHouseName(house));
    }

    Animal* NewAnimal(int slot) const { return new Animal(NewModel("Critter"), slot); }

    static Vector3 PositionOf(const Animal& animal) { return animal.GetModel()->GetTransform()->GetTranslation(); }

    // The tuning the tests change, put back after each.
    static constexpr std::array<float BehaviourParameter::*, 5> Tuned = { &BehaviourParameter::animalEatingTime,
        &BehaviourParameter::catCageWalkTimeMin, &BehaviourParameter::catCageWalkTimeMax,
        &BehaviourParameter::catCageIdleTimeMin, &BehaviourParameter::catCageIdleTimeMax };

    AnimalManager* manager = AnimalManager::Instance();
    BehaviourParameter* behaviour = BehaviourParameter::Instance();
    std::array<float, Tuned.size()> saved {};
    Path catPath;
    PositionElement catBowl;
    PositionElement budgiePerch;
};
