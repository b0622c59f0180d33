/*
 * Runs the game's Main hooks on null graphics and the sample data: start-up and exit, the title
 * card, the loading of the town, and the loading screen chosen at a state switch. MainFixture
 * prepares the singletons, then a test creates a Main, which registers itself as the program's
 * callbacks, and calls Init. The Main has to be alive during Exit, because its hooks release what
 * they loaded, so these tests call Exit themselves before the local Main goes away. The
 * MainLoadingScreens tests do without the program and call Main directly.
 */
#include "Game/Data/GameData.h"
#include "Game/Main.h"
#include "Game/Saves/SaveGameManager.h"
#include "Game/Services/GameSettings.h"
#include "Library/Application/BlankState.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Menu.h"
#include "Library/Text/TextDisplay.h"
#include "Library/World/TerrainManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// A main program on the sample data, its saves in a temporary folder.
class MainFixture : public testing::Test
{
protected:
    // The members are built before this body runs, so the temporary folder already exists and is
    // the working folder when the singletons are set up.
    MainFixture()
    {
        // Sends the saves into the temporary folder; the start-up test later finds settings.sav
        // beneath it.
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        *MainProgram::Instance() = MainProgram();
        StartNullGraphics();
        // A minimal configuration written in code: BlankState as the state to start with, and the
        // sample's common folder as the common path.
        const std::string text = std::string("<Config><Common><GameState name=\"BlankState\"/>")
            + "<ProjectPath name=\"data\"/><CommonPath name=\"" + FENHAVEN_SAMPLE_DIR
            + "/data/common\"/></Common></Config>";
        const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), int(text.size()), "test");
        // The settings are a singleton, so what an earlier test read is cleared before this
        // section is parsed.
        CommonSettings::Instance()->Clear();
        CommonSettings::Instance()->ParseConfigSection(*root->GetChild("Common"));
    }
    ~MainFixture() override
    {
        // Still running here only if a test returned early, for instance at a failed ASSERT; a
        // test that reaches its end has already called Exit.
        if (!program.HasExited())
            program.Exit();
        GraphicsManager::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        LoadingScreen::Instance()->Close();
    }

    TempFolder folder;
    WorkingFolder working { folder.Path() };
    MessageBoxRecorder boxes;
    MainProgram& program = *MainProgram::Instance();
};

using MainStartUp = MainFixture;

TEST_F(MainStartUp, TheGameLoadsItsServicesAndLetsThemGoAtExit)
{
    Main game;
    // Constructing Main is enough to register it. This is an ASSERT because the rest of the test
    // depends on Init calling this object's hooks.
    ASSERT_EQ(program.GetCallbacks(), &game);
    ConsoleCapture console;
    EXPECT_TRUE(game.OnLoadSettings()) << "no settings file yet: the defaults are used and saved";
    program.Init();

    EXPECT_TRUE(console.Contains("Main::OnInitCore!\n"));
    EXPECT_TRUE(console.Contains("Main::OnInit!\n"));
    EXPECT_TRUE(console.Contains("Warning: Datafile data/sound_pc.dat not found!!\n")) << "a missing pack warns";
    EXPECT_TRUE(console.Contains(std::string(88, '-') + "\n"));
    const Cast* global = CastManager::Instance()->GetCast("global");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->FindNamed("Game Settings"), GameSettings::Instance());
    for (const char* name :
        { "Common Settings", "Behaviour Settings", "GameData Parameters", "AnimalPropertiesSettings", "Horse Catalog" })
        EXPECT_NE(global->FindNamed(name), nullptr) << name;

    const TextDisplay* text = TextDisplay::Instance();
    EXPECT_NE(text->FindFont("normal"), nullptr);
    // Both names lead to the same font object, so "default" is an alias and not a second copy.
    EXPECT_EQ(text->FindFont("default"), text->FindFont("normal"));
    EXPECT_NE(text->FindFont("heading"), nullptr);
    EXPECT_NE(text->FindFont("symbols"), nullptr);
    ASSERT_EQ(AudioRegistry::Instance()->GetGroupCount(), 1);
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupName(0), "Shared");
    EXPECT_EQ(GameData::Instance()->GetMoney(), 600);
    ASSERT_NE(LoadingScreen::Instance()->GetMenu(), nullptr);
    EXPECT_EQ(LoadingScreen::Instance()->GetMenu()->GetName(), "LoadingScreen01");
    EXPECT_EQ(game.GetPictureCounter(), 2) << "the first switch makes it 2";
    // Held for the whole run, so levels leave their archetypes cached.
    EXPECT_EQ(TerrainManager::Instance()->GetInitCount(), 1);

    // The exact size pins the layout of the settings file: a field added or removed changes it.
    // The load that follows then has a real file to read, unlike the first one above.
    EXPECT_TRUE(SaveGameManager::Instance()->SaveSettings());
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Wexo" / "Larkmoorstead" / "settings.sav"), 5088u);
    EXPECT_TRUE(game.OnLoadSettings());

    program.Exit();
    // Exit undoes what Init built up: the sound group is gone, the terrain manager's count returns
    // from 1 to 0 and the storage is let go.
    EXPECT_EQ(AudioRegistry::Instance()->GetGroupCount(), 0);
    EXPECT_EQ(TerrainManager::Instance()->GetInitCount(), 0);
    EXPECT_EQ(SaveGameManager::Instance()->GetStorage(), nullptr);
}

