// Writes the demo profile "Demo" into one of the three profile slots of the
// player's save folder, through the game's own save manager, so it lands
// exactly where the game looks for saves ($XDG_DATA_HOME/Wexo/Larkmoorstead):
// a practice on its third day at 8:00 with a stable of two horses and a
// saddle, the fields open and their visit the objective, an inpatient dog
// and cat and an animal in every house, money, medicines and food. It lets
// the yard be played past its first day without playing up to it.
//
//     Profile --slot <0..2> [--if-empty]
//
// With --if-empty a slot that already holds a game is left as it is. The
// profile menu counts the slots from 1: slot 2 is its profile 3.
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/ObjectiveTable.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Saves/SaveGameStorage.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int DemoMoney = 2000;
constexpr int DemoDay = 3;
constexpr int StockCount = 5;
// The medicines and the eye drops, numbered as the item table numbers them.
constexpr int FirstMedicineItem = 122;
constexpr int LastMedicineItem = 136;
// Hay, oats and pellets, which the stall's trough and the feeding take.
constexpr int HorseFoods[] = { 142, 148, 154 };
// The first horses of the settings file's catalogue.
constexpr int FirstFileHorse = 10;
constexpr int InpatientDays = 3;

struct Options
{
    int slot = -1;
    bool ifEmpty = false;
};

std::optional<Options> ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--slot" && i + 1 < argc)
            options.slot = std::atoi(argv[++i]);
        else if (argument == "--if-empty")
            options.ifEmpty = true;
        else
            return std::nullopt;
    }
    if (options.slot < 0 || options.slot >= SaveGameManager::ProfileCount)
        return std::nullopt;
    return options;
}

// Slot 0 is the horse that rides out; both stand in their own stalls.
void AddHorses(GameData& data)
{
    data.SetFacilityLevel(GameData::Stable, 2);
    data.SetFirstHorse(HorseData("Juniper", FirstFileHorse));
    data.StoreHorse(HorseData("Hazel", FirstFileHorse + 1), 1);
    for (int slot = 0; slot < 2; ++slot)
        data.GetHorseData(slot).SetLocation(HorseData::InStall);
    data.SetCurrentHorse(0);
    data.SetItemCount(GameData::StandardSaddleItem, 1);
}

struct Caged
{
    Species species;
    int house;
    // The disease of its species' list it stays for.
    int disease;
};

// Each house at the level whose first cage is open, the small animals' one
// a level higher so a stationary guinea pig still finds a free cage.
void AddCagedAnimals(GameData& data)
{
    data.SetFacilityLevel(GameData::DogHouse, 1);
    data.SetFacilityLevel(GameData::CatHouse, 1);
    data.SetFacilityLevel(GameData::SmallAnimalHouse, 2);
    const Caged animals[] = {
        { Species::DogSmall, AnimalData::DogHouse, 0 },
        { Species::Cat, AnimalData::CatHouse, 1 },
        { Species::Budgie, AnimalData::BirdHouse, 0 },
        { Species::Hamster, AnimalData::SmallAnimalHouse, 0 },
    };
    for (const Caged& caged : animals) {
        AnimalData record;
        record.SetSpecies(int(caged.species));
        record.SetLocation(caged.house);
        record.SetCageIndex(0);
        record.SetDiseaseIndex(caged.disease);
        // Inpatients with nights to go: no owner comes for them today.
        record.SetInpatientDaysRemaining(InpatientDays);
        data.AddAnimal(record);
    }
}

// Every objective before the fields' visit is done; the visit is the one
// the head-up display shows.
void SetObjectives(GameData& data)
{
    const int visitFields = int(Objective::VisitFields);
    for (int objective = 0; objective < visitFields; ++objective)
        data.SetObjectiveState(objective, ObjectiveState::Done);
    data.SetObjectiveState(visitFields, ObjectiveState::New);
    data.SetCurrentObjective(visitFields);
    data.UnlockFeature(GameData::FeatureFields);
}

void AddStock(GameData& data)
{
    data.SetMoney(DemoMoney);
    for (int item = FirstMedicineItem; item <= LastMedicineItem; ++item)
        data.SetItemCount(item, StockCount);
    for (int item = GameData::FirstStandardFood; item < GameData::LastStandardFood; ++item)
        data.SetItemCount(item, StockCount);
    for (const int item : HorseFoods)
        data.SetItemCount(item, StockCount);
}

// A player on the third day has seen the yard's first-time hints.
void MarkHintsSeen(GameData& data)
{
    for (const char* key : { "CourtyardState", "FirstDay", "EndOfDayState", "Objectives", "HorseProperties",
             "FirstHorseCollected", "InventoryStats", "Lexicon" })
        data.SetFirstPlayedShown(key, true);
}

void FillDemo(GameData& data)
{
    data.ResetNewGame();
    data.SetPlayerName("Demo");
    data.SetProfileUsed(true);
    data.SetDay(DemoDay);
    data.SetTime(8, 0, 0);
    AddHorses(data);
    AddCagedAnimals(data);
    SetObjectives(data);
    AddStock(data);
    MarkHintsSeen(data);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: Profile --slot <0..%d> [--if-empty]\n", SaveGameManager::ProfileCount - 1);
        return 2;
    }
    SaveGameManager* saves = SaveGameManager::Instance();
    saves->Init();
    // Without the player's folder the storage falls back on the working
    // folder, where the game, started elsewhere, would never find it.
    if (saves->GetStorage()->GetFolder().Length() == 0) {
        std::fprintf(stderr, "Profile: there is no save folder for the player\n");
        saves->Exit();
        return 1;
    }
    saves->PrepareProfile();
    if (options->ifEmpty && saves->GetProfileState(options->slot) == ProfileSlot::Used) {
        std::printf("Profile: slot %d holds a game and stays as it is\n", options->slot);
        saves->Exit();
        return 0;
    }
    FillDemo(*GameData::Instance());
    const bool saved = saves->SaveProfile(options->slot);
    saves->Exit();
    if (!saved) {
        std::fprintf(stderr, "Profile: the demo profile could not be saved in slot %d\n", options->slot);
        return 1;
    }
    std::printf("Profile: the demo profile is in slot %d\n", options->slot);
    return 0;
}
