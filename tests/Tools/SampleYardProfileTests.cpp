// The yard's day from the player's side: the first patients a new game
// meets (guinea pigs and hamsters) each bring a disease the new game can
// cure without buying anything, and the demo profile the Profile program
// writes into the player's save folder loads as the game loads it, with
// the stable, horses, caged animals, fields and stock it promises, and
// chosen in the profile menu it opens the yard, whose bed (its trigger and
// context action) ends the day in the report and the save.
#include "Tools/SampleYardFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/ObjectiveTable.h"
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"
#include "Game/ExaminationTreatment/ExaminationTables.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/Horses/Avatar.h"
#include "Game/Saves/SaveGameManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainTrigger.h"
#include "Support/ConsoleCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The item a treatment task uses up, or -1 when it uses none; as the
// treatment room counts its stock.
int ItemUsedBy(const Task& task)
{
    if (task.instrument == "EEyeDrops")
        return ExaminationTreatment::EyeDropsItem;
    if (task.instrument == "EForceps" || task.instrument == "EMassageball")
        return -1;
    const ExaminationTables::Medicine* medicine = ExaminationTables::FindMedicine(task.medicine.CStr());
    return medicine != nullptr ? medicine->item : GameData::UnknownItem;
}

// Whether a new game can find and cure the disease: no bought test or
// ball, and every medicine and the eye drops in stock.
bool CurableInANewGame(const Disease& disease)
{
    const GameData* data = GameData::Instance();
    for (const Task& task : disease.examinationTasks) {
        if (task.instrument == "EBloodTest" || task.instrument == "EStoolTest")
            return false;
    }
    for (const Task& task : disease.treatmentTasks) {
        const int item = ItemUsedBy(task);
        if (task.instrument == "EMassageball" || (item >= 0 && data->GetItemCount(item) < 1))
            return false;
    }
    return !disease.treatmentTasks.empty();
}

TEST_F(SampleYard, GuineaPigsAndHamstersBringADiseaseANewGameCures)
{
    GameData::Instance()->ResetNewGame();
    DiseaseCatalogue catalogue;
    catalogue.Load(ExaminationTreatment::DiseaseFiles);
    for (const Species species : { Species::GuineaPig, Species::Hamster }) {
        SCOPED_TRACE(AnimalData::GetSpeciesKey(int(species)));
        bool curable = false;
        for (int d = 0; d < catalogue.GetDiseaseCount(int(species), false); ++d)
            curable = curable || CurableInANewGame(catalogue.GetDisease(int(species), d, false));
        EXPECT_TRUE(curable);
    }
}

// Profile run on the save folder of the game the suite started; what it
// wrote is loaded as the profile menu loads it.
int RunProfile(const std::string& arguments)
{
    return std::system((std::string("'") + FENHAVEN_PROFILE_PROGRAM + "' " + arguments + " > /dev/null 2>&1").c_str());
}

bool LoadDemo()
{
    ConsoleCapture quiet;
    GameData::Instance()->ResetNewGame();
    SaveGameManager::Instance()->Init();
    return SaveGameManager::Instance()->LoadProfile(2);
}

// Both own horses stand in their stalls and wear looks of the settings
// file the game read at its start: no lookup falls back with a warning.
void ExpectCatalogueHorses()
{
    ConsoleCapture console;
    GameData& profile = *GameData::Instance();
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_TRUE(profile.IsHorseSlotUsed(slot));
        const int look = profile.GetHorseData(slot).GetCatalogIndex();
        EXPECT_GE(look, HorseCatalogItemProxy::FixedCount);
        EXPECT_TRUE(HorseCatalog::Instance()->HasHorse(look)) << look;
        HorseCatalog::Instance()->GetModel(look);
        EXPECT_EQ(profile.GetHorseData(slot).GetLocation(), HorseData::InStall);
    }
    EXPECT_FALSE(console.Contains("Horse Catalog")) << console.Text();
}