// The sample's title card: the big dog's model and walk come from the
// sample's files, and the walk plays.
TEST_F(MainStartUp, TheTitleCardShowsTheSampleDogWalking)
{
    Main game;
    program.Init();
    // At most 20 frames of 0.1 s, so a state that does not finish loading ends in a failed check
    // below and not in an endless loop.
    for (int frame = 0; frame < 20 && !program.IsStateInitialized(); ++frame)
        program.Update(0.1f);
    const auto* title = dynamic_cast<const BlankState*>(program.GetCurrentState());
    // The cast gives null both for a missing state and for one of another type, so this check
    // covers the two.
    ASSERT_NE(title, nullptr);
    const Anim::SinewModel* dog = title->GetDog();
    ASSERT_NE(dog, nullptr) << "Animal_DogBig.sn2 with its walk";
    ASSERT_GT(dog->GetTrackerCount(), 0);
    for (int frame = 0; frame < 5; ++frame)
        program.Update(0.1f); // past the fade-in, whose steps are 0
    // The walk's clock is compared before and after one update of 0.5 s; an active tracker alone
    // would not prove that time reaches it.
    const float before = dog->GetTracker(0)->GetClock();
    program.Update(0.5f);
    EXPECT_TRUE(dog->GetTracker(0)->IsActive());
    EXPECT_GT(dog->GetTracker(0)->GetClock(), before);
    program.Exit(); // while the game's hooks are there to let their fonts go
}

// The sample's town on the null devices: every cast file the town reads is
// there and reads cleanly.
TEST_F(MainStartUp, TheSampleTownLoadsWithoutAWarning)
{
    Main game;
    {
        // Takes the output of Init, so that the log examined below holds just the switch to the
        // town.
        ConsoleCapture quiet;
        program.Init();
    }
    std::string log;
    {
        ConsoleCapture console;
        program.SetGame("CityState", StateParameters());
        // Both conditions are needed: right after SetGame the switch is pending while the old
        // state may still count as initialized. The limit of 40 frames keeps a stuck load from
        // hanging the test.
        for (int frame = 0; frame < 40 && !(program.IsStateInitialized() && !program.IsSwitchPending()); ++frame)
            program.Update(0.1f);
        log = console.Text();
    }
    ASSERT_NE(program.GetCurrentState(), nullptr);
    EXPECT_STREQ(program.GetCurrentState()->GetName(), "CityState");
    EXPECT_NE(log.find("CityState::EndInit"), std::string::npos);
    // The casts' files; the people's pictures are the models' sample's.
    std::istringstream lines(log);
    // Two rules of different width: the four load faults are forbidden on every line, whereas a
    // plain WARNING counts only on a line that names the town's level folder or CityState.
    for (std::string line; std::getline(lines, line);) {
        for (const char* fault : { "Failed to load settings", "LoadSettings:", "LoadObjectSettings:", "damaged" })
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
        const bool town = line.find("levels/city") != std::string::npos || line.find("CityState") != std::string::npos;
        EXPECT_FALSE(town && line.find("WARNING") != std::string::npos) << line;
    }
    ConsoleCapture quiet;
    program.Exit(); // while the game's hooks are there to let their fonts go
}

