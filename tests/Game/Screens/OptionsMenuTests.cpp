/*
 * Tests the options menu from the list of display modes to the stored settings. Moving a slider
 * sends its OnChange message to the logic, which applies the value at once, while saving writes
 * the file and restoring goes back to the values from when the menu opened. The fixture therefore
 * sets modes, settings and volumes before opening the menu. A saved change of resolution is
 * announced in a box first, and the return menu opens once that box is closed. Settings, sound and
 * graphics are shared singletons, so SetUp gives them known values for each test.
 */
#include "ScreensFixture.h"

#include "Game/Screens/OptionsMenuLogic.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Support/NullGraphics.h"

#include <filesystem>

namespace {

// The resolution slider starts with a maximum of 1, which the logic replaces with the last index
// of its list. The slider "stray" sends the same message but reaches 20, so it can deliver a value
// beyond that list.
constexpr const char* OptionsScreen = R"(<S OnLoad="InitOptions">
  <Logic name="OptionsMenuLogic"/>
  <Slider name="sfxVolumeSlider" minValue="0" maxValue="1" stepValue="0.1" OnChange="UpdateSfxVolume"/>
  <Slider name="musicVolumeSlider" minValue="0" maxValue="1" stepValue="0.1" OnChange="UpdateMusicVolume"/>
  <Slider name="resolutionSlider" minValue="0" maxValue="1" stepValue="1" OnChange="UpdateVideoResolution"/>
  <Slider name="qualitySlider" minValue="0" maxValue="2" stepValue="1" OnChange="UpdateGraphicsQuality"/>
  <StaticText name="resolutionText" text="?"/>
  <Button name="firstMessage" text="%FIRST_MESSAGE_BOX%"/>
  <Button name="altControls" text="%ALT_CONTROLS%"/>
  <MessageBox name="MessageBox"/>
  <Slider name="stray" minValue="0" maxValue="20" stepValue="1" OnChange="UpdateVideoResolution"/>
</S>)";

constexpr const char* BoxLayout = R"(<MessageBox><PcButtons><FirstButton size="40,40"/><SecondButton size="40,40"/>
  <FirstTextButton/><SecondTextButton/></PcButtons></MessageBox>)";

// A display's modes, 1280 x 1024 fifth of those offered.
const std::vector<DisplayMode> Modes = { { 640, 480, 60 }, { 800, 480, 60 }, { 800, 600, 60 }, { 1024, 768, 60 },
    { 1024, 768, 85 }, { 1152, 864, 60 }, { 1280, 960, 60 }, { 1280, 1024, 60 }, { 1600, 1200, 60 } };

