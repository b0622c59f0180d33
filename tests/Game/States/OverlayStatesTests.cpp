/*
 * Runs the states that lie over the game or stand apart from it, without a window: the save
 * screen, the overview map, the message box, the menu overlay and the two menu test states. A test
 * writes small screen files into a temporary folder, calls Init, feeds the state messages, time or
 * keys, and reads the result from the state, the current menu or the shared cursor and display.
 * Exit has to give back what Init took. Those shared objects outlive a test, so fixtures and tests
 * put them back at the end.
 */
#include "Game/Hud/Hud.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Places/OverviewMapParameters.h"
#include "Game/Places/OverviewMapState.h"
#include "Game/Saves/SaveState.h"
#include "Game/Services/GameSettings.h"
#include "Game/States/ErrorScreensTestState.h"
#include "Game/States/MenuOverlayState.h"
#include "Game/States/MenuTestState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/EngineActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/PressedKeyMapper.h"
#include "tests/Game/Saves/SaveGamesFixture.h"
#include "tests/Game/Services/BoxScreens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

// Messages are known by number at run time, so the name is looked up first; the state gets no data
// with it, and its answer is handed back.
intptr_t Send(GameState& state, const char* message)
{
    return state.OnMessage(MessageServer::Instance()->GetMessageId(message), nullptr);
}

// A save state with a screen of its own, on top of the save folder the base fixture supplies. The
// tests call Init themselves, because the profile must be chosen before it.
class SaveScreen : public SaveGamesFixture
{
protected:
    SaveScreen()
    {
        // OnForward starts with a command of its own, so a test can see the state clear it and
        // later put another in its place.
        folder.Write("Menu/Screens/SaveScreen.xml",
            R"(<Screen OnForward="Leave"><MessageBox name="MessageBox" firstIcon="2"/></Screen>)");
        FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
    }
    ~SaveScreen() override
    {
        // The state leaves first, while its menu, the main program and the alias are still in
        // place. The profile goes back to 0 because the settings are shared with later tests.
        state.Exit();
        *MainProgram::Instance() = MainProgram();
        GameSettings::Instance()->SetProfileIndex(0);
        FileSystem::Instance()->RemoveAlias("<CP>");
    }
    static Menu* Screen() { return MenuManager::Instance()->GetCurrentMenu(); }
    // Null when the item is missing or is no message box; a menu must be open, as the screen is
    // used unchecked.
    static MenuMessageBox* Box() { return dynamic_cast<MenuMessageBox*>(Screen()->FindItem("MessageBox", 0)); }

    SaveState state;
};

TEST_F(SaveScreen, NoProfileChosenSavesIntoTheThirdOnceWithAWarning)
{
    GameSettings::Instance()->SetProfileIndex(-1);
    state.Init();
    ConsoleCapture console;
    Send(state, "UpdateSaveScreen");
    // A second update must not save again. The first and the last place of the warning in the
    // console text are compared below, and they are equal only if it was printed once.
    Send(state, "UpdateSaveScreen");
    EXPECT_TRUE(console.Contains("!!Warning!! Trying to save invalid profile -1, assuming 2!\n"));
    EXPECT_EQ(console.Text().find("!!Warning!!"), console.Text().rfind("!!Warning!!")) << "saved once";
    // Profiles count from 0 and file names from 1, so the assumed profile 2 lands in file 3.
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "fhvn09_3.sav"));
    EXPECT_TRUE(state.GetSaveResult());
    EXPECT_EQ(state.GetPhase(), SaveState::Saving);
}

