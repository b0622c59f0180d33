/*
 * Runs the language menu's logic inside an opened menu, with the layout and text tables written to
 * the fixture's folder. Messages go straight to the logic that the menu created, and the outcome
 * is read from the flag pictures, the displayed text, the language settings, the settings file and
 * the state requested next. The language must be set before the menu opens, because the logic
 * takes its first selection from it. Language and input live in singletons, so the fixture puts
 * them back after each test.
 */
#include "ScreensFixture.h"

#include "Game/Screens/LanguageMenuLogic.h"
#include "Game/Screens/LanguageSelectionState.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Platform/Window/PlatformWindow.h"
#include "Support/MenuFixture.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>

namespace {

// The order matches the language numbers: french is 1, italian 2 and german 3, as the tests use
// them.
constexpr const char* Languages[] = { "english", "french", "italian", "german", "spanish" };

std::string Flag(const char* language)
{
    return std::string(R"(<Image name="flag_)") + language + R"(" position="0,300" size="128,64"/>)";
}

// Mesa's driver keeps what it allocates when a window loads it, which only
// the leak checker minds; nothing of ours is allocated meanwhile.
bool OpenWindow(PlatformWindow& window)
{
#if defined(__SANITIZE_ADDRESS__)
    // The guard lasts until the function returns, so it covers the whole of Create and nothing
    // after it.
    __lsan::ScopedDisabler driverAllocations;
#endif
    return window.Create("untitled", 320, 240, false);
}

// Supplies five flags of equal size and two text tables. Only names.csv is loaded at the start;
// text_german.csv waits on disk until a test chooses German.
class LanguageMenu : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::string flags;
        for (const char* language : Languages)
            flags += Flag(language);
        Screen("LanguageMenu", R"(<S OnLoad="InitLanguage"><Logic name="LanguageMenuLogic"/>)" + flags + "</S>");
        folder.Write("names.csv",
            "ID;Text\r10450;Deutsch\r10451;Francais\r10452;Espanol\r10453;Italiano\r"
            "10454;English\r12070;Fenhaven\r");
        TextManager::Instance()->LoadFile("<CP>/names.csv");
        // Has text 12070 in a different wording and lacks 10454, so a test can tell a reloaded
        // table from the old one.
        folder.Write("text_german.csv", "ID;Text\r12070;Fenhaven (deutsch)\r10450;Deutsch\r");
        CommonSettings::Instance()->SetLanguage(LanguageMenuLogic::English);
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        // The mapper is a member of the fixture, so it has to be unregistered before the fixture
        // is destroyed.
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
        // The settings outlive the test; without this the next one could start in German.
        CommonSettings::Instance()->SetLanguage(LanguageMenuLogic::English);
        ScreensFixture::TearDown();
    }

    // Sets the language first, then shows the menu and lets it settle, so the flags have reached
    // their places when a test looks at them.
    void Open(int language)
    {
        CommonSettings::Instance()->SetLanguage(language);
        ConsoleCapture quiet;
        MenuManager::Instance()->ShowMenu("LanguageMenu");
        Settle();
    }
    // Needs the menu to be open, since the logic is looked up by name among those the menus have
    // loaded and the result is used without a check.
    static LanguageMenuLogic& Logic()
    {
        return *static_cast<LanguageMenuLogic*>(MenuManager::Instance()->FindLogic("LanguageMenuLogic"));
    }
    // Calls the logic directly and returns its own answer, with the top menu as the message's
    // source.
    static intptr_t Send(const char* name)
    {
        MenuMessage message;
        message.menu = Top();
        message.argument = "";
        return Logic().OnMessage(Id(name), &message);
    }
    // Works only for a flag that exists as a picture; any other item makes the cast yield null.
    static const Rect& FlagRect(const char* language)
    {
        const std::string name = std::string("flag_") + language;
        return dynamic_cast<MenuImage*>(Top()->FindItem(name.c_str(), 0))->GetImageRect();
    }
    std::filesystem::path SettingsFile() const
    {
        return folder.Path() / "home" / "Wexo" / "Larkmoorstead" / "settings.sav";
    }

    HandInput input;
};

