// The sample's town, its shops and its academy as the game runs them: the
// main program on sample/data with the null devices, each place entered
// through the program's own switch, and no line of the run saying a file,
// text or class was missing; the town's doors lead where they say.
#include "Game/Data/GameData.h"
#include "Game/Places/CityOverviewMapParameters.h"
#include "Game/Places/CityState.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Game/Screens/Shops/CityShopMenuState.h"
#include "Game/Services/VoiceManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/World/TerrainTrigger.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"
#include "Tools/OpenBox.h"
#include "Tools/SampleGameProgram.h"
#include "tools/Kit/SampleTown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>

namespace {

class SampleTown : public testing::Test
{
protected:
    SampleTown()
    {
        ConsoleCapture quiet;
        program.Init();
    }

    // Switches to the state and runs frames until it stands; answers what
    // the run printed.
    std::string Enter(const char* state, const char* mode = nullptr)
    {
        StateParameters parameters;
        if (mode != nullptr)
            parameters.Add("mode", mode);
        ConsoleCapture console;
        program.SetGame(state, parameters);
        for (int frame = 0; frame < 40 && !(program.IsStateInitialized() && !program.IsSwitchPending()); ++frame)
            program.Update(0.1f);
        for (int frame = 0; frame < 20; ++frame)
            program.Update(0.05f);
        EXPECT_NE(program.GetCurrentState(), nullptr);
        if (program.GetCurrentState() != nullptr)
            EXPECT_STREQ(program.GetCurrentState()->GetName(), state);
        return console.Text();
    }

    // The lines that tell of a file, a text or a class the sample lacks.
    static void ExpectClean(const std::string& log)
    {
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            for (const char* fault :
                { "***ERROR: ", "Failed to load", "Could not find Text", "Factory: could not create" })
                EXPECT_EQ(line.find(fault), std::string::npos) << line;
        }
    }

    // The list of the screen; a first visit's hint stands over the screen,
    // and the player's OK closes it alone.
    MenuItemList* List(const char* screen)
    {
        MenuManager* menus = MenuManager::Instance();
        const Menu* top = menus->GetCurrentMenu();
        if (top != nullptr && top->GetName() != screen) {
            EXPECT_NE(top->GetName().Find("_FirstPlayed"), -1) << top->GetName().CStr();
            ConsoleCapture quiet;
            menus->OnMessage(MessageServer::Instance()->GetMessageId("CloseSubImmediately"), nullptr);
            for (int frame = 0; frame < 20; ++frame)
                program.Update(0.05f);
        }
        Menu* menu = menus->GetCurrentMenu();
        if (menu == nullptr || menu->GetName() != screen)
            return nullptr;
        return dynamic_cast<MenuItemList*>(menu->FindItem("itemList", 0));
    }

    // The saves go to the temporary folder; the game reads its files below
    // its working folder only.
    TempFolder folder;
    WorkingFolder working { FENHAVEN_SAMPLE_DIR };
    MessageBoxRecorder boxes;
    SampleGameProgram game { folder.Path() };
    MainProgram& program = game.program;
};

TEST_F(SampleTown, ThePharmacySellsFourMedicinesAtTheirPrices)
{
    ExpectClean(Enter("CityShopMenuState", "pharmacy"));
    auto* shop = dynamic_cast<CityShopMenuState*>(program.GetCurrentState());
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetItems(0).size(), 4u);
    const MenuItemList* list = List("CityShopMenuState");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetEntryCount(), 4);
    for (const CityShopItemInfo* good : shop->GetItems(0))
        EXPECT_NE(good->ItemIndex, GameData::UnknownItem) << "every medicine is an item of the game";

    GameData* data = GameData::Instance();
    const CityShopItemInfo& medicine = *shop->GetCurrentItem();
    const int money = data->GetMoney();
    const int held = data->GetItemCount(medicine.ItemIndex);
    ASSERT_GE(money, CityShopMenuState::Price(medicine, 1));
    ConsoleCapture quiet;
    EXPECT_EQ(shop->OnMessage(MessageServer::Instance()->GetMessageId("Buy"), nullptr), 1);
    EXPECT_EQ(data->GetMoney(), money - CityShopMenuState::Price(medicine, 1));
    EXPECT_EQ(data->GetItemCount(medicine.ItemIndex), held + 1);
}

TEST_F(SampleTown, EveryCounterOpensOnGoodsOfItsOwn)
{
    for (const auto& mode : CityShopMenuState::Modes) {
        SCOPED_TRACE(mode.parameter);
        ExpectClean(Enter("CityShopMenuState", mode.parameter));
        auto* shop = dynamic_cast<CityShopMenuState*>(program.GetCurrentState());
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(shop->GetItems(shop->GetMode()).empty());
        ASSERT_NE(shop->GetCurrentItem(), nullptr);
        EXPECT_NE(shop->GetCurrentItem()->ItemIndex, GameData::UnknownItem);
    }
}