class Options : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        // Must follow the start of the graphics, whose device takes the modes, and come before the
        // menu opens, when the list is built.
        SetDisplayModes(Modes);
        folder.Write("Menu/Settings/MessageBox.xml", BoxLayout);
        folder.Write("options.csv",
            "ID;Text\r10163;Arrows off\r10164;Arrows on\r100008;Hints\r100009;always\r100010;once\r11052;Not saved\r");
        TextManager::Instance()->LoadFile("<CP>/options.csv");
        Screen("OptionsMenu", OptionsScreen);
        Screen("MainMenu", "<S/>");
        // The box's screen has the logic too.
        Screen(OptionsMenuLogic::ResolutionChangeBox,
            R"(<S><Logic name="OptionsMenuLogic"/><MessageBox name="MessageBox"/></S>)");
        // The tests change all of these values, so they are set again for each one; several of the
        // expected texts and numbers depend on them.
        GameSettings* settings = GameSettings::Instance();
        settings->SetScreenSize(1280, 1024);
        settings->SetQuality(1);
        settings->SetAlternativeControls(false);
        settings->SetAlwaysShowFirstTimeMessages(false);
        for (int group = 0; group < SoundEngine::GroupCount; ++group)
            SoundEngine::Instance()->SetGroupSettings(group, SoundEngine::GroupSettings(1.0f, 1.0f, 0.0f));
    }
    // The base class cleans up while the graphics are still running; they are shut down last.
    void TearDown() override
    {
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // Converts the modes to the device's own type and replaces the ones it reports. The cast holds
    // only for the null device that SetUp starts.
    static void SetDisplayModes(const std::vector<DisplayMode>& modes)
    {
        std::vector<Gfx::DisplayMode> platform;
        for (const DisplayMode& mode : modes)
            platform.push_back({ mode.width, mode.height, mode.refreshRate });
        static_cast<Gfx::NullRenderDevice&>(GraphicsManager::Instance()->GetDevice()->GetPlatform())
            .SetDisplayModes(platform);
    }
    void Open()
    {
        // Opening the menu logs the resolutions on offer, which would otherwise clutter the test
        // output.
        ConsoleCapture quiet;
        MenuManager::Instance()->ShowMenu("OptionsMenu");
        Settle();
    }
    // Valid only while a menu with this logic is open, since the result of the lookup is used
    // without a check.
    static OptionsMenuLogic& Logic()
    {
        return *static_cast<OptionsMenuLogic*>(MenuManager::Instance()->FindLogic("OptionsMenuLogic"));
    }
    // Leaves the sender null unless one is given, so the slider messages can also be tried without
    // a slider.
    static intptr_t Send(const char* name, const char* argument = "", MenuItem* sender = nullptr)
    {
        MenuMessage message;
        message.menu = Top();
        message.sender = sender;
        message.argument = argument;
        return Logic().OnMessage(Id(name), &message);
    }
    static MenuSlider& Slider(const char* name) { return *dynamic_cast<MenuSlider*>(Top()->FindItem(name, 0)); }
    static std::string ResolutionText()
    {
        return dynamic_cast<MenuStaticText*>(Top()->FindItem("resolutionText", 0))->GetText().CStr();
    }
    // In these tests group 0 holds the music and the groups from 1 upwards the sound effects.
    static float GroupVolume(int group) { return SoundEngine::Instance()->GetGroupSettings(group).volume; }
    std::filesystem::path SettingsFile() const
    {
        return folder.Path() / "home" / "Wexo" / "Larkmoorstead" / "settings.sav";
    }
};

TEST(OptionsResolutions, EachSizeOnceInOrderAndNothingBelow800x600)
{
    const std::vector<DisplayMode> offered = OptionsMenuLogic::BuildResolutionList(Modes);
    // Both dimensions must be large enough: 800x480 is dropped for its height alone. Of the two
    // modes with 1024x768, the one at 85 Hz comes later and stays.
    const std::vector<DisplayMode> expected = { { 800, 600, 60 }, { 1024, 768, 85 }, { 1152, 864, 60 },
        { 1280, 960, 60 }, { 1280, 1024, 60 }, { 1600, 1200, 60 } };
    EXPECT_EQ(offered, expected) << "the mode enumerated last survives";
    // 1024x576 is wide enough but 24 lines too low, so the list ends up empty.
    EXPECT_TRUE(OptionsMenuLogic::BuildResolutionList({ { 640, 480, 60 }, { 1024, 576, 60 } }).empty());
}

TEST_F(Options, OpensOnTheCurrentResolutionAndLogsTheOffer)
{
    // Opens the menu without the helper, which would swallow the log that is checked here.
    ConsoleCapture console;
    MenuManager::Instance()->ShowMenu("OptionsMenu");
    Settle();
    EXPECT_EQ(Logic().GetResolutionIndex(), 4);
    EXPECT_FLOAT_EQ(Slider("resolutionSlider").GetValue(), 4.0f);
    // Six resolutions give the indices 0 to 5, and 1280x1024 is at 4.
    EXPECT_FLOAT_EQ(Slider("resolutionSlider").GetMaxValue(), 5.0f);
    EXPECT_EQ(ResolutionText(), "1280x1024");
    EXPECT_TRUE(console.Contains("800x600\n1024x768\n1152x864\n1280x960\n1280x1024\n1600x1200\n"));
    EXPECT_FLOAT_EQ(Slider("qualitySlider").GetValue(), 1.0f);
    EXPECT_EQ(Shown("%ALT_CONTROLS%"), "Arrows off");
    EXPECT_EQ(Shown("%FIRST_MESSAGE_BOX%"), "Hints: once");
}