TEST_F(LanguageMenu, TheChosenFlagIsInTheMiddleAndTheOthersWrapRoundIt)
{
    Open(LanguageMenuLogic::German);
    EXPECT_EQ(Logic().GetSelected(), LanguageMenuLogic::German);
    EXPECT_EQ(Shown("%LANGUAGE%"), "Deutsch");
    const struct
    {
        const char* language;
        int offset;
        // Offsets count from the selected flag and wrap over five entries: with german at 3,
        // english at 0 would be -3, which becomes 2, so its x is 400 + 500 * 2 = 1400. The flags
        // beside the middle are drawn at half size, 64 by 32.
        float scale;
    } expected[] = { { "english", 2, 0.5f }, { "french", -2, 0.5f }, { "italian", -1, 0.5f }, { "german", 0, 1.0f },
        { "spanish", 1, 0.5f } };
    for (const auto& e : expected) {
        const Rect& rect = FlagRect(e.language);
        EXPECT_FLOAT_EQ(rect.x, 400.0f + 500.0f * static_cast<float>(e.offset)) << e.language;
        EXPECT_FLOAT_EQ(rect.y, 300.0f) << e.language;
        EXPECT_FLOAT_EQ(rect.width, 128.0f * e.scale) << e.language;
        EXPECT_FLOAT_EQ(rect.height, 64.0f * e.scale) << e.language;
    }
}

TEST_F(LanguageMenu, StepsGoBetweenEnglishAndGermanOnly)
{
    // Starts on a language that the steps never stop at, and the first step still lands on
    // English.
    Open(1); // french
    const int expected[] = { LanguageMenuLogic::English, LanguageMenuLogic::German, LanguageMenuLogic::English };
    for (const int language : expected) {
        EXPECT_EQ(Send("NextLanguage"), MessageAnswer::Handled);
        EXPECT_EQ(Logic().GetSelected(), language);
    }
    // From English a step back wraps round to German, just as a step forward would.
    Send("PreviousLanguage");
    EXPECT_EQ(Logic().GetSelected(), LanguageMenuLogic::German);
    EXPECT_FLOAT_EQ(FlagRect("german").x, 400.0f);
    EXPECT_EQ(Shown("%LANGUAGE%"), "Deutsch");
}

TEST_F(LanguageMenu, TheLeftAndRightKeysStepToo)
{
    Open(LanguageMenuLogic::English);
    // With two languages to step between, left and right lead to the same one, so both are
    // compared with NextLanguage: English to German, then back to English.
    for (const int action : { GameAction::MenuLeft, GameAction::MenuRight }) {
        const int before = Logic().GetSelected();
        input.values[action] = 1.0f;
        ConsoleCapture quiet; // the click sound has no audio group here
        Logic().Update(0.01f);
        // Releases the key, so the next update sees only the key under test.
        input.values.erase(action);
        EXPECT_EQ(Logic().GetSelected(), LanguageMenuLogic::NextLanguage(before)) << action;
    }
    Logic().Update(0.01f);
    EXPECT_EQ(Logic().GetSelected(), LanguageMenuLogic::English) << "no key, no step";
}

TEST_F(LanguageMenu, ChoosingAnotherLanguageReloadsTheTextsStoresItAndGoesToTheLogos)
{
    Open(LanguageMenuLogic::English);
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
    }
    // Removed after the profile was prepared, so a file found at the end was written by the choice
    // of language.
    std::filesystem::remove(SettingsFile());
    Send("NextLanguage");
    {
        ConsoleCapture quiet;
        EXPECT_EQ(Send("SelectLanguage"), MessageAnswer::Handled);
    }
    EXPECT_EQ(CommonSettings::Instance()->GetLanguage(), LanguageMenuLogic::German);
    EXPECT_EQ(GameSettings::Instance()->GetLanguage(), LanguageMenuLogic::German);
    // The wording from text_german.csv shows that the new table was loaded, and the missing 10454
    // below shows that the old one was dropped and not merged.
    EXPECT_STREQ(Text(12070).CStr(), "Fenhaven (deutsch)");
    EXPECT_FALSE(TextManager::Instance()->HasText(10454)) << "the english table is gone";
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    EXPECT_EQ(std::string(MainProgram::Instance()->GetPendingName().CStr()), "LogoState");
}