TEST_F(SaveScreen, TheNextDayWaitsForTwoSecondsOfAGoodSave)
{
    GameSettings::Instance()->SetProfileIndex(1);
    state.Init();
    ASSERT_NE(Screen(), nullptr);
    ASSERT_NE(Box(), nullptr);
    Send(state, "InitSaveScreen");
    EXPECT_EQ(Screen()->GetOnForward().Length(), 0) << "the forward key cannot leave while saving";
    EXPECT_FALSE(Box()->IsEnabled());
    EXPECT_TRUE(Box()->IsVisible()) << "the box shows the saving text";
    EXPECT_FALSE(Box()->GetFirstButton()->IsVisible());
    // Asked before anything is saved, this must do nothing; the save itself happens at the update
    // message that follows.
    Send(state, "ExitSaveScreen");
    Send(state, "UpdateSaveScreen");
    // One second is short of the two the screen has to stay, so the exit request after it is
    // ignored and the button stays hidden.
    state.Update(1.0f);
    Send(state, "ExitSaveScreen");
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending()) << "too early";
    EXPECT_EQ(state.GetPhase(), SaveState::Saving);
    EXPECT_FALSE(Box()->GetFirstButton()->IsVisible());
    // Brings the total to 2.5 seconds. Only now does the state turn to Done, give the button back
    // and set the forward command to the message that leaves.
    state.Update(1.5f);
    EXPECT_EQ(state.GetPhase(), SaveState::Done);
    EXPECT_STREQ(Screen()->GetOnForward().CStr(), "ExitSaveScreen");
    EXPECT_TRUE(Box()->IsEnabled());
    EXPECT_TRUE(Box()->GetFirstButton()->IsVisible());
    EXPECT_TRUE(Box()->GetFirstButton()->IsEnabled());
    Send(state, "ExitSaveScreen");
    EXPECT_TRUE(MainProgram::Instance()->IsSwitchPending()) << "the next day begins in the yard";
}

TEST_F(SaveScreen, AnErrorTextIsNeverAFormat)
{
    std::ofstream(folder.Path() / "texts.csv", std::ios::binary) << "9001;Need %d KB, 100% sure of %s and %n\r";
    // The folder may have been listed before the text file was written, so the file system starts
    // afresh; the alias then has to be set again.
    FileSystem::Instance()->Shutdown();
    FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
    ASSERT_TRUE(TextManager::Instance()->LoadFile("<CP>\\texts.csv"));
    // Only the %d takes the number. Passed on as a format, the text would have its \"% s\", %s and
    // %n read as conversions with no arguments behind them.
    EXPECT_STREQ(SaveState::FormatErrorBody(9001, 42).CStr(), "Need 42 KB, 100% sure of %s and %n");
    TextManager::Instance()->Clear();
    FileSystem::Instance()->Shutdown();
}

class OverviewMap : public testing::Test
{
protected:
    // One place with text 7 at (310, 300), which is 10 to the right of where the horse will stand.
    OverviewMap() { OverviewMapParameters::Instance()->objects.assign(1, { Vector2(310.0f, 300.0f), "Pond", 7 }); }
    ~OverviewMap() override { state.Exit(); }

    // A 400 x 500 map; the horse a quarter across and half down it.
    void Open(const char* level, bool withArrow)
    {
        // The arrow can be left out, because the state treats a map without it differently.
        screens.Screen("OverviewMap",
            std::string(R"(<Screen><Image name="overviewMap" texture="map.tga" size="400,500"/>)")
                + (withArrow ? R"(<Image name="positionArrow" size="16,16"/>)" : "") + "</Screen>");
        StateParameters parameters;
        parameters.Add("horsePositionX", "0.25");
        parameters.Add("horsePositionY", "0.5");
        parameters.Add("horseRotation", "1.5");
        parameters.Add("currentLevel", level);
        state.SetParameters(parameters);
        state.Init();
    }
    // Null when the menu has no such item or the item is no image, which the tests check before
    // they use it.
    static MenuImage* Image(const char* name)
    {
        return dynamic_cast<MenuImage*>(MenuManager::Instance()->GetCurrentMenu()->FindItem(name, 0));
    }

    // Declared before the state so that it is destroyed after it: the folder and the menus outlast
    // the state's Exit.
    BoxScreens screens;
    OverviewMapState state;
};

