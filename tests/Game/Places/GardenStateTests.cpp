// The garden: the mode, the rubbing test and the beds' results on a state
// that is not entered; the levels it refuses, written by the test; and the
// walk itself on the sample's garden with a mouse that rubs.
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/GardenState.h"
#include "Game/Screens/ScreensFixture.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/Path.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Seed = GardenState::FlowerSeed;
constexpr const char* NoModeWarning
    = "!!Warning!! GardenState, no mode selected. Use 'mode=seeding' or 'mode=watering'!\n";

std::unique_ptr<GardenState> Garden(const std::vector<const char*>& modes, std::string* printed = nullptr)
{
    auto state = std::make_unique<GardenState>();
    StateParameters parameters;
    for (const char* mode : modes)
        parameters.Add("mode", mode);
    ConsoleCapture console;
    state->SetParameters(parameters);
    if (printed != nullptr)
        *printed = console.Text();
    return state;
}

void CloseBoxes()
{
    MenuManager::Instance()->CloseAllImmediately();
    while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
        MainProgram::Instance()->RemoveOverlay(box);
}

// Closes the boxes and leaves the garden, if it was entered.
void Leave(std::unique_ptr<GardenState>& state)
{
    CloseBoxes();
    if (state != nullptr)
        state->Exit();
    state.reset();
}

TEST(GardenModeTest, TheLastKnownModeHoldsAndWithoutOneTheGardenWarnsAndWaters)
{
    struct Case
    {
        std::vector<const char*> given;
        int mode;
        bool warns;
    };
    const Case cases[] = {
        { {}, GardenState::Watering, true },
        { { "seeding" }, GardenState::Seeding, false },
        { { "WaTeRiNg" }, GardenState::Watering, false },
        { { "watering", "Seeding" }, GardenState::Seeding, false },
        { { "seeding", "digging" }, GardenState::Seeding, false },
        { { "digging" }, GardenState::Watering, true },
    };
    for (const Case& c : cases) {
        std::string printed;
        const auto garden = Garden(c.given, &printed);
        EXPECT_EQ(garden->GetMode(), c.mode) << c.given.size();
        EXPECT_EQ(printed == NoModeWarning, c.warns) << printed;
    }
}

TEST(GardenModeTest, RubbingIsGoodStrictlyBetweenHalfTheSpreadsAroundThePerfectRate)
{
    const auto garden = Garden({ "seeding" });
    const std::pair<float, bool> rates[] = { { 0.0f, false }, { -3.0f, false }, { 2.0f, false }, { 2.01f, true },
        { 4.0f, true }, { 5.99f, true }, { 6.0f, false }, { 9.0f, false }, { NAN, false } };
    for (const auto& [rate, good] : rates)
        EXPECT_EQ(garden->IsGestureGood(rate), good) << rate;
    // Each mode rubs at its own rate.
    garden->GetParameters().wateringGesture.perfectSpeed = 10.0f;
    EXPECT_TRUE(garden->IsGestureGood(4.0f));
    const auto watering = Garden({ "watering" });
    watering->GetParameters().wateringGesture.perfectSpeed = 10.0f;
    EXPECT_FALSE(watering->IsGestureGood(4.0f));
    EXPECT_TRUE(watering->IsGestureGood(10.0f));
}

TEST(GardenModeTest, NoPlaybacksStillNeedOneLoop)
{
    GardenParameter parameter;
    parameter.seedingPlaybacks = 0;
    parameter.wateringPlaybacks = -4;
    EXPECT_EQ(parameter.GetRequiredPlaybacks(GardenState::Seeding), 1);
    EXPECT_EQ(parameter.GetRequiredPlaybacks(GardenState::Watering), 1);
    parameter.wateringPlaybacks = 7;
    EXPECT_EQ(parameter.GetRequiredPlaybacks(GardenState::Watering), 7);
}

