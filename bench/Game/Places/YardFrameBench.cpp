// The practice yard's whole frame (update, 3D and 2D passes) on the null
// device, and the heap allocations of a steady frame:
// - BM_EmptyYardFrame over a level folder with no files: the yard's own cost
//   per frame (modes, sub-steps, HUD, managers with nothing to do, the
//   evening fog);
// - BM_YardSceneFrame with the yard's people and animals: the avatar
//   leading a horse of four (the kit's horse, tack and biped models), the
//   profile's 26 animals caged in the four houses, each walking its cage
//   (one small model of the species' rig per species, every animation of
//   its table a standing second), and 8 people strolling the yard.
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/NPCPathManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/CourtyardData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Horses/HorseManager.h"
#include "Game/Places/CourtyardState.h"
#include "Game/World/Path.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "bench/Support/AllocationCount.h"
#include "bench/Support/ModelStage.h"
#include "tests/Game/Horses/YardHorseFiles.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/Models/Rig.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The game's day at noon, and the program entering the yard.
CourtyardState* EnterYard()
{
    std::filesystem::create_directories("common/levels/courtyard");
    MenuManager::Instance()->Init();
    Cursor::Instance()->Init();
    GameData* data = GameData::Instance();
    data->SetFirstPlayedShown("FirstDay", true);
    data->SetDayStarted(true);
    data->SetTime(12, 0, 0);
    // A fresh program for every run of the benchmark (the last one exited).
    MainProgram* program = MainProgram::Instance();
    *program = MainProgram();
    program->SetGame("CourtyardState", StateParameters());
    for (int i = 0; i < 100 && program->IsSwitchPending(); ++i)
        program->Update(0.1f);
    return dynamic_cast<CourtyardState*>(program->GetCurrentState());
}

void LeaveYard()
{
    MainProgram::Instance()->Exit();
    Cursor::Instance()->Exit();
    MenuManager::Instance()->Exit();
}

// Frames until the yard is steady, then the measured ones with their
// allocations.
void MeasureFrames(benchmark::State& state, CourtyardState* yard)
{
    const auto frame = [yard] {
        // Noon every frame: the bench never reaches the end of the day.
        GameData::Instance()->SetTime(12, 0, 0);
        yard->Update(Frame);
        yard->Render();
        yard->Render2D();
    };
    for (int i = 0; i < 120; ++i)
        frame();
    const long before = AllocationCount();
    for (auto _ : state)
        frame();
    state.counters["allocations per frame"] =
        benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
}

void BM_EmptyYardFrame(benchmark::State& state)
{
    ModelStage stage;
    GameData::Instance()->ResetNewGame();
    CourtyardState* yard = EnterYard();
    if (yard == nullptr) {
        state.SkipWithError("the yard did not start");
        return;
    }
    MeasureFrames(state, yard);
    LeaveYard();
}
BENCHMARK(BM_EmptyYardFrame)->Unit(benchmark::kMicrosecond);

constexpr int HorseCount = 4;
constexpr int Strollers = 8;
constexpr int CagesPerHouse = 12;

void SaveModel(const std::string& gamePath, Kit::ModelFile& file)
{
    ModelStage::Save("common/" + gamePath.substr(gamePath.find('/') + 1), file.Bytes());
}

// A biped for the avatar and the people (they share the avatar's model).
void WritePeople()
{
    Kit::ModelFile file("person.scene");
    const Kit::Rig& rig = file.AddRig(Kit::Rig::Biped("Avatar_SinewRootBone"));
    Kit::Geometry body;
    body.AddBox(Vector3(0.0f, 0.9f, 0.0f), Vector3(0.2f, 0.9f, 0.1f), 0, Kit::Skin::Rigid(0));
    file.AddModel(rig, { file.AddMesh("PersonBody", body, { file.Material("Body") }, rig) });
    SaveModel("<CP>/models/Avatar_Generic_Model.sn2", file);
}

// The generic horse with the record's body, and its tack.
void WriteHorses()
{
    const Kit::Rig horse = Kit::Rig::Horse(HorseData::GetSkeletonName());
    const HorseData record = YardHorseFiles::Record(0);
    ModelStage::Save("common/models/Horse_Generic_Model.sn2", YardHorseFiles::ModelBytes(horse, ""));
    ModelStage::Save(YardHorseFiles::Common(record.GetBodyModelFile()),
        YardHorseFiles::ModelBytes(horse, record.GetBodyMeshName()));
    ModelStage::Save(YardHorseFiles::Common(HorseData::GetTackModelFile()),
        YardHorseFiles::ModelBytes(Kit::Rig::Tack(HorseData::GetTackName()), ""));
}

// Per species a box on its root bone, and a standing second for every
// animation of its table.
void WriteAnimals()
{
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        AnimalData record;
        record.StoreSpecies(species);
        const Kit::Rig rig(record.GetRootBoneName().CStr());
        Kit::ModelFile file("animal.scene");
        const Kit::Rig& added = file.AddRig(rig);
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 0.3f, 0.0f), Vector3(0.2f, 0.2f, 0.4f), 0, Kit::Skin::Rigid(0));
        file.AddModel(added, { file.AddMesh("AnimalBody", body, { file.Material("Fur") }, added) });
        SaveModel(record.GetModelFileName().CStr(), file);
        for (int row = 0; row < record.GetAnimationCount(); ++row) {
            const std::string path = record.GetAnimationFileName(row).CStr();
            const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
            Kit::ModelFile clip(name + ".anim");
            clip.AddAnimation(Kit::Clip(name, 1.0f).Key(rig.RootName(), 0.0f, {}), rig, rig.RootName());
            SaveModel(path, clip);
        }
    }
}