TEST_F(Options, WithoutALargeEnoughModeTheCurrentResolutionIsOfferedAlone)
{
    // Replaces the modes before opening; the only one left is too small to be offered.
    SetDisplayModes({ { 640, 480, 60 } });
    Open();
    ASSERT_EQ(Logic().GetResolutions().size(), 1u);
    // One entry leaves only index 0, so the slider has nowhere to move.
    EXPECT_FLOAT_EQ(Slider("resolutionSlider").GetMaxValue(), 0.0f);
    EXPECT_EQ(ResolutionText(), "1280x1024");
    EXPECT_EQ(GameSettings::Instance()->GetScreenWidth(), 1280);
}

TEST_F(Options, ANewResolutionIsStoredAndAnnouncedBeforeTheReturnMenu)
{
    Open();
    // Index 1 is 1024x768. The slider's message stores it in the settings at once, before anything
    // is saved.
    Slider("resolutionSlider").SetValue(1.0f);
    EXPECT_EQ(ResolutionText(), "1024x768");
    EXPECT_EQ(GameSettings::Instance()->GetScreenWidth(), 1024);
    {
        ConsoleCapture quiet;
        EXPECT_EQ(Send("SaveOptionsAndReturn", "MainMenu"), MessageAnswer::Handled);
    }
    auto* box = dynamic_cast<MessageBoxState*>(MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->GetMessageBoxName().CStr()), OptionsMenuLogic::ResolutionChangeBox);
    // The return menu has to wait: it was named in the message above but opens only after the box
    // has been closed.
    EXPECT_FALSE(MenuManager::Instance()->IsMenuOpenByName("MainMenu"));
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));

    // Stands in for the player closing the box; the logic then opens the menu it was given
    // earlier.
    EXPECT_EQ(Send("MessageBoxClosed"), MessageAnswer::Handled);
    Settle();
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "MainMenu");
}

TEST_F(Options, AnUnchangedResolutionReturnsAtOnce)
{
    Open();
    {
        ConsoleCapture quiet;
        Send("SaveOptionsAndReturn", "MainMenu");
    }
    // With no change to announce there is no box, and the return menu opens without a further
    // message.
    EXPECT_EQ(MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName), nullptr);
    Settle();
    EXPECT_EQ(std::string(Top()->GetName().CStr()), "MainMenu");
}

TEST_F(Options, VolumesAreHeardAtOnceAndRestoredAtOnce)
{
    // Set before the menu opens, because restoring returns to the volumes found then. Music and
    // effects get different values, so mixing them up would show.
    SoundEngine::Instance()->SetGroupSettings(0, SoundEngine::GroupSettings(0.6f, 1.0f, 0.0f));
    for (int group = 1; group < SoundEngine::GroupCount; ++group)
        SoundEngine::Instance()->SetGroupSettings(group, SoundEngine::GroupSettings(0.8f, 1.0f, 0.0f));
    Open();
    Slider("sfxVolumeSlider").SetValue(0.2f);
    Slider("musicVolumeSlider").SetValue(0.9f);
    // The effects slider moves every group except 0, which follows the music slider alone.
    for (int group = 1; group < SoundEngine::GroupCount; ++group)
        EXPECT_NEAR(GroupVolume(group), 0.2f, 1e-6f) << group;
    EXPECT_NEAR(GroupVolume(0), 0.9f, 1e-6f);
    EXPECT_NEAR(GameSettings::Instance()->GetSoundVolume(), 0.2f, 1e-6f);
    EXPECT_NEAR(GameSettings::Instance()->GetMusicVolume(), 0.9f, 1e-6f);
    // Changes the remaining options as well, so a single restore has to bring all of them back.
    Slider("qualitySlider").SetValue(2.0f);
    Send("ToggleAltControls");
    Send("ToggleFirstMessage");
    // Index 0 is 800x600, so the width of 1280 expected below can only come from the restore.
    Slider("resolutionSlider").SetValue(0.0f);

    EXPECT_EQ(Send("RestoreOptions"), MessageAnswer::Handled);
    for (int group = 1; group < SoundEngine::GroupCount; ++group)
        EXPECT_FLOAT_EQ(GroupVolume(group), 0.8f) << group;
    EXPECT_FLOAT_EQ(GroupVolume(0), 0.6f);
    const GameSettings* settings = GameSettings::Instance();
    // The stored volume goes back together with the audible one, so the two do not drift apart.
    EXPECT_FLOAT_EQ(settings->GetSoundVolume(), 0.8f);
    EXPECT_EQ(settings->GetQuality(), 1);
    EXPECT_FALSE(settings->UsesAlternativeControls());
    EXPECT_FALSE(settings->GetAlwaysShowFirstTimeMessages());
    EXPECT_EQ(settings->GetScreenWidth(), 1280);
    EXPECT_EQ(ResolutionText(), "1280x1024");
}