TEST_F(SampleTown, TheAcademyListsFourBooks)
{
    ExpectClean(Enter("AcademyMenuState", "study"));
    const MenuItemList* list = List("AcademyMenuState");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetEntryCount(), 4);
    ExpectClean(Enter("AcademyMenuState", "qualification"));
}

// The town's doors and ways back as the town's own checks name them.
constexpr const char* TownTriggers[] = { "TriggerPharmacyShop", "TriggerFoodStoreShop", "TriggerMedicalCenterShop",
    "TriggerAdvertisingAgencyShop", "TriggerBankShop", "TriggerAcademyQualification", "TriggerAcademyStudy1",
    "TriggerAcademyStudy2", "TriggerGotoAvatarMenu", "TriggerGotoYard1", "TriggerGotoYard2" };

TEST_F(SampleTown, TheTownStandsWithItsShopkeepersAndEveryDoorItsMapShows)
{
    ExpectClean(Enter("CityState"));
    auto* town = dynamic_cast<CityState*>(program.GetCurrentState());
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->GetShopkeepers().GetShopkeepers().size(), std::size(Kit::SampleShops));
    for (const char* name : TownTriggers)
        EXPECT_NE(FindTerrainTrigger(name), nullptr) << name;
    for (const Kit::SampleShop& shop : Kit::SampleShops)
        EXPECT_NE(FindTerrainTrigger(shop.roofTrigger), nullptr) << shop.roofTrigger;
    const std::vector<OverviewMapHotspot>& spots = CityOverviewMapParameters::Instance()->hotspots;
    EXPECT_FALSE(spots.empty());
    for (const OverviewMapHotspot& spot : spots) {
        if (spot.triggerName.Length() > 0)
            EXPECT_NE(FindTerrainTrigger(spot.triggerName.CStr()), nullptr) << spot.triggerName.CStr();
    }
}

// Each shopkeeper's hello, bye and question, under every number the town
// draws for them, is an event of the town's voices with its sound loaded.
TEST_F(SampleTown, EveryShopkeeperHasEachLineTheTownDraws)
{
    ExpectClean(Enter("CityState"));
    const struct
    {
        const char* kind;
        int end;
    } lines[] = {
        { "_hello", CityState::GreetingVoiceEnd },
        { "_bye", CityState::GreetingVoiceEnd },
        { "_question", CityState::QuestionVoiceEnd },
    };
    const std::string prefix = VoiceManager::Instance()->GetPrefix().CStr();
    std::string silent;
    std::string log;
    {
        ConsoleCapture console;
        for (int shop = 0; shop < CityState::NoShop; ++shop) {
            const char* keeper = CityState::ShopVoice(shop);
            for (const auto& line : lines) {
                for (int n = CityState::FirstVoiceNumber; n < line.end && keeper != nullptr; ++n) {
                    const std::string event = prefix + keeper + line.kind + std::to_string(n);
                    SoundEngine::Voice* voice = SoundEngine::CreateVoice(event.c_str());
                    if (voice == nullptr || SampleManager::Instance()->GetSampleCount(event.c_str()) == 0)
                        silent += event + " ";
                    SoundEngine::Instance()->ReleaseVoice(voice);
                }
            }
            if (keeper == nullptr)
                silent += "(shop " + std::to_string(shop) + " has no keeper's voice) ";
        }
        log = console.Text();
    }
    EXPECT_EQ(silent, "");
    EXPECT_EQ(log.find("voice is missing"), std::string::npos) << log;
}

// Standing at the pharmacy's door and choosing its offer opens the
// pharmacy, as a player's click in the list would.
constexpr int PharmacyPlace = 2; // in the kit's list of shops
constexpr int PharmacyOffer = 3000; // the door's one entry

TEST_F(SampleTown, ThePharmacysDoorOpensThePharmacy)
{
    // Back from a visit, the avatar reappears at the door it left by.
    const Kit::SampleShop& pharmacy = Kit::SampleShops[PharmacyPlace];
    GameData::Instance()->GetCityData().SetReturnPoint(
        true, Vector3(pharmacy.x, 0.0f, Kit::SampleDoorZ(pharmacy)), 0.0f);
    Enter("CityState");
    // The profile's first objective opens its box over the town.
    AnswerAnOpenBox();
    for (int frame = 0; frame < 10; ++frame)
        program.Update(0.05f);
    auto* town = dynamic_cast<CityState*>(program.GetCurrentState());
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->GetCurrentShop(), CityState::Pharmacy);
    town->OnMessage(MessageServer::Instance()->GetMessageId("ContextActionSelected"),
        reinterpret_cast<void*>(intptr_t(PharmacyOffer)));
    for (int frame = 0; frame < 40 && program.GetCurrentState() == town; ++frame)
        program.Update(0.05f);
    for (int frame = 0; frame < 10 && (program.IsSwitchPending() || !program.IsStateInitialized()); ++frame)
        program.Update(0.05f);
    auto* shop = dynamic_cast<CityShopMenuState*>(program.GetCurrentState());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetMode(), 0);
}

} // namespace