// The profile: four horses in the stable (the patients staying), the
// avatar leading the first, and the animal houses built.
void FillProfile()
{
    GameData* data = GameData::Instance();
    data->ResetNewGame();
    data->SetFacilityLevel(GameData::Stable, 2);
    for (int slot = 0; slot < HorseCount; ++slot) {
        HorseData& horse = data->GetHorseData(slot) = YardHorseFiles::Record(slot);
        horse.SetInpatientDaysRemaining(slot == 0 ? 0 : 3);
        horse.SetLocation(HorseData::InStall);
    }
    CourtyardData& yard = data->GetCourtyardData();
    yard.SetHorseInHand(0);
    yard.SetAvatarMode(CourtyardData::LeadingHorse);
    for (int facility : { GameData::DogHouse, GameData::CatHouse, GameData::SmallAnimalHouse })
        data->SetFacilityLevel(facility, 1);
}

// What the yard's level would hold: cages with their walks in the four
// houses (the profile's 26 animals go into them), and stroll paths for the
// people.
class YardContent
{
public:
    int CageAnimals()
    {
        AnimalManager* animals = AnimalManager::Instance();
        Cast* houses = CastManager::Instance()->GetCast(Animal::HousesCast);
        for (int house = 0; house < AnimalHouse::Count; ++house) {
            for (int c = 0; c < CagesPerHouse; ++c) {
                const std::string name =
                    std::string(AnimalManager::GetHouseName(house)) + "Walk" + std::to_string(c);
                const Vector3 spot(float(house) * 10.0f - 15.0f, 0.0f, float(c) * 3.0f - 18.0f);
                std::vector<Vector3> corners { Vector3(-1.0f, 0.0f, -1.0f), Vector3(1.0f, 0.0f, -1.0f),
                    Vector3(1.0f, 0.0f, 1.0f), Vector3(-1.0f, 0.0f, 1.0f) };
                Path* walk = AddPath(std::make_unique<Path>(), spot, corners);
                houses->Add(walk, name.c_str(), false);
                animals->GetHouse(house)->AddCage()->AddPath(name.c_str(), 0);
            }
        }
        GameData* data = GameData::Instance();
        for (int slot = 0; slot < GameData::AnimalCount; ++slot) {
            AnimalData& record = data->GetAnimalData(slot);
            record.StoreSpecies(slot % AnimalData::SpeciesCount);
            record.SetTextureVariant(0);
            record.SetLocation(animals->FindHouseForSpecies(record.GetSpecies())->GetIndex());
            record.SetCageIndex(-1);
        }
        return animals->CreateCagedAnimals();
    }

    int BringPeople()
    {
        Cast* cast = CastManager::Instance()->GetCast("NPCPaths");
        for (int i = 0; i < Strollers; ++i) {
            auto stroll = std::make_unique<NPCPath>();
            stroll->SetStartName("FreeRoamingCity");
            stroll->SetEndName("FreeRoamingCity");
            Path* path = AddPath(std::move(stroll), Vector3(float(i) * 2.0f - 8.0f, 0.0f, -20.0f),
                { Vector3(), Vector3(0.0f, 0.0f, 40.0f) });
            cast->Add(path, "stroll", false);
        }
        NPCPathManager::Instance()->Init();
        NPCManager* people = NPCManager::Instance();
        people->enablePedestrians = true;
        people->maximumPedestrians = Strollers;
        return people->GetNPCCount();
    }

    ~YardContent()
    {
        NPCManager::Instance()->enablePedestrians = false;
        NPCManager::Instance()->maximumPedestrians = 0;
    }

private:
    Path* AddPath(std::unique_ptr<Path> path, const Vector3& at, const std::vector<Vector3>& points)
    {
        path->Clear();
        for (const Vector3& point : points)
            path->AddPoint(at + point);
        path->BuildCurve();
        paths.push_back(std::move(path));
        return paths.back().get();
    }

    std::vector<std::unique_ptr<Path>> paths;
};

void BM_YardSceneFrame(benchmark::State& state)
{
    ModelStage stage;
    SetSeed(3);
    WritePeople();
    WriteHorses();
    WriteAnimals();
    FillProfile();
    CourtyardState* yard = EnterYard();
    if (yard == nullptr || yard->GetAvatar() == nullptr) {
        state.SkipWithError("the yard or its avatar did not start");
        return;
    }
    YardContent content;
    const int caged = content.CageAnimals();
    content.BringPeople();
    // The people come over the first frames.
    for (int i = 0; i < 300 && NPCManager::Instance()->GetNPCCount() < Strollers; ++i)
        yard->Update(Frame);
    int horses = 0;
    for (int slot = 0; slot < HorseManager::SlotCount; ++slot)
        horses += HorseManager::Instance()->GetHorse(slot) != nullptr ? 1 : 0;
    MeasureFrames(state, yard);
    state.counters["animals"] = double(caged);
    state.counters["people"] = double(NPCManager::Instance()->GetNPCCount());
    state.counters["horses"] = double(horses);
    if (caged != GameData::AnimalCount || horses != HorseCount)
        state.SkipWithError("the scene is not complete");
    LeaveYard();
    for (int slot = 0; slot < GameData::AnimalCount; ++slot)
        GameData::Instance()->GetAnimalData(slot).Clear();
}
BENCHMARK(BM_YardSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