TEST_F(Options, TheTogglesChangeTheirOptionAndTheirText)
{
    Open();
    Send("ToggleAltControls");
    EXPECT_TRUE(GameSettings::Instance()->UsesAlternativeControls());
    EXPECT_EQ(Shown("%ALT_CONTROLS%"), "Arrows on");
    Send("ToggleFirstMessage");
    EXPECT_TRUE(GameSettings::Instance()->GetAlwaysShowFirstTimeMessages());
    EXPECT_EQ(Shown("%FIRST_MESSAGE_BOX%"), "Hints: always");
}

// Only a real change of the controls explains the riding anew.
TEST_F(Options, SavingRearmsTheRidingHintOnlyWhenTheControlsChanged)
{
    // One toggle changes the controls, while two cancel each other out. The third round begins
    // with the controls left on by the second, so what counts is the state on opening and not the
    // default.
    for (const int toggles : { 0, 1, 2 }) {
        Open();
        GameData::Instance()->SetFirstPlayedShown("RidingState", true);
        for (int i = 0; i < toggles; ++i)
            Send("ToggleAltControls");
        ConsoleCapture quiet;
        Send("SaveOptions");
        // Saving clears the mark after one toggle, so the hint can appear again; after none or two
        // it stays set.
        EXPECT_EQ(GameData::Instance()->IsFirstPlayedShown("RidingState"), toggles != 1) << toggles;
    }
}

TEST_F(Options, WhileSavingFailsTheOptionsApplyButAreNeverWritten)
{
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
        const auto saves = SettingsFile().parent_path();
        std::filesystem::remove(saves / "fhvn09_1.sav");
        // Blocks the file of profile index 0 with a directory that is not empty. The failure of
        // this save is what later keeps the options from being written.
        std::filesystem::create_directories(saves / "fhvn09_1.sav" / "in the way");
        ASSERT_FALSE(SaveGameManager::Instance()->SaveProfile(0));
        // Removed so that its absence at the end proves that nothing was saved.
        std::filesystem::remove(SettingsFile());
    }
    Open();
    auto* box = dynamic_cast<MenuMessageBox*>(Top()->FindItem("MessageBox", 0));
    ASSERT_NE(box, nullptr);
    // The box already carries the text for a failed save once the menu has opened.
    EXPECT_EQ(std::string(box->GetFirstText().CStr()), "Not saved");
    Send("ToggleAltControls");
    Send("SaveOptions");
    EXPECT_TRUE(GameSettings::Instance()->UsesAlternativeControls());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// Only a slider's value inside the list selects a resolution.
TEST_F(Options, SliderMessagesFromAnythingButASliderDoNothing)
{
    Open();
    // A button has no value to read, so each slider message is answered but changes nothing.
    MenuItem* button = Top()->FindItem("altControls", 0);
    for (const char* message :
        { "UpdateSfxVolume", "UpdateMusicVolume", "UpdateVideoResolution", "UpdateGraphicsQuality" })
        EXPECT_EQ(Send(message, "", button), MessageAnswer::Handled) << message;
    // The same with no sender at all: the volume keeps the 1.0 from SetUp.
    Send("UpdateSfxVolume");
    EXPECT_FLOAT_EQ(GroupVolume(1), 1.0f);
    // The message does come from a slider this time, but index 9 lies past the last entry, 5, so
    // the resolution stays.
    Slider("stray").SetValue(9.0f); // beyond the six resolutions offered
    EXPECT_EQ(ResolutionText(), "1280x1024");
    EXPECT_EQ(GameSettings::Instance()->GetQuality(), 1);
    EXPECT_EQ(GameSettings::Instance()->GetScreenWidth(), 1280);
    EXPECT_EQ(Send("SomethingElse"), MessageAnswer::NotHandled) << "passed on to the states";
}

} // namespace