// A dog and a cat among the animals, an inpatient in the first cage of
// every house.
void ExpectCagedAnimals()
{
    GameData& profile = *GameData::Instance();
    bool houses[AnimalData::NoHouse] = {};
    bool dog = false;
    bool cat = false;
    for (int a = 0; a < GameData::AnimalCount; ++a) {
        const AnimalData& animal = profile.GetAnimalData(a);
        if (!animal.HasSpecies())
            continue;
        ASSERT_GE(animal.GetLocation(), 0);
        ASSERT_LT(animal.GetLocation(), AnimalData::NoHouse);
        EXPECT_EQ(animal.GetCageIndex(), 0);
        EXPECT_GT(animal.GetInpatientDaysRemaining(), 0);
        houses[animal.GetLocation()] = true;
        dog = dog || animal.GetSpecies() == int(Species::DogSmall);
        cat = cat || animal.GetSpecies() == int(Species::Cat);
    }
    EXPECT_TRUE(dog && cat);
    for (const bool caged : houses)
        EXPECT_TRUE(caged);
}

TEST_F(SampleYard, TheDemoProfileLoadsWithTheStableHorsesAnimalsFieldsAndStock)
{
    ASSERT_EQ(RunProfile("--slot 2"), 0);
    EXPECT_TRUE(std::filesystem::exists(saves / "Wexo/Larkmoorstead/fhvn09_3.sav"));
    ASSERT_TRUE(LoadDemo());
    const GameData& data = *GameData::Instance();
    EXPECT_EQ(data.GetPlayerName(), String("Demo"));
    EXPECT_EQ(data.GetFacilityLevel(GameData::Stable), 2);
    EXPECT_EQ(data.GetMoney(), 2000);
    EXPECT_EQ(data.GetDay(), 3);
    EXPECT_EQ(data.GetHour(), 8);
    EXPECT_FALSE(data.IsFeatureLocked(GameData::FeatureFields));
    EXPECT_EQ(data.GetCurrentObjective(), int(Objective::VisitFields));
    EXPECT_EQ(data.CountSaddles(), 1);
    ExpectCatalogueHorses();
    ExpectCagedAnimals();
    // Five of each medicine, standard food, hay, oats and pellets.
    for (int item = 122; item <= 136; ++item)
        EXPECT_EQ(data.GetItemCount(item), 5) << item;
    for (const int item : { 137, 138, 139, 140, 141, 142, 148, 154 })
        EXPECT_EQ(data.GetItemCount(item), 5) << item;
}

TEST_F(SampleYard, TheDemoProfileIfEmptyKeepsAGameAndRefusesASlotOutsideTheThreeOrNoSaveFolder)
{
    ASSERT_EQ(RunProfile("--slot 2"), 0);
    ASSERT_TRUE(LoadDemo());
    GameData::Instance()->SetMoney(17);
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(SaveGameManager::Instance()->SaveProfile(2));
    }
    ASSERT_EQ(RunProfile("--slot 2 --if-empty"), 0);
    ASSERT_TRUE(LoadDemo());
    EXPECT_EQ(GameData::Instance()->GetMoney(), 17);
    EXPECT_NE(RunProfile("--slot 3"), 0);
    EXPECT_NE(RunProfile(""), 0);
    // No player's folder to be had: nothing lands in the working folder.
    saves.Write("plain", "a file, no folder");
    const std::string noFolder = "XDG_DATA_HOME='" + (saves / "plain").string() + "' ";
    EXPECT_NE(std::system((noFolder + "'" + FENHAVEN_PROFILE_PROGRAM + "' --slot 2 > /dev/null 2>&1").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "fhvn09_3.sav"));
}

// The steps the game takes at 30 frames a second, until done() or the
// frames run out; whether done() came true.
template <class Done> bool RunFrames(MainProgram& program, int frames, Done done)
{
    for (int frame = 0; frame < frames && !done(); ++frame) {
        program.Update(1.0f / 30.0f);
        program.Render();
    }
    return done();
}

Menu* TopMenu()
{
    return MenuManager::Instance()->GetCurrentMenu();
}