// The garden on a level folder the test writes, with no avatar model.
class GardenLevelTest : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        Screen("GenericMessageBox", "<Screen><MessageBox name=\"MessageBox\"/></Screen>\n");
        ConsoleCapture quiet;
        Cursor::Instance()->Init();
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            Leave(state);
            Cursor::Instance()->Exit();
            MainProgram::Instance()->Exit();
        }
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // "Garden Path" of the points (none: no paths file) and the garden's
    // way points: the count and as many activity flags as given.
    void WriteLevel(int points, int count, int flags) const
    {
        folder.Write("levels/garden/readme.txt", "the test's garden\n");
        if (points > 0) {
            std::string path = "DYNAMIC OBJECT START\nclass type: \"class Path\"\n[Path] \"Garden Path\"\n{\n"
                               "    [General Settings] \"\"\n    {\n        [WayPoints] \"\"\n        {\n"
                               "            \"Num WayPoints\" "
                + std::to_string(points) + "\n";
            for (int i = 0; i < points; ++i)
                path += "            \"way point 0" + std::to_string(i) + "\" " + std::to_string(i) + " 0 0\n";
            folder.Write("levels/garden/paths.txt", path + "        }\n    }\n}\n");
        }
        std::string general = "OBJECT START\nclass type: \"class GardenParameter\"\n[GardenState] \"GardenParameter\"\n"
                              "{\n    [Waypoint Properties] \"\"\n    {\n        \"Waypoint Count\" "
            + std::to_string(count) + "\n";
        for (int i = 1; i <= flags; ++i)
            general += "        \"Waypoint " + std::to_string(i) + " Activity Waypoint\" " + (i == 2 ? "1" : "0") + "\n";
        folder.Write("levels/garden/general.txt", general + "    }\n}\n");
    }

    std::string Enter(const char* mode)
    {
        state = Garden({ mode });
        ConsoleCapture console;
        EXPECT_TRUE(state->Init());
        return console.Text();
    }

    std::unique_ptr<GardenState> state;
};

TEST_F(GardenLevelTest, AWalkThatCannotBeMadeIsRefusedWithAWarningBackToTheYard)
{
    struct Case
    {
        int points;
        int count;
        int flags;
        const char* reason;
    };
    const Case cases[] = {
        { 0, 3, 3, "the level has no \"Garden Path\"" },
        { 1, 1, 1, "\"Garden Path\" has fewer than 2 points" },
        { 3, 1, 1, "\"Waypoint Count\" is below 2" },
        { 3, 4, 4, "\"Waypoint Count\" is above the points of \"Garden Path\"" },
        { 3, 100000, 0, "\"Waypoint Count\" is above the points of \"Garden Path\"" },
        { 3, 3, 2, "activity flags are missing" },
        // The level is sound; the test's folder has no avatar.
        { 3, 3, 3, "no avatar" },
    };
    for (const Case& c : cases) {
        WriteLevel(c.points, c.count, c.flags);
        *MainProgram::Instance() = MainProgram();
        const std::string log = Enter("seeding");
        EXPECT_NE(log.find(std::string("GardenState: ") + c.reason + ", back to the yard"), std::string::npos)
            << c.reason << "\n" << log;
        EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState") << c.reason;
        EXPECT_EQ(state->GetPhase(), GardenState::NoPhase);
        {
            ConsoleCapture quiet;
            EXPECT_FALSE(state->Update(0.05f));
            EXPECT_TRUE(state->Render());
            Leave(state);
        }
        std::filesystem::remove(folder.Path() / "levels/garden/paths.txt");
    }
    // A damaged count is brought inside before the lists are made.
    WriteLevel(3, 100000, 0);
    EXPECT_NE(Enter("seeding").find("Waypoint Count 100000 is outside 0..256, using 256"), std::string::npos);
    EXPECT_EQ(state->GetParameters().activityFlags.size(), size_t(GardenParameter::MaxWaypoints));
}

