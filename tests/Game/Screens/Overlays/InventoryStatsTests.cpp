/*
 * Checks the inventory overview's text pages and the menu that switches between them. Most tests
 * change the shared game data and then look for a piece of markup in the page built from it. The
 * last test opens the real menu, picks a page through the list and closes it again. The text table
 * contains stray percent signs, so the formatted pages also show that such signs come through
 * unchanged.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Screens/Overlays/InventoryStatsMenuLogic.h"
#include "Game/Screens/Overlays/InventoryStatsMenuState.h"
#include "Game/Screens/Overlays/InventoryStatsPages.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Support/NullGraphics.h"

#include <string>

namespace {

// Looks for a part of the page, so a test pins down just the markup it cares about and other
// sections may change.
bool Holds(const String& page, const std::string& part)
{
    return std::string(page.CStr()).find(part) != std::string::npos;
}

class InventoryStats : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // Texts that a translator wrote with stray "%" signs.
        folder.Write("stats.csv",
            "ID;Text\r70068;%d EUR (100%)\r201646;%.1f km %n\r201647;%d h %d min\r200000;Syringe\r201400;Drugs\r"
            "201603;Patients\r201607;Balance\r201703;Stable\r201705;Places\r201704;Animals\r201645;Time\r"
            "201300;Medicines\r201301;Food\r201302;Statistics\r201303;Animals\r");
        TextManager::Instance()->LoadFile("<CP>/stats.csv");
    }
};

TEST_F(InventoryStats, ACountOfZeroStillListsItsItem)
{
    // A count set to zero still makes an entry. Item 123 has no name in this table, so the
    // expected text ends right after its count.
    GameData::Instance()->SetItemCount(122, 0);
    GameData::Instance()->SetItemCount(123, 4);
    const String page = InventoryStatsPages::Medicines();
    EXPECT_TRUE(Holds(page, "<scale 1>Drugs</scale><scale 0.8><br>0x Syringe<br>4x ")) << page.CStr();
}

TEST_F(InventoryStats, TheDaysBalanceIsRedWithAMinusOrPlainWithAPlusThroughTheTablesFormat)
{
    // The sign is written apart from the number: for -80 the page puts "- " in front and formats
    // 80, and the whole text is red. The "%)" in the table's format must survive.
    EXPECT_STREQ(InventoryStatsPages::Balance(-80).CStr(), "<color 188 45 49>- 80 EUR (100%)</color>");
    EXPECT_STREQ(InventoryStatsPages::Balance(80).CStr(), "+ 80 EUR (100%)");
    EXPECT_STREQ(InventoryStatsPages::Balance(0).CStr(), "0 EUR (100%)");
}

TEST_F(InventoryStats, TheRecordsWriteDistanceAndPlayTimeThroughOurOwnFormatter)
{
    GameData* data = GameData::Instance();
    data->SetTimeFactor(0.0f);
    // These are 11130 seconds: 10800 make 3 hours, 300 make 5 minutes and the last 30 are dropped.
    data->AdvanceClock(3.0f * 3600.0f + 5.0f * 60.0f + 30.0f);
    data->AddRidingTotal(GameData::RidingTotalA, 12.34f);
    const String page = InventoryStatsPages::Statistics();
    EXPECT_TRUE(Holds(page, "Time: 3 h 5 min<br>")) << page.CStr();
    // The format keeps one decimal, so 12.34 becomes 12.3. The "%n" must stay plain text; the
    // standard printf family would take it as an order to store a count through a pointer.
    EXPECT_TRUE(Holds(page, ": 12.3 km %n<br>")) << page.CStr();
}

TEST_F(InventoryStats, TheAnimalsPageSkipsStrayRecordsTheShopHorseAndAStableBelowTwo)
{
    GameData* data = GameData::Instance();
    // This record has a cage and a location but species 0, so it must not be counted as an animal.
    AnimalData& stray = data->GetAnimalData(0);
    stray.SetSpecies(0);
    stray.SetCageIndex(1);
    stray.SetLocation(12);
    data->SetFacilityLevel(GameData::Stable, 1);
    String page = InventoryStatsPages::Animals();
    EXPECT_TRUE(Holds(page, "<scale 0.8>Places: 0/0<br><br></scale>")) << page.CStr();
    EXPECT_FALSE(Holds(page, "Stable")) << page.CStr();

    // From level 2 the stable has a section of its own. Two horses are stored, but the 1 in "1/3"
    // counts the boarder alone, as slot 0 is left out.
    data->SetFacilityLevel(GameData::Stable, 2);
    HorseData horse;
    horse.SetName("Shop horse");
    data->StoreHorse(horse, 0);
    horse.SetName("Boarder");
    data->StoreHorse(horse, 2);
    page = InventoryStatsPages::Animals();
    EXPECT_TRUE(Holds(page, "Stable</scale><scale 0.8><br>Animals: 1/3<br><br>  Boarder<br>")) << page.CStr();
    EXPECT_FALSE(Holds(page, "Shop horse")) << "slot 0 is never listed";
}

TEST_F(InventoryStats, TheListPicksAPageAndClosingDropsThem)
{
    StartNullGraphics();
    Screen("InventoryStatsMenu", R"(<S OnLoad="InitInventoryStats"><Logic name="InventoryStatsMenuLogic"/>)"
                                 R"(<ItemList name="itemList" position="10,10" size="100,50" itemOffset="20"/>)"
                                 R"(<StaticText name="scrollText" text="%scrollText%"/></S>)");
    GameData::Instance()->SetFirstPlayedShown("InventoryStats", true);
    // The state is driven directly and not pushed through MainProgram, so the test has to call
    // Init and Exit itself.
    InventoryStatsMenuState overview;
    overview.Init();
    auto& logic = *static_cast<InventoryStatsMenuLogic*>(MenuManager::Instance()->FindLogic("InventoryStatsMenuLogic"));
    ASSERT_TRUE(logic.IsActive());
    ASSERT_EQ(logic.GetPages().size(), 4u);
    EXPECT_TRUE(overview.IsActive());
    EXPECT_EQ(Shown("%scrollText%"), logic.GetPages()[0]->CStr());
    auto* list = static_cast<MenuItemList*>(Top()->FindItem("itemList", 0));
    EXPECT_EQ(list->GetEntryCount(), 4);
    // The message below carries no data, so the logic takes the index from the list: entry 3 gives
    // page 3.
    list->SelectEntry(3, true);
    EXPECT_EQ(logic.OnMessage(Id("ListItemSelected"), nullptr), MessageAnswer::Handled);
    EXPECT_EQ(logic.GetCurrentPage(), logic.GetPages()[3].get());
    EXPECT_TRUE(Holds(*logic.GetCurrentPage(), "Patients: ")) << "the statistics page";

    // Closing drops the pages at once, while the state stays active until the menu has finished
    // closing. A selection arriving in between must find no page and not index into the empty
    // list.
    EXPECT_EQ(logic.OnMessage(Id("CloseInventoryStats"), nullptr), MessageAnswer::HandledStop);
    EXPECT_TRUE(logic.GetPages().empty());
    logic.OnMessage(Id("ListItemSelected"), nullptr);
    EXPECT_EQ(logic.GetCurrentPage(), nullptr) << "nothing left to show";
    Settle();
    MenuManager::Instance()->Update(0.0f);
    EXPECT_FALSE(overview.IsActive());
    overview.Exit();
    // This fixture does not start the graphics; the test did so itself and therefore ends them
    // too.
    GraphicsManager::Instance()->Exit();
}

} // namespace