bool TopMenuIs(const char* name)
{
    return TopMenu() != nullptr && TopMenu()->GetName() == String(name) && MenuManager::Instance()->IsReady();
}

// What a player's click on the top menu's button does.
void Choose(const char* command)
{
    ASSERT_NE(TopMenu(), nullptr);
    TopMenu()->ExecuteCommand(nullptr, command, nullptr);
}

void ClickFirstAnswer()
{
    ASSERT_NE(TopMenu(), nullptr);
    auto* box = dynamic_cast<MenuMessageBox*>(TopMenu()->FindItem("MessageBox", 0));
    ASSERT_NE(box, nullptr) << TopMenu()->GetName().CStr();
    ASSERT_NE(box->GetFirstButton(), nullptr);
    box->GetFirstButton()->Click();
}

// The demo profile chosen in the profile menu opens the yard; going to
// bed opens the day's report and its answer saves the profile.
TEST_F(SampleYard, TheDemoProfileFromTheProfileMenuReachesTheYardAndItsDayEndsInTheReportAndTheSave)
{
    ASSERT_EQ(RunProfile("--slot 2"), 0);
    ConsoleCapture console;
    // As the application does before the program starts.
    ASSERT_TRUE(game->OnLoadSettings());
    program.SetGame("MainMenuState", StateParameters());
    ASSERT_TRUE(RunFrames(program, 600, [] { return TopMenuIs("MainMenu"); }));
    Choose("CheckProfiles");
    Choose("ShowMenu ProfileMenu");
    ASSERT_TRUE(RunFrames(program, 300, [] { return TopMenuIs("ProfileMenu"); }));
    Choose("SelectProfile 3");
    ASSERT_TRUE(RunFrames(program, 300, [] { return TopMenuIs("ProfileEditMenu"); }));
    Choose("LoadProfile");
    ASSERT_TRUE(RunFrames(program, 1200, [this] {
        return program.IsStateInitialized() && dynamic_cast<CourtyardState*>(program.GetCurrentState()) != nullptr;
    }));
    EXPECT_TRUE(console.Contains("CourtyardState::EndInit"));
    EXPECT_EQ(GameData::Instance()->GetPlayerName(), String("Demo"));

    // To bed: the avatar stands in "TriggerBed" and takes its action (130), as the HUD's bar sends it.
    const auto saved = std::filesystem::last_write_time(saves / "Wexo/Larkmoorstead/fhvn09_3.sav");
    auto* yard = dynamic_cast<CourtyardState*>(program.GetCurrentState());
    ASSERT_NE(yard->GetAvatar(), nullptr);
    const Cast* triggers = CastManager::Instance()->GetCast("Trigger");
    ASSERT_NE(triggers, nullptr);
    const auto* bed = dynamic_cast<const TerrainTrigger*>(triggers->FindNamed("TriggerBed"));
    ASSERT_NE(bed, nullptr);
    yard->GetAvatar()->SetTransform(Matrix4::Translation(bed->GetWorldMatrix().GetTranslation()));
    RunFrames(program, 30, [] { return false; });
    yard->OnMessage(MessageServer::Instance()->GetMessageId("ContextActionSelected"), reinterpret_cast<void*>(130));
    ASSERT_TRUE(RunFrames(program, 300, [] { return TopMenuIs("SleepConfirm"); }));
    ClickFirstAnswer();
    ASSERT_TRUE(RunFrames(program, 300, [] { return TopMenuIs("EndOfDayState"); }));
    ClickFirstAnswer();
    EXPECT_TRUE(RunFrames(program, 300, [&console] { return console.Contains("SaveGameManager::SaveProfile(2)"); }));
    EXPECT_GE(std::filesystem::last_write_time(saves / "Wexo/Larkmoorstead/fhvn09_3.sav"), saved);
    for (const char* fault : { "***ERROR: ", "Failed to load", "Could not find Text", "Factory: could not create" })
        EXPECT_FALSE(console.Contains(fault)) << fault;
}

} // namespace