TEST_F(GardenLevelTest, TheWalksResultGoesIntoTheBedsAndSeedingAlwaysUsesASeed)
{
    struct Case
    {
        const char* mode;
        int seeds;
        int stage;
        int next;
        int seedsAfter;
        int stageAfter;
        int nextAfter;
    };
    const Case cases[] = {
        { "seeding", 2, 0, 0, 1, 1, 0 },
        { "seeding", 2, 2, 3, 1, 2, 3 },
        { "seeding", 0, 0, 0, 0, 1, 0 },
        { "watering", 2, 0, 0, 2, 0, 0 },
        { "watering", 2, 1, 0, 2, 1, 2 },
        { "watering", 2, 2, 0, 2, 2, 3 },
        { "watering", 2, 3, 2, 2, 3, 3 },
    };
    GameData* data = GameData::Instance();
    for (const Case& c : cases) {
        data->AddItems(Seed, c.seeds - data->GetItemCount(Seed));
        data->SetFlowerBedsState(c.stage);
        data->SetFlowerBedsNext(c.next);
        const auto garden = Garden({ c.mode });
        {
            ConsoleCapture quiet;
            garden->SetPhase(GardenState::Finished);
        }
        EXPECT_EQ(garden->GetPhase(), GardenState::Finished);
        EXPECT_EQ(data->GetItemCount(Seed), c.seedsAfter) << c.mode << " " << c.stage;
        EXPECT_EQ(data->GetFlowerBedsState(), c.stageAfter) << c.mode << " " << c.stage;
        EXPECT_EQ(data->GetFlowerBedsNext(), c.nextAfter) << c.mode << " " << c.stage;
        EXPECT_TRUE(MessageBoxManager::Instance()->IsMessageBoxOpen()) << c.mode << " " << c.stage;
        ConsoleCapture quiet;
        CloseBoxes();
    }
}

// A mouse that rubs: the pointer runs five frames one way and five back,
// four turns a second at 20 frames a second, with the button held while
// rubbing.
class RubbingMouse : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    bool HasAnyInput() override { return rubbing; }
    void Update(float) override { }
    float GetValue(int action, int) override
    {
        switch (action) {
        case GameAction::PointerX: return x;
        case GameAction::PointerY: return 450.0f;
        case GameAction::PrimaryButton: return Flag(rubbing);
        default: return 0.0f; // every other key stays up
        }
    }
    void Step()
    {
        if (!rubbing)
            return;
        // The first step of each way is the longest, so that the newest
        // point passes the oldest of the last three: a turn.
        const float step = frame % 5 == 0 ? 120.0f : 60.0f;
        x += frame / 5 % 2 == 0 ? step : -step;
        ++frame;
    }

    bool rubbing = false;
    float x = 400.0f;
    int frame = 0;
};

// The sample's garden (the working folder is sample/, "<CP>" its common
// folder), entered on a new profile whose first-time hints of the garden
// were seen.
class GardenWalkTest : public testing::Test
{
protected:
    static constexpr float Frame = 0.05f;

    void SetUp() override
    {
        StartNullGraphics();
        ConsoleCapture quiet;
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
        FileSystem::Instance()->SetAlias("<TP>", "Textures");
        TextManager::Instance()->Clear();
        TextManager::Instance()->LoadFile("<CP>/text_english.csv");
        Anim::Sinew::Instance()->Init();
        *MainProgram::Instance() = MainProgram();
        GameData* data = GameData::Instance();
        data->ResetNewGame();
        data->SetFirstPlayedShown("Garden_seeding", true);
        data->SetFirstPlayedShown("Garden_watering", true);
        MenuManager::Instance()->Init();
        Cursor::Instance()->Init();
        InputController::Instance()->RegisterInputMapper(&mouse);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        ConsoleCapture quiet;
        Leave(state);
        InputController::Instance()->UnregisterInputMapper(&mouse);
        MenuManager::Instance()->Reset();
        MenuManager::Instance()->Exit();
        Cursor::Instance()->Exit();
        MainProgram::Instance()->Exit();
        Anim::Sinew::Instance()->Shutdown();
        GraphicsManager::Instance()->Exit();
        TextManager::Instance()->Clear();
        FileSystem::Instance()->RemoveAlias("<TP>");
        FileSystem::Instance()->RemoveAlias("<CP>");
    }

    std::string Enter(const char* mode)
    {
        state = Garden({ mode });
        ConsoleCapture console;
        state->Init();
        return console.Text();
    }

    // One frame; false when the state stopped it.
    bool Step()
    {
        mouse.Step();
        ConsoleCapture quiet;
        return state->Update(Frame);
    }

