// The sample's town, its shops and its academy as the game runs them: the
// main program on sample/data with the null devices, each place entered
// through the program's own switch, and no line of the run saying a file,
// text or class was missing.
#include "Game/Data/GameData.h"
#include "Game/Main.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Game/Screens/Shops/CityShopMenuState.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

class SampleTown : public testing::Test
{
protected:
    SampleTown()
    {
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        *MainProgram::Instance() = MainProgram();
        StartNullGraphics();
        const std::string text = "<Config><Common><GameState name=\"BlankState\"/><ProjectPath name=\"data\"/>"
                                 "<CommonPath name=\"data/common\"/></Common></Config>";
        const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), int(text.size()), "test");
        CommonSettings::Instance()->Clear();
        CommonSettings::Instance()->ParseConfigSection(*root->GetChild("Common"));
        ConsoleCapture quiet;
        program.Init();
    }
    ~SampleTown() override
    {
        ConsoleCapture quiet;
        if (!program.HasExited())
            program.Exit(); // while the game's hooks are there to let their fonts go
        GraphicsManager::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        LoadingScreen::Instance()->Close();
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
    WorkingFolder working { FENHAVEN_SOURCE_DIR "/sample" };
    MessageBoxRecorder boxes;
    Main game;
    MainProgram& program = *MainProgram::Instance();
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

} // namespace