// The place under the pointer shows in the display's tooltip, in the map's
// style; the map runs the tooltip, since the world below rests.
TEST_F(OverviewMap, APlaceUnderThePointerShowsInTheDisplaysTooltip)
{
    // The tooltip belongs to the display and not to the map, so its items must exist before the
    // pointer moves.
    Hud* hud = Hud::Instance();
    hud->CreateItems();
    Open("fields", false);
    state.OnMapHover(310.0f, 300.0f, false);
    TooltipItem& tooltip = *hud->GetTooltipItem();
    EXPECT_EQ(tooltip.GetStyle(), OverviewMapState::TooltipStyle);
    EXPECT_STREQ(tooltip.GetText().CStr(), TextManager::Instance()->GetText(7).CStr());
    EXPECT_EQ(tooltip.GetState(), TooltipItem::Delaying);
    // Long enough to end the delay, and it is the map's own update that moves the tooltip on.
    state.Update(1.5f);
    EXPECT_EQ(tooltip.GetState(), TooltipItem::FadingIn);
    hud->Clear();
}

TEST_F(OverviewMap, TheArrowSitsOnTheCentredMapAndTheHorseWinsATie)
{
    Open("fields", true);
    MenuImage* arrow = Image("positionArrow");
    ASSERT_NE(arrow, nullptr);
    // A 400 by 500 map centred on 800 by 600 begins at (200, 50). A quarter across adds 100 and
    // half down adds 250, which gives (300, 300).
    EXPECT_FLOAT_EQ(arrow->GetImageRect().x, 300.0f);
    EXPECT_FLOAT_EQ(arrow->GetImageRect().y, 300.0f);
    EXPECT_FLOAT_EQ(arrow->GetRotation(), 1.5f);
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_FLOAT_EQ(state.GetArrowPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(state.GetArrowPosition().y, 300.0f);
    // At 305 the horse at 300 and the pond at 310 are both 5 away, and the horse wins. At 325 the
    // pond is nearer, 15 against 25, and at 500 both are too far.
    EXPECT_EQ(state.FindTooltipText(305.0f, 300.0f), OverviewMapState::HorseText);
    EXPECT_EQ(state.FindTooltipText(325.0f, 300.0f), 7);
    EXPECT_EQ(state.FindTooltipText(500.0f, 300.0f), -1);
}

TEST_F(OverviewMap, TheForestAndTheBeachShowTheirOwnPictures)
{
    const struct
    {
        const char* level;
        const char* picture;
    } cases[] = {
        { "forest", "<PP>\\Menu\\Screens\\<TP>\\overviewForest.tga" },
        { "beach", "<PP>\\Menu\\Screens\\<TP>\\overviewBeach.tga" },
        { "fields", "<CP>\\Menu\\Screens\\<TP>\\map.tga" },
    };
    for (const auto& c : cases) {
        Open(c.level, true);
        ASSERT_NE(Image("overviewMap"), nullptr);
        EXPECT_STREQ(Image("overviewMap")->GetTexturePath().CStr(), c.picture) << c.level;
        // The state is opened again in each round, so it leaves and its menu goes before the next
        // level's map is loaded.
        state.Exit();
        MenuManager::Instance()->CloseAllImmediately();
    }
}

TEST_F(OverviewMap, AMapWithoutItsArrowShowsNoHorse)
{
    Open("forest", false);
    // The level is the forest, yet the screen's own picture stays: without an arrow the state does
    // not change the picture either.
    EXPECT_STREQ(Image("overviewMap")->GetTexturePath().CStr(), "<CP>\\Menu\\Screens\\<TP>\\map.tga");
    // The origin is asked because a horse position that was never set could be taken for a horse
    // standing there.
    EXPECT_EQ(state.FindTooltipText(0.0f, 0.0f), -1);
    EXPECT_EQ(state.FindTooltipText(310.0f, 300.0f), 7);
}

// The message box and the overview map show the cursor while they run and
// give it back as they found it, a fade under way included.
TEST(OverlayCursor, TheBoxAndTheMapGiveTheCursorBackMidFade)
{
    constexpr int FadingOut = 3;
    BoxScreens screens;
    // A screen without map image or arrow is enough, since only the cursor matters here; Init has
    // to cope with both missing.
    screens.Screen("OverviewMap", "<Screen/>");
    for (const bool visible : { true, false }) {
        MessageBoxState box;
        StateParameters boxParameters;
        boxParameters.Add("messageBoxName", "Info");
        box.SetParameters(boxParameters);
        OverviewMapState map;
        // The element type is spelled out because the two pointers have different types and no
        // common one would be deduced.
        for (GameState* state : std::initializer_list<GameState*> { &box, &map }) {
            Cursor* cursor = Cursor::Instance();
            visible ? cursor->Show() : cursor->Hide();
            // A fade at level 0.4 is a condition Init must overwrite, with idle and 1.0, and Exit
            // must bring back exactly.
            cursor->SetFadeState(FadingOut);
            cursor->SetLevel(0.4f);
            state->Init();
            EXPECT_TRUE(cursor->IsVisible()) << state->GetName();
            EXPECT_EQ(cursor->GetFadeState(), Cursor::FadeIdle);
            EXPECT_EQ(cursor->GetLevel(), 1.0f);
            state->Exit();
            EXPECT_EQ(cursor->IsVisible(), visible) << state->GetName();
            EXPECT_EQ(cursor->GetFadeState(), FadingOut) << state->GetName();
            EXPECT_EQ(cursor->GetLevel(), 0.4f) << state->GetName();
            MenuManager::Instance()->CloseAllImmediately();
        }
    }
    Cursor::Instance()->Show();
}

// They hide the head-up display too: its shown flag goes off, its next frame
// is skipped, and the flag comes back as it was; the map also clears a map
// request the display still holds.
TEST(OverlayHud, TheBoxAndTheMapHideTheDisplayAndGiveItsFlagBack)
{
    BoxScreens screens;
    screens.Screen("OverviewMap", "<Screen/>");
    Hud* hud = Hud::Instance();
    for (const bool shown : { true, false }) {
        MessageBoxState box;
        StateParameters boxParameters;
        boxParameters.Add("messageBoxName", "Info");
        box.SetParameters(boxParameters);
        OverviewMapState map;
        for (GameState* state : std::initializer_list<GameState*> { &box, &map }) {
            hud->shown = shown;
            hud->renderSkip = 0;
            // Only the map clears a request, so one is made only for it; in the box's round none
            // is pending and the check after Exit holds anyway.
            if (state == &map)
                hud->ToggleOverviewMap();
            state->Init();
            EXPECT_FALSE(hud->shown) << state->GetName();
            EXPECT_EQ(hud->renderSkip, 1) << state->GetName();
            state->Exit();
            EXPECT_EQ(hud->shown, shown) << state->GetName();
            EXPECT_FALSE(hud->IsOverviewMapRequested()) << state->GetName();
            MenuManager::Instance()->CloseAllImmediately();
        }
    }
    // The display is shared, and the last round leaves it hidden, so later tests get it back shown
    // and with no frame to skip.
    hud->shown = true;
    hud->renderSkip = 0;
}

TEST(MenuOverlay, ItHidesTheCursorOnlyWhenAskedAndGivesItBack)
{
    // The parameter is text, so both words are tried: \"true\" hides the cursor until Exit,
    // \"false\" leaves it visible throughout.
    for (const char* hide : { "true", "false" }) {
        Cursor::Instance()->Show();
        MenuOverlayState state;
        StateParameters parameters;
        parameters.Add("menu", "ControllerErrorScreen");
        parameters.Add("hideCursor", hide);
        state.SetParameters(parameters);
        state.Init();
        EXPECT_STREQ(state.GetMenuName().CStr(), "ControllerErrorScreen");
        EXPECT_EQ(Cursor::Instance()->IsVisible(), std::string(hide) == "false");
        EXPECT_FALSE(state.IsPauseAllowed());
        state.Exit();
        EXPECT_TRUE(Cursor::Instance()->IsVisible());
    }
}

} // namespace