    // Frames until the condition holds (false if it never does).
    template <class Condition> bool RunUntil(Condition done, int limit = 4000)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    WorkingFolder working { FENHAVEN_SAMPLE_DIR };
    RubbingMouse mouse;
    std::unique_ptr<GardenState> state;
};

TEST_F(GardenWalkTest, TheSampleGardenLoadsWithoutAWarningAndStandsAtItsFirstWayPoint)
{
    for (const char* mode : { "seeding", "watering" }) {
        const std::string log = Enter(mode);
        EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
        EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
        EXPECT_EQ(state->GetPhase(), GardenState::AtWaypoint) << mode;
        ASSERT_NE(state->GetAvatar(), nullptr);
        ASSERT_NE(state->GetGardenPath(), nullptr);
        for (int i = 0; i < GardenState::TrackerCount; ++i)
            EXPECT_NE(state->GetTracker(i), nullptr) << mode << " " << GardenState::TrackerNames[state->GetMode()][i];
        const GardenParameter& parameters = state->GetParameters();
        EXPECT_EQ(parameters.waypointCount, 6);
        for (int i = 0; i < parameters.waypointCount; ++i)
            EXPECT_EQ(parameters.IsActivityWaypoint(i), i >= 2 && i <= 4) << i;
        Vector3 at;
        state->GetAvatar()->GetPosition(&at);
        const Vector3 start = *state->GetGardenPath()->GetPoint(0);
        EXPECT_NEAR(at.x, start.x, 1e-4f);
        EXPECT_NEAR(at.z, start.z, 1e-4f);
        const ContextActionItem* actions = Hud::Instance()->GetContextActionItem();
        ASSERT_NE(actions, nullptr);
        ASSERT_EQ(actions->GetEntries().size(), 1u);
        EXPECT_EQ(actions->GetEntries()[0].actionId, GardenState::LeaveAction);
        EXPECT_EQ(state->GetSeedingParticles()->GetEmissionRate(), 0.0f);
        EXPECT_EQ(state->GetWateringParticles()->GetEmissionRate(), 0.0f);
        ConsoleCapture quiet;
        Leave(state);
    }
}

TEST_F(GardenWalkTest, RubbingWorksEveryBedAndTheSprayFlowsOnlyWhileTheLoopPlays)
{
    struct Case
    {
        const char* mode;
        int stage;
        float rate; // of the mode's spray
        int stageAfter;
        int nextAfter;
        int seedsAfter;
    };
    const Case cases[] = { { "seeding", 0, 60.0f, 1, 0, 2 }, { "watering", 2, 250.0f, 2, 3, 3 } };
    GameData* data = GameData::Instance();
    for (const Case& c : cases) {
        data->AddItems(Seed, 3 - data->GetItemCount(Seed));
        data->SetFlowerBedsState(c.stage);
        data->SetFlowerBedsNext(0);
        Enter(c.mode);
        const bool seeding = state->GetMode() == GardenState::Seeding;
        ParticleSystem* own = seeding ? state->GetSeedingParticles() : state->GetWateringParticles();
        ParticleSystem* other = seeding ? state->GetWateringParticles() : state->GetSeedingParticles();
        mouse.rubbing = true;
        int loopsSeen = 0;
        int flowing = 0;
        std::vector<int> worked;
        const bool finished = RunUntil([&] {
            const Anim::AnimationTracker* loop = state->GetTracker(GardenState::AvatarLoop);
            const bool playing = state->GetPhase() == GardenState::Activity && loop->IsActive() && !loop->IsFinished();
            EXPECT_EQ(own->GetEmissionRate(), playing ? c.rate : 0.0f);
            EXPECT_EQ(other->GetEmissionRate(), 0.0f);
            EXPECT_TRUE(std::isfinite(state->GetProgressBar()->GetProgress()));
            flowing += playing ? 1 : 0;
            if (state->GetPhase() == GardenState::Activity && state->GetAnimationSet() == GardenState::LoopSet)
                loopsSeen = std::max(loopsSeen, state->GetPlaybackCount() + 1);
            if (state->GetPhase() == GardenState::Activity
                && (worked.empty() || worked.back() != state->GetWaypointIndex()))
                worked.push_back(state->GetWaypointIndex());
            return state->GetPhase() == GardenState::Finished;
        });
        ASSERT_TRUE(finished) << c.mode << " set " << state->GetAnimationSet() << " count " << state->GetPlaybackCount() << " stopped at way point " << state->GetWaypointIndex() << " in phase "
                              << state->GetPhase();
        EXPECT_EQ(worked, (std::vector<int> { 2, 3, 4 })) << c.mode;
        EXPECT_EQ(loopsSeen, 3) << c.mode;
        EXPECT_GT(flowing, 0) << c.mode;
        EXPECT_EQ(data->GetFlowerBedsState(), c.stageAfter) << c.mode;
        EXPECT_EQ(data->GetFlowerBedsNext(), c.nextAfter) << c.mode;
        EXPECT_EQ(data->GetItemCount(Seed), c.seedsAfter) << c.mode;
        // The result's box holds the garden; once it is closed the yard
        // comes back.
        EXPECT_TRUE(MessageBoxManager::Instance()->IsMessageBoxOpen());
        EXPECT_FALSE(Step());
        EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
        {
            ConsoleCapture quiet;
            CloseBoxes();
        }
        Step();
        EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState") << c.mode;
        mouse.rubbing = false;
        ConsoleCapture quiet;
        Leave(state);
        *MainProgram::Instance() = MainProgram();
    }
}