TEST(MainLoadingScreens, EachSwitchPicksItsPictureAndSteps)
{
    // One row is one call of OnSetGame with the results expected after it: the menu, the number of
    // loading steps and the place remembered.
    struct Switch
    {
        const char* state;
        const char* level; // null: no parameter
        const char* menu;
        int steps;
        int place;
    };
    // The picture counter becomes 2, 3, 0, 1, 2, ...: riding shows the
    // first of its two pictures on 2 and 3.
    const Switch switches[] = {
        { "LogoState", nullptr, "LoadingScreenBlack", 11, 0 },
        { "RidingState", "fields", "LoadingScreen02", 691, 1 },
        { "CourtyardState", nullptr, "LoadingScreenFromFields", 1250, 0 },
        { "ridingstate", "FOREST", "LoadingScreen06", 670, 2 },
        { "CourtyardState", nullptr, "LoadingScreenFromForest", 1250, 0 },
        { "CourtyardState", nullptr, "LoadingScreen14", 1250, 0 },
        { "RidingState", "beach", "LoadingScreen07", 661, 3 },
        { "StrapReminderState", nullptr, "LoadingScreen07", 661, 3 },
        { "CityState", nullptr, "LoadingScreen08", 612, 4 },
        { "AvatarMenuState", nullptr, "LoadingScreen08", 126, 0 },
        { "AvatarMenuState", nullptr, "LoadingScreen01", 126, 0 },
        { "CityState", nullptr, "LoadingScreen08", 612, 4 },
        { "CourtyardState", nullptr, "LoadingScreenFromCity", 1250, 0 },
        { "RidingState", "moon", "LoadingScreen01", 600, 0 },
        { "RidingState", nullptr, "LoadingScreen01", 600, 0 },
        { "CityShopMenuState", nullptr, "LoadingScreen08", 14, 0 },
        { "AcademyMenuState", nullptr, "LoadingScreen08", 14, 0 },
        { "GardenState", nullptr, "LoadingScreen01", 240, 0 },
        { "IntroState", nullptr, "LoadingScreen01", 581, 0 },
        { "CreditsState", nullptr, "LoadingScreen01", 8, 0 },
        { "MainMenuState", nullptr, "LoadingScreenBlack", 11, 0 },
        { "LanguageSelectionState", nullptr, "LoadingScreenBlack", 11, 0 },
        { "ExaminationState", nullptr, "LoadingScreen01", 50, 0 },
    };
    // One Main runs through the whole table, so the order of the rows matters. After "fields" the
    // place is 1, the courtyard then shows LoadingScreenFromFields and resets the place to 0. The
    // sixth row enters the courtyard with no place left and gets LoadingScreen14.
    // StrapReminderState, in contrast, keeps the beach's place, picture and steps.
    Main game;
    int counter = 1;
    for (const Switch& s : switches) {
        SCOPED_TRACE(std::string(s.state) + " " + (s.level != nullptr ? s.level : ""));
        StateParameters parameters;
        // A missing level and the unknown "moon" end alike, with 600 steps and place 0; "FOREST"
        // shows that case does not matter.
        if (s.level != nullptr)
            parameters.Add("Level", s.level);
        EXPECT_TRUE(game.OnSetGame(s.state, parameters));
        // The mask keeps the counter within 0 to 3: after 3 comes 4 & 3 = 0.
        counter = (counter + 1) & 3;
        EXPECT_EQ(game.GetPictureCounter(), counter);
        ASSERT_NE(LoadingScreen::Instance()->GetMenu(), nullptr);
        EXPECT_EQ(LoadingScreen::Instance()->GetMenu()->GetName(), s.menu);
        EXPECT_EQ(LoadingScreen::Instance()->GetTotalSteps(), s.steps);
        EXPECT_EQ(game.GetLastPlace(), s.place);
    }
    // No fixture stands behind this test, so it closes the shared loading screen itself.
    LoadingScreen::Instance()->Close();
}

TEST(MainLoadingScreens, ALaterLevelParameterWins)
{
    Main game;
    StateParameters parameters;
    // The key matches in any case, so all three entries count as the level. "Beach" replaces
    // "fields", and the unknown "nowhere" leaves the beach in place.
    parameters.Add("level", "fields");
    parameters.Add("LEVEL", "Beach");
    parameters.Add("level", "nowhere");
    game.ReadLevel(parameters);
    EXPECT_EQ(game.GetLastPlace(), Main::PlaceBeach);
}

} // namespace