namespace {

// Answers 1 for the left button's release while a test holds it.
class ReleaseMapper : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    // Action 71 is the release the state asks for; every other action reads 0, so nothing else can
    // move it on.
    float GetValue(int action, int) override { return action == 71 && released ? 1.0f : 0.0f; }
    void Update(float) override { }
    bool HasAnyInput() override { return released; }
    bool released = false;
};

TEST(ErrorScreens, ThreeReleasesStartARoundAndEachReleaseShowsTheNextScreenThenTheNextLanguage)
{
    BoxScreens screens;
    MenuManager::Instance()->CloseAllImmediately();
    ReleaseMapper mapper;
    InputController* input = InputController::Instance();
    input->RegisterInputMapper(&mapper);
    input->SetEnabled(true);
    // Cleans up through a destructor, because a failed ASSERT leaves the test early. It is
    // declared after the mapper and so runs before the mapper is gone, which keeps the controller
    // from holding a dead pointer; the languages go back to 0 for later tests.
    struct Unregister
    {
        InputMapper* mapper;
        ~Unregister()
        {
            InputController::Instance()->UnregisterInputMapper(mapper);
            MenuManager::Instance()->CloseAllImmediately();
            GameSettings::Instance()->SetLanguage(0);
            CommonSettings::Instance()->SetLanguage(0);
        }
    } unregister { &mapper };
    ErrorScreensTestState state;
    // One frame of 0.1 seconds with the button released or not. The mapper keeps its answer until
    // the next step, so consecutive true steps count as separate releases.
    auto step = [&](bool release) {
        mapper.released = release;
        state.Update(0.1f);
    };
    // A frame without a release takes the state into phase 1, where releases are counted.
    step(false);
    EXPECT_EQ(state.GetPhase(), 1);
    for (int i = 0; i < 3; ++i)
        step(true);
    EXPECT_EQ(state.GetPhase(), 2);
    EXPECT_EQ(state.GetScreen(), 0);
    // The third release only changed the phase. The screen number moves to 1 on the next frame,
    // when no menu is open, and then waits for a release.
    step(false);
    EXPECT_EQ(state.GetScreen(), 1) << "the first screen follows the third release";
    ASSERT_NE(MenuManager::Instance()->GetCurrentMenu(), nullptr);
    step(false);
    EXPECT_EQ(state.GetScreen(), 1) << "it stays while its menu is open";
    for (int screen = 2; screen <= 7; ++screen) {
        step(true);
        EXPECT_EQ(state.GetScreen(), screen);
    }
    // One release past screen 7 ends the round: the number returns to 0, the language moves on by
    // one and the counting phase begins again.
    step(true);
    EXPECT_EQ(state.GetScreen(), 0);
    EXPECT_EQ(state.GetLanguage(), 1);
    EXPECT_EQ(state.GetPhase(), 1) << "three releases are counted again";
}