TEST_F(GardenWalkTest, WithoutRubbingTheAvatarWaitsAtTheFirstBedAndLeavingChangesNothing)
{
    GameData* data = GameData::Instance();
    data->AddItems(Seed, 2 - data->GetItemCount(Seed));
    data->SetFlowerBedsState(0);
    Enter("seeding");
    ASSERT_TRUE(RunUntil([this] { return state->GetPhase() == GardenState::Activity; }));
    EXPECT_EQ(state->GetWaypointIndex(), 2);
    for (int frame = 0; frame < 60; ++frame)
        Step();
    EXPECT_EQ(state->GetPhase(), GardenState::Activity);
    EXPECT_EQ(state->GetAnimationSet(), GardenState::IdleSet);
    EXPECT_EQ(state->GetPlaybackCount(), 0);
    // Rubbing without the button does not count either.
    mouse.rubbing = true;
    for (int frame = 0; frame < 20; ++frame) {
        ConsoleCapture quiet;
        mouse.Step();
        mouse.rubbing = false;
        state->Update(Frame);
        mouse.rubbing = true;
    }
    EXPECT_EQ(state->GetAnimationSet(), GardenState::IdleSet);
    mouse.rubbing = false;

    state->OnMessage(MessageServer::Instance()->GetMessageId("ContextActionSelected"),
        reinterpret_cast<void*>(intptr_t(GardenState::LeaveAction)));
    const float before = data->GetTime();
    Step();
    EXPECT_EQ(state->GetPhase(), GardenState::Finished);
    EXPECT_FALSE(MessageBoxManager::Instance()->IsMessageBoxOpen());
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState");
    // The garden's half hour is charged once, not at every frame until the
    // yard takes over.
    const float charged = data->GetTime() - before;
    EXPECT_GE(charged, 1800.0f);
    for (int frame = 0; frame < 3; ++frame)
        Step();
    EXPECT_LT(data->GetTime() - before, charged + 1.0f);
    EXPECT_EQ(data->GetFlowerBedsState(), 0);
    EXPECT_EQ(data->GetItemCount(Seed), 2);
}

TEST_F(GardenWalkTest, ABedThatAsksForNoLoopsIsDoneAfterOne)
{
    Enter("watering");
    state->GetParameters().wateringPlaybacks = 0;
    mouse.rubbing = true;
    bool looped = false;
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_TRUE(std::isfinite(state->GetProgressBar()->GetProgress()));
        looped = looped || state->GetAnimationSet() == GardenState::LoopSet;
        return state->GetWaypointIndex() == 3;
    }));
    EXPECT_TRUE(looped);
    EXPECT_EQ(state->GetPlaybackCount(), 0);
}

} // namespace