// Choosing the language already in use still sets the window title and requests the next state. It
// needs a real window for the title and is skipped where none can be created.
TEST_F(LanguageMenu, ChoosingTheActiveLanguageReadsAndWritesNothingButGoesOn)
{
    PlatformWindow window;
    if (!OpenWindow(window))
        GTEST_SKIP() << "no window here: " << window.GetFailure();
    MainProgram::Instance()->SetRenderWindow(&window);
    Open(LanguageMenuLogic::English);
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
    }
    std::filesystem::remove(SettingsFile());
    Send("SelectLanguage");
    EXPECT_TRUE(TextManager::Instance()->HasText(10454)) << "not reloaded";
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    // The title changes from "untitled" to text 12070 of the table that is still loaded.
    EXPECT_STREQ(SDL_GetWindowTitle(window.GetSdlWindow()), "Fenhaven");
    EXPECT_EQ(std::string(MainProgram::Instance()->GetPendingName().CStr()), "LogoState");
    // The window is local to this test, so the program must let go of it before it is destroyed.
    MainProgram::Instance()->SetRenderWindow(nullptr);
}

TEST_F(LanguageMenu, WhileSavingFailsANewLanguageIsUsedButNotWritten)
{
    Open(LanguageMenuLogic::English);
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
        const auto saves = SettingsFile().parent_path();
        std::filesystem::remove(saves / "fhvn09_2.sav");
        // A directory with something in it takes the place of the save file, so the file cannot be
        // written. Profile index 1 belongs to the file numbered 2.
        std::filesystem::create_directories(saves / "fhvn09_2.sav" / "in the way");
        ASSERT_FALSE(SaveGameManager::Instance()->SaveProfile(1));
    }
    std::filesystem::remove(SettingsFile());
    Send("NextLanguage");
    ConsoleCapture quiet;
    Send("SelectLanguage");
    // The language applies for this run although the earlier failed save keeps the settings from
    // being stored.
    EXPECT_EQ(CommonSettings::Instance()->GetLanguage(), LanguageMenuLogic::German);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// A menu without a language's flag picture keeps the language: its entry
// has no picture, is passed over in the layout and can still be chosen.
TEST_F(LanguageMenu, ALanguageWithoutItsFlagStaysSelectable)
{
    // Italian has no item at all, while french has one of the wrong type; both have to be reported
    // as missing pictures.
    std::string flags = Flag("english") + Flag("german") + Flag("spanish")
        + R"(<StaticText name="flag_french" text="not a picture"/>)";
    // Replaces the fixture's layout, which works because the menu has not been opened yet.
    Screen("LanguageMenu", R"(<S OnLoad="InitLanguage"><Logic name="LanguageMenuLogic"/>)" + flags + "</S>");
    CommonSettings::Instance()->SetLanguage(2); // italian
    ConsoleCapture console;
    MenuManager::Instance()->ShowMenu("LanguageMenu");
    Settle();
    EXPECT_TRUE(console.Contains("no picture 'flag_italian'"));
    EXPECT_TRUE(console.Contains("no picture 'flag_french'"));
    ASSERT_EQ(Logic().GetEntries().size(), 5u);
    EXPECT_EQ(Logic().GetEntries()[2].flag, nullptr);
    EXPECT_EQ(Logic().GetSelected(), 2);
    EXPECT_EQ(Shown("%LANGUAGE%"), "Italiano");
    // Italian at 2 is selected although it has no flag, so german at 3 has offset 1: x is 400 +
    // 500 = 900 and the width is half of 128.
    EXPECT_FLOAT_EQ(FlagRect("german").x, 900.0f);
    EXPECT_FLOAT_EQ(FlagRect("german").width, 64.0f);
    Send("SelectLanguage");
    EXPECT_EQ(CommonSettings::Instance()->GetLanguage(), 2);
}

TEST_F(LanguageMenu, TheStateShowsTheMenuWithoutPauseAndDeletesItWhenLeft)
{
    LanguageSelectionState state;
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(state.Init());
    }
    Settle();
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "LanguageMenu");
    EXPECT_FALSE(state.IsPauseAllowed());
    ConsoleCapture quiet;
    EXPECT_TRUE(state.Exit());
    // Checked without settling first: the menu has to be gone as soon as Exit returns.
    EXPECT_EQ(Top(), nullptr);
}

} // namespace