// The arrows step through the listed menus and stop at either end; a letter
// goes to the first menu beginning with it.
TEST(MenuTest, KeysStepThroughTheListedMenus)
{
    BoxScreens screens;
    for (const char* name : { "Alpha", "Beta", "Gamma" })
        screens.Screen(name, "<Screen/>");
    PressedKeyMapper keys;
    InputController* input = InputController::Instance();
    input->RegisterInputMapper(&keys);
    input->SetEnabled(true);
    MenuTestState state;
    state.Init();
    // The list is set by hand after Init, so the numbers below mean Alpha 0, Beta 1 and Gamma 2,
    // whatever other screens the folder holds.
    state.GetParameters().menuNames = { "Alpha", "Beta", "Gamma" };
    state.ShowMenuAt(0);
    // Each press starts from the menu the one before it left: Right and Down go 0 to 1 to 2, a
    // further Right stays at 2, Left gives 1, A jumps to 0 and Up stays there. G jumps to 2, and Z
    // matches no name, so the menu stays.
    const struct
    {
        int key;
        int menu;
    } presses[] = { { VirtualKey::Right, 1 }, { VirtualKey::Down, 2 }, { VirtualKey::Right, 2 },
        { VirtualKey::Left, 1 }, { VirtualKey::Letter('A'), 0 }, { VirtualKey::Up, 0 }, { VirtualKey::Letter('G'), 2 },
        { VirtualKey::Letter('Z'), 2 } };
    for (const auto& press : presses) {
        keys.pressed = press.key;
        state.Update(0.1f);
        EXPECT_EQ(state.GetCurrentMenu(), press.menu) << press.key;
    }
    state.Exit();
    // The mapper is a local object, so the controller has to let go of it before the test returns.
    input->UnregisterInputMapper(&keys);
    input->SetEnabled(false);
}

} // namespace
