// A frame of the yard's animals: the profile's 26 animal places all filled
// and caged (the sample's models of the nine species, in houses of twelve
// cages, each cage with a walk around its spot), updated as the yard
// updates them each frame: requests, walkers, animation agents, state
// machines, the models' sampling and, while in view, the skinning. Beside
// it the same frame with every animal out of view, which skips the
// skinning, so the difference is what drawing-ready animals cost.
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/World/Path.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CagesPerHouse = 12;

// The yard: the sample's animals, 26 of them, each walking its cage.
class Yard
{
public:
    Yard()
    {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(FENHAVEN_SAMPLE_DIR);
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
        Anim::Sinew::Instance()->Init();
        SetSeed(1);
        cast = CastManager::Instance()->CreateCast(Animal::HousesCast, "", CastManager::CurrentState);
        GameData* data = GameData::Instance();
        for (int facility : { GameData::DogHouse, GameData::CatHouse, GameData::SmallAnimalHouse })
            data->SetFacilityLevel(facility, 1);
        manager->BuildHouses(cast);
        for (int house = 0; house < AnimalHouse::Count; ++house)
            AddCages(house);
        for (int slot = 0; slot < GameData::AnimalCount; ++slot) {
            AnimalData& record = data->GetAnimalData(slot);
            record.StoreSpecies(slot % AnimalData::SpeciesCount);
            record.SetTextureVariant(0);
            record.SetLocation(manager->FindHouseForSpecies(record.GetSpecies())->GetIndex());
            record.SetCageIndex(-1);
        }
        caged = manager->CreateCagedAnimals();
    }

    ~Yard()
    {
        manager->Shutdown();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        for (int slot = 0; slot < GameData::AnimalCount; ++slot)
            GameData::Instance()->GetAnimalData(slot).Clear();
        Anim::Sinew::Instance()->Shutdown();
        FileSystem::Instance()->RemoveAlias("<CP>");
        GraphicsManager::Instance()->Exit();
        std::filesystem::current_path(previous);
    }

    void SetVisible(bool visible) const
    {
        for (int house = 0; house < AnimalHouse::Count; ++house) {
            const AnimalHouse* found = manager->GetHouse(house);
            for (int c = 0; c < found->GetCageCount(); ++c) {
                if (Animal* animal = found->GetCage(c)->GetAnimal())
                    animal->SetVisible(visible);
            }
        }
    }

    int Caged() const { return caged; }

private:
    void AddCages(int house)
    {
        AnimalHouse* found = manager->GetHouse(house);
        for (int c = 0; c < CagesPerHouse; ++c) {
            const std::string name = std::string(AnimalManager::GetHouseName(house)) + "Walk" + std::to_string(c);
            auto walk = std::make_unique<Path>();
            walk->Clear();
            const Vector3 spot(float(house) * 10.0f, 0.0f, float(c) * 3.0f);
            for (const Vector3& corner : { Vector3(-1.0f, 0.0f, -1.0f), Vector3(1.0f, 0.0f, -1.0f),
                     Vector3(1.0f, 0.0f, 1.0f), Vector3(-1.0f, 0.0f, 1.0f) })
                walk->AddPoint(spot + corner);
            walk->BuildCurve();
            cast->Add(walk.get(), name.c_str(), false);
            found->AddCage()->AddPath(name.c_str(), 0);
            walks.push_back(std::move(walk));
        }
    }

    AnimalManager* manager = AnimalManager::Instance();
    Cast* cast = nullptr;
    std::vector<std::unique_ptr<Path>> walks;
    std::filesystem::path previous;
    int caged = 0;
};

void Frames(benchmark::State& state, bool visible)
{
    Yard yard;
    if (yard.Caged() != GameData::AnimalCount) {
        state.SkipWithError("not every animal found a cage");
        return;
    }
    yard.SetVisible(visible);
    AnimalManager* manager = AnimalManager::Instance();
    // Past the first idles and walks, into the yard's steady life.
    for (int i = 0; i < 120; ++i)
        manager->Update(1.0f / 60.0f);
    for (auto _ : state)
        manager->Update(1.0f / 60.0f);
    state.counters["animals"] = double(yard.Caged());
}

void BM_CagedAnimalsInView(benchmark::State& state)
{
    Frames(state, true);
}

void BM_CagedAnimalsOutOfView(benchmark::State& state)
{
    Frames(state, false);
}

BENCHMARK(BM_CagedAnimalsInView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CagedAnimalsOutOfView)->Unit(benchmark::kMicrosecond);

} // namespace
