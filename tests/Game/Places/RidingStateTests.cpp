// Riding out: the state on the null device with the yard's horse files, a
// small fields level written by the test, and input scripted by action.
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/RaceHudItem.h"
#include "Game/Places/RidingState.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/TerrainObstacle.h"
#include "Game/World/TerrainPickUp.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/World/TerrainManager.h"
#include "tests/Game/Horses/YardHorseFixture.h"
#include "tests/Library/World/ArchetypeModels.h"
#include "tests/Support/ScriptedActions.h"
#include "tools/Kit/LevelText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

// Tests the riding state in two ways: its static calculations are called directly, and whole rides
// are played through a fixture. A ride test first prepares horse data and level files, then calls
// Enter to build the state, scripts input in actions.held and calls Ride to step it frame by
// frame. The results are read from the state, its horse, GameData and the program's pending state.
// Those singletons outlive a test, so the fixture puts the tuning and the control setting back. A
// test that enters twice must exit and drop the first state itself.
constexpr float Degree = Pi / 180.0f;

// The sums of the state that need no ride.
TEST(RidingSumsTest, ZeroSpansGiveTheMapsMiddleAndNoFade)
{
    // Both bounds are 3 here, so dividing by the span would divide by zero; the expected middle
    // stands in for it. The next call is the ordinary case, 5 in 0 to 10.
    EXPECT_FLOAT_EQ(RidingState::MapFraction(7.0f, 3.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(RidingState::MapFraction(5.0f, 0.0f, 10.0f), 0.5f);
    struct Case
    {
        float startHour;
        float morningEndHour;
        // Time of day in seconds, while the two bounds above are in hours; hence the factor 3600
        // in the rows.
        float seconds;
        bool active;
    };
    // An evening fade starting at 19 reaches 19:00 with a span of 0; a
    // morning ending at 8 has a span of 0 all morning.
    const Case cases[] = { { 19.0f, 8.5f, 19.0f * 3600.0f, false }, { 16.0f, 8.0f, 7.0f * 3600.0f, false },
        { 16.0f, 8.0f, 8.0f * 3600.0f, false }, { 16.0f, 8.5f, 17.0f * 3600.0f, true } };
    for (const Case& c : cases) {
        LevelParameter level;
        level.fogFading = true;
        level.fogFadingStartTime = c.startHour;
        level.fogFadingMorningEndTime = c.morningEndHour;
        const RidingState::Fading fading = RidingState::ComputeFading(level, c.seconds);
        EXPECT_EQ(fading.active, c.active) << c.startHour << " " << c.seconds;
        // The amount must be a number even when the fade is inactive: a division by a span of 0
        // would leave an infinity or NaN here.
        EXPECT_TRUE(std::isfinite(fading.amount)) << c.startHour << " " << c.seconds;
    }
    // Only the fade switch is set, so the expected half at 17:30 rests on the default hours of
    // LevelParameter and moves if those change.
    LevelParameter evening;
    evening.fogFading = true;
    EXPECT_FLOAT_EQ(RidingState::ComputeFading(evening, 17.5f * 3600.0f).amount, 0.5f);
}

// The approach is measured against the obstacle's axis, so 90 degrees is square to it and the
// window opens by half the obstacle's angle to either side of 90.
TEST(RidingSumsTest, AnApproachAlongTheAxisIsNoAngleAndTheWindowIsHalfTheObstaclesAngle)
{
    // Unit vectors whose dot product rounds past 1.
    Vector3 axis(0.6f, 0.0f, 0.8f);
    axis.Normalize();
    // The factor is the next float above 1. An arc cosine of a product above 1 would be NaN, which
    // the finite check catches before the near-zero check.
    const float along = RidingState::ApproachAngle(axis, axis * 1.0000001f);
    EXPECT_TRUE(std::isfinite(along));
    EXPECT_NEAR(along, 0.0f, 1e-3f);
    struct Case
    {
        float approach;
        float obstacle;
        bool jumps;
    };
    // At 50 degrees the approach is 40 off square: inside a window of 90 / 2 = 45, outside one of
    // 60 / 2 = 30. The last row lies 30 off with a window of 30, so the edge itself does not
    // count.
    const Case cases[] = { { 50.0f, 90.0f, true }, { 130.0f, 90.0f, true }, { 50.0f, 60.0f, false },
        { 130.0f, 60.0f, false }, { 90.0f, 1.0f, true }, { 60.0f, 60.0f, false } };
    for (const Case& c : cases)
        EXPECT_EQ(RidingState::IsWithinApproach(c.approach * Degree, c.obstacle * Degree), c.jumps)
            << c.approach << " at " << c.obstacle;
}

// The second argument is the largest step in radians. The yaw is wrapped into the half turn around
// 0 first and then moved toward 0 by that step.
TEST(RidingSumsTest, TheCameraYawComesBackTheShorterWayWithoutOvershooting)
{
    // 200 degrees is -160 the short way: it rises toward 0.
    EXPECT_NEAR(RidingState::ReturnYaw(200.0f * Degree, 0.1f), -160.0f * Degree + 0.1f, 1e-5f);
    EXPECT_NEAR(RidingState::ReturnYaw(-200.0f * Degree, 0.1f), 160.0f * Degree - 0.1f, 1e-5f);
    // 0.05 is less than the step of 0.1, so the yaw lands on exactly 0 instead of swinging to
    // -0.05 and trembling around the middle.
    EXPECT_EQ(RidingState::ReturnYaw(0.05f, 0.1f), 0.0f);
    EXPECT_EQ(RidingState::ReturnYaw(-0.05f, 0.1f), 0.0f);
}

// Table checks of the static choosers, which need neither a horse nor a level.
TEST(RidingSumsTest, GaitsChooseTheirCameraAndTheirEnergyGroup)
{
    // Each row pairs a gait with the camera index expected for it. All calls pass 2 as the second
    // argument, and NoState is expected to give that 2 back.
    const int cameras[][2] = { { Gait::STOPPED, 0 }, { Gait::WALK_START, 0 }, { Gait::TROT_DISOBEY_LEFT, 1 },
        { Gait::CANTER, 2 }, { Gait::GALLOP_DISOBEY, 3 }, { Gait::GALLOP_JUMP_DOWN, 4 }, { Gait::NoState, 2 } };
    for (const auto& c : cameras)
        EXPECT_EQ(RidingState::CameraIndexFor(c[0], 2), c[1]) << c[0];
    // The energy group does not follow the gait's name: the gallop's idle counts as standing, and
    // the quick start belongs to no group.
    EXPECT_EQ(RidingState::GroupOf(Gait::GALLOP_IDLE), RidingState::GaitGroup::Stopped);
    EXPECT_EQ(RidingState::GroupOf(Gait::QUICK_START), RidingState::GaitGroup::None);
    EXPECT_EQ(RidingState::SkyVariantFor("Beach"), ModelManager::BeachSky);
    EXPECT_EQ(RidingState::SkyVariantFor("moor"), ModelManager::DefaultSky);
    // STREQ compares the text, not the pointers. The last call expects a null pointer, so a caller
    // has to check for one before it plays the sound.
    EXPECT_STREQ(RidingState::PantSoundFor(0.1f), "horsePant06");
    EXPECT_STREQ(RidingState::PantSoundFor(0.75f), "horsePant01");
    EXPECT_EQ(RidingState::PantSoundFor(0.9f), nullptr);
}

// Fixture for whole rides. It owns the state under test and steps it by hand, so no program loop
// runs and a requested state switch stays pending where a test can read it.
class RidingTest : public YardHorseTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so its set-up is there for as
        // long as this class uses it.
        YardHorseTest::SetUp();
        *MainProgram::Instance() = MainProgram();
        // The controller is given the address of a member of this fixture, so TearDown has to
        // unregister it before the fixture is destroyed.
        InputController::Instance()->RegisterInputMapper(&actions);
        InputController::Instance()->SetEnabled(true);
        // Slot 0 receives the yard's record and becomes the current horse before a test enters; a
        // test that wants another horse or none changes the slot first.
        GameData::Instance()->GetHorseData(0) = YardHorseFiles::Record(0);
        GameData::Instance()->SetCurrentHorse(0);
        // A copy of the whole riding tuning, taken before a test changes a rate in the shared
        // BehaviourParameter.
        tuning = BehaviourParameter::Instance()->riding;
        alternative = GameSettings::Instance()->UsesAlternativeControls();
        GameSettings::Instance()->SetAlternativeControls(false);
        Quiet([] { Cursor::Instance()->Init(); });
    }

    void TearDown() override
    {
        // Tests that already left the ride have reset the pointer, so Exit does not run twice for
        // one state.
        if (state != nullptr)
            Quiet([this] { state->Exit(); });
        // The state is destroyed while the input mapper, the cursor and the main program it may
        // use are still set up.
        state.reset();
        BehaviourParameter::Instance()->riding = tuning;
        GameSettings::Instance()->SetAlternativeControls(alternative);
        InputController::Instance()->UnregisterInputMapper(&actions);
        Quiet([] {
            Cursor::Instance()->Exit();
            MainProgram::Instance()->Exit();
        });
        YardHorseTest::TearDown();
    }

    // Builds a fresh state for the level and runs its Init, keeping what that printed in
    // lastOutput. The level's files must be written before. Assigning the pointer destroys a
    // former state without calling its Exit, which is why tests that loop exit first.
    RidingState* Enter(const char* level)
    {
        state = std::make_unique<RidingState>();
        StateParameters parameters;
        parameters.Add("Level", level);
        state->SetParameters(parameters);
        lastOutput = Quiet([this] { state->Init(); });
        return state.get();
    }

    // Steps the state by fixed frames; lastOutput then holds only what this call printed.
    void Ride(float seconds, float dt = 0.05f)
    {
        lastOutput = Quiet([&] {
            // The small margin absorbs the rounding of the summed time: 0.1 s at 0.05 gives two
            // frames and not a third, and Ride(0.05f) is exactly one.
            for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
                state->Update(dt);
        });
    }

    // The function may share its name with the scope of the gaits: before "::" the lookup ignores
    // functions, so a test can write both Gait() and Gait::CANTER.
    int Gait() const { return state->GetHorse()->GetRidingAnimationState(); }

    // A fence "Fence" (a 4 x 1 x 0.5 collision box across z) and a pick-up
    // shape "Bag" for the fields level.
    void SaveShapes() const
    {
        ArchetypeModel fence("Fence");
        fence.Lod("FenceL0");
        // The box is what gives the fence its extent; the bag has no such bone.
        fence.Bone("COL_Box", Vector3()).Float("LENGTH", 4.0f).Float("HEIGHT", 1.0f).Float("WIDTH", 0.5f);
        folder.Write("common/models/Fence.sn2", fence.Bytes());
        ArchetypeModel bag("Bag");
        bag.Lod("BagL0");
        folder.Write("common/models/Bag.sn2", bag.Bytes());
    }

    // The fields level's cast file, with fields of one element changed
    // (each pair: the field's text as written, then as wanted).
    void WriteCast(const char* cast, const Kit::LevelText& level,
        const std::vector<std::pair<std::string, std::string>>& changes = {}) const
    {
        std::string text = level.Text();
        // The changes run in order on the same text, and each replaces the first match only. A
        // pair given twice therefore reaches the next element the second time, because the first
        // no longer matches.
        for (const auto& [from, to] : changes) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            // EXPECT_NE lets the test go on, and replacing at npos would throw, so a missing field
            // is reported and then skipped.
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
        // The path names the fields level, so only a ride entered with "fields" can meet this
        // cast.
        folder.Write(std::string("common/levels/fields/") + cast + ".txt", text);
    }

    // Holds the spur until the horse gallops steadily.
    void RideToGallop()
    {
        actions.held[RidingState::UrgeOn] = 1.0f;
        // At most 60 times half a second, 30 s of riding, so a horse that does not reach the
        // gallop fails the check below instead of looping forever.
        for (int i = 0; i < 60 && !state->GetHorse()->IsGalloping(); ++i)
            Ride(0.5f);
        // Erasing the entry releases the spur; otherwise the frames after this helper would still
        // urge the horse.
        actions.held.erase(RidingState::UrgeOn);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(state->GetHorse()->IsGalloping());
    }

    // Copies the transform and replaces its translation, so the horse keeps its orientation; the
    // heading is set separately.
    void PlaceHorse(const Vector3& at) const
    {
        Matrix4 placed = *state->GetHorse()->GetTransform();
        placed.SetTranslation(at.x, at.y, at.z);
        state->GetHorse()->SetTransform(placed);
    }

    // Input by action: an entry in held is pressed or has that value until the test erases it.
    ScriptedActions actions;
    RidingPropertyParameter tuning;
    bool alternative = false;
    std::unique_ptr<RidingState> state;
    std::string lastOutput;
};

TEST_F(RidingTest, AnEmptySlotBuildsNoHorseAndGoesBackToTheYard)
{
    // Undoes the record SetUp put into the slot, before Init looks for the horse.
    GameData::Instance()->ClearHorseSlot(0);
    Enter("fields");
    EXPECT_EQ(state->GetHorse(), nullptr);
    EXPECT_NE(lastOutput.find("holds no horse"), std::string::npos) << lastOutput;
    // The switch is only requested, so the state without a horse still exists and must survive the
    // two frames ridden below.
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState");
    EXPECT_EQ(GameData::Instance()->GetActiveWorldState(), "");
    Ride(0.1f);
}

TEST_F(RidingTest, TheLevelsNameInAnyCaseChoosesItsSkyPictureAndWorldState)
{
    Enter("Beach");
    ASSERT_NE(state->GetHorse(), nullptr);
    EXPECT_EQ(state->GetSkyVariant(), ModelManager::BeachSky);
    // The placeholders in angle brackets are expected unresolved; only the level's name is filled
    // in.
    EXPECT_EQ(state->GetOverviewFile(), "<PP>\\Menu\\Screens\\<TP>\\overviewBeach.tga");
    EXPECT_EQ(GameData::Instance()->GetActiveWorldState(), "RidingStateBeach");
    EXPECT_FLOAT_EQ(state->GetEnergy(), 1.0f);
    EXPECT_FLOAT_EQ(state->GetSpurPause(), tuning.spurPause);
    // Leaving must clear the active world state. The pointer is reset as well, so that TearDown
    // does not exit again.
    Quiet([this] { state->Exit(); });
    state.reset();
    EXPECT_EQ(GameData::Instance()->GetActiveWorldState(), "");
}

// The spur is held from the first frame on. After 0.9 s it must have had no effect and after 1.2 s
// it must have worked, so the tuned pause has to end between the two, without a new press.
TEST_F(RidingTest, SpursWaitForTheSpurPauseOfTheRidesStart)
{
    Enter("fields");
    actions.held[RidingState::UrgeOn] = 1.0f;
    Ride(0.9f);
    // The target state is read because it changes with the decision, before the animations have
    // carried the horse there.
    EXPECT_EQ(state->GetHorse()->GetRidingAnimations()->GetTargetState(), Gait::STOPPED);
    Ride(0.3f);
    EXPECT_NE(state->GetHorse()->GetRidingAnimations()->GetTargetState(), Gait::STOPPED);
}

TEST_F(RidingTest, OutsideTheSteeringBandThePointerStopsSteering)
{
    Enter("fields");
    actions.held[RidingState::Steer] = 0.5f;
    struct Case
    {
        float y; // fraction of the screen's height
        float steer;
        float rotation;
    };
    // On a screen 768 high the rows are 76.8, 384 and 691.2 pixels. Inside the band the cursor's
    // rotation follows the steering value; outside it has its resting rotation.
    const Case cases[] = { { 0.1f, 0.0f, RidingState::CursorRotation }, { 0.5f, 0.5f, 0.5f },
        { 0.9f, 0.0f, RidingState::CursorRotation } };
    for (const Case& c : cases) {
        actions.held[RidingState::MouseY] = c.y * 768.0f;
        Ride(0.05f);
        EXPECT_FLOAT_EQ(state->GetHorse()->GetSteerInput(), c.steer) << c.y;
        EXPECT_FLOAT_EQ(Cursor::Instance()->rotation, c.rotation) << c.y;
        // Clears the 0.5 of the middle row, so that the next row reads what its own frame did and
        // not a leftover.
        state->GetHorse()->SetSteerInput(0.0f);
    }
}

TEST_F(RidingTest, ExitToYardPutsTheOutfitBackAndGoesToTheYard)
{
    // A reference to the live data, so the checks below see the riding outfit come and go.
    AvatarData& avatar = GameData::Instance()->GetAvatarData();
    avatar.topType = 1;
    avatar.topVariant = 2;
    Enter("fields");
    EXPECT_EQ(avatar.topType, 3);
    EXPECT_EQ(avatar.topVariant, 0);
    // The outfit is back as soon as the message is handled, before the state's Exit has run.
    state->OnMessage(MessageServer::Instance()->GetMessageId("ExitToYard"), nullptr);
    EXPECT_EQ(avatar.topType, 1);
    EXPECT_EQ(avatar.topVariant, 2);
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CourtyardState");
}

// The loss in a second is the rate times one minus the endurance: at rate 0.5, endurance 0.2 loses
// 0.8 * 0.5 = 0.4 and endurance 0.8 loses 0.2 * 0.5 = 0.1.
TEST_F(RidingTest, PositiveEnergyRatesTireAHorseOfLowEnduranceFaster)
{
    // No spur is given, so the horse stands and the rate for standing applies.
    BehaviourParameter::Instance()->riding.energyChangeStopped = 0.5f;
    float left[2] = {};
    const float endurance[2] = { 0.2f, 0.8f };
    for (int i = 0; i < 2; ++i) {
        AnimalProperties& properties = GameData::Instance()->GetHorseData(0).GetProperties();
        properties.SetValue(AnimalProperties::Endurance, endurance[i]);
        Enter("fields");
        Ride(1.0f);
        left[i] = state->GetEnergy();
        Quiet([this] { state->Exit(); });
        state.reset();
    }
    // The tolerance of 0.02 is one frame's loss for this horse, 0.4 * 0.05.
    EXPECT_NEAR(left[0], 1.0f - 0.8f * 0.5f, 0.02f);
    EXPECT_NEAR(left[1], 1.0f - 0.2f * 0.5f, 0.02f);
}

TEST_F(RidingTest, WithTheDefaultRatesEnergyStaysFullAndStaminaRecovers)
{
    Enter("fields");
    // Starts at half so that a recovery has room to show.
    state->SetStamina(0.5f);
    Ride(1.0f);
    EXPECT_FLOAT_EQ(state->GetEnergy(), 1.0f);
    EXPECT_GT(state->GetStamina(), 0.5f);
    EXPECT_FALSE(state->IsNoEnergyShown());
}

TEST_F(RidingTest, EnergyAtZeroShowsItsHintOnceAndStopsStaminaRecovering)
{
    Enter("fields");
    state->SetStamina(0.5f);
    // A rate this large spends all energy within the ride; the exact 0 below shows that it stops
    // there and does not go negative.
    BehaviourParameter::Instance()->riding.energyChangeStopped = 100.0f;
    Ride(0.5f);
    EXPECT_EQ(state->GetEnergy(), 0.0f);
    EXPECT_TRUE(state->IsNoEnergyShown());
    // Stamina has not risen in any of the ten frames, the first included.
    EXPECT_FLOAT_EQ(state->GetStamina(), 0.5f);
}

TEST_F(RidingTest, AGallopSquareToAFenceInItsWindowJumpsAndAWideArcCoversItsReach)
{
    SaveShapes();
    Kit::LevelText level;
    level.Add("TerrainObstacle", "Fence", "Fence", Vector3(0.0f, 0.0f, 108.2f));
    // Gives the obstacle jump type 3, whose arc is compared with the data of JumpWide below.
    WriteCast("obstacle", level, { { "\"JumpType\" 0", "\"JumpType\" 3" } });
    Enter("fields");
    RideToGallop();
    // Placed only after the gallop is reached, since the run-up would have moved the horse;
    // heading 0 points along z, at the fence.
    PlaceHorse(Vector3(0.0f, 0.0f, 100.0f));
    state->GetHorse()->SetRidingHeading(0.0f);
    Ride(0.05f);
    EXPECT_TRUE(state->IsJumping());
    // The distance runs to the fence's centre, not to the face of its box. As a float 108.2 is
    // slightly less, so minus 100 it prints as 8.19 and more digits.
    EXPECT_NE(lastOutput.find("Jumped Fence at 8.19"), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find("m and 90.0"), std::string::npos) << lastOutput;
    const RidingAnimations::JumpData* wide = RidingAnimations::GetJumpData(RidingAnimations::JumpWide);
    // Frames of 0.01 s keep the start and the end of the arc within a hundredth of a second of the
    // times in the jump data.
    Ride(wide->arcStartTime, 0.01f);
    ASSERT_TRUE(state->IsArcStarted());
    const Vector3 start = state->GetArcStart();
    // No ground under the landing: the arc keeps its height.
    EXPECT_NEAR((state->GetArcTarget() - start).Length(), 8.398f, 1e-3f);
    Ride(wide->arcEndTime - wide->arcStartTime, 0.01f);
    EXPECT_FALSE(state->IsArcStarted());
    // An arc that has ended does not start again while the jump plays out.
    Ride(0.05f, 0.01f);
    EXPECT_FALSE(state->IsArcStarted());
    // An unchanged start shows that no second arc was set up.
    EXPECT_EQ(state->GetArcStart().z, start.z);
    EXPECT_NEAR(state->GetHorse()->GetTransform()->GetTranslation().z - start.z, 8.398f, 0.15f);
}

TEST_F(RidingTest, APickUpAddsItsValueOnceAndAProxyFollowsItsBonus)
{
    SaveShapes();
    Kit::LevelText level;
    // The horseshoe lies far off, so only its proxy flag can bring in its value; the apple lies
    // half a unit from the origin.
    level.Add("TerrainPickUp", "Horseshoe", "Bag", Vector3(50.0f, 0.0f, 0.0f));
    level.Add("TerrainPickUp", "Apple", "Bag", Vector3(0.0f, 0.0f, 0.5f));
    // Each change takes the first field still as written: the horseshoe's,
    // then the apple's.
    WriteCast("pickup", level,
        { { "\"Bonus Id\" 0", "\"Bonus Id\" 12" }, { "\"Is Proxy\" 0", "\"Is Proxy\" 1" },
            { "\"Bonus Value\" 0", "\"Bonus Value\" 7" }, { "\"Bonus Id\" 0", "\"Bonus Id\" 11" },
            { "\"Bonus Value\" 0", "\"Bonus Value\" 25" } });
    GameData* data = GameData::Instance();
    // The total is shared between tests, so the checks count from its value before the ride.
    const int bonus = data->GetBonus();
    Enter("fields");
    Ride(0.1f);
    EXPECT_EQ(data->GetBonus(), bonus + 25);
    EXPECT_TRUE(data->IsBonusPickedUp(11));
    EXPECT_FALSE(data->IsBonusPickedUp(12));
    Ride(0.1f);
    EXPECT_EQ(data->GetBonus(), bonus + 25);
    // A jump over a fence of the horseshoe's bonus sets it: the proxy follows.
    data->SetBonusPickedUp(12, true);
    Ride(0.05f);
    // The apple's 25 and the horseshoe's 7 make 32; the next frame must not add the 7 again.
    EXPECT_EQ(data->GetBonus(), bonus + 32);
    Ride(0.05f);
    EXPECT_EQ(data->GetBonus(), bonus + 32);
    // The flags live in GameData and would make these bonuses count as taken in a later test.
    data->SetBonusPickedUp(11, false);
    data->SetBonusPickedUp(12, false);
}

TEST_F(RidingTest, StaminaRunsOutAtTheGallopAndSpursWaitForIt)
{
    Enter("fields");
    RideToGallop();
    // Strength 1 takes nothing of the drain but the least change still.
    GameData::Instance()->GetHorseData(0).GetProperties().SetValue(AnimalProperties::Strength, 1.0f);
    state->SetStamina(0.5f);
    Ride(1.0f);
    // The least change is a rate per second, so one second at the gallop takes it exactly once.
    EXPECT_NEAR(state->GetStamina(), 0.5f - tuning.minStaminaChange, 1e-4f);
    state->SetStamina(0.0001f);
    Ride(0.05f);
    EXPECT_EQ(state->GetStamina(), 0.0f);
    // Running out asks for the canter at once; the three seconds below let the animations get
    // there.
    EXPECT_EQ(state->GetHorse()->GetRidingAnimations()->GetTargetState(), Gait::CANTER);
    Ride(3.0f);
    ASSERT_EQ(Gait(), Gait::CANTER);
    // Energy spent, the canter gives no stamina back and the spur waits.
    state->SetEnergy(0.0f);
    state->SetStamina(0.0f);
    // With the pause gone, the missing stamina is the one thing left to hold the spur back.
    state->SetSpurPause(0.0f);
    actions.held[RidingState::UrgeOn] = 1.0f;
    Ride(1.0f);
    EXPECT_EQ(state->GetHorse()->GetRidingAnimations()->GetTargetState(), Gait::CANTER);
}

// Gap at 15 to 45 degrees clockwise: the horse steers right with 1. Closed ring: it steers left
// with -1.
TEST_F(RidingTest, BlockedAheadTheHorseTurnsToTheFirstFreeSideAndLeftWhenNothingIsFree)
{
    SaveShapes();
    struct Case
    {
        int gapFrom; // degrees clockwise of the heading; -1 for a closed ring
        float steer;
    };
    // Fences on a ring of radius 4 every 15 degrees (each covers about 14
    // degrees either side); the probe at offset h points along heading - h.
    const Case cases[] = { { 15, 1.0f }, { -1, -1.0f } };
    for (const Case& c : cases) {
        Kit::LevelText level;
        for (int degrees = 0; degrees < 360; degrees += 15) {
            // Leaves out the three fences at 15, 30 and 45 degrees.
            if (c.gapFrom >= 0 && degrees >= c.gapFrom && degrees <= c.gapFrom + 30)
                continue;
            const float turn = float(degrees) * Degree;
            // Sine for x and cosine for z put 0 degrees straight ahead on z, and turning each
            // fence by the same angle lays its length along the ring.
            level.Add("TerrainElement", "Rail" + std::to_string(degrees), "Fence",
                Vector3(4.0f * std::sin(turn), 0.0f, 4.0f * std::cos(turn)), turn);
        }
        WriteCast("level", level);
        Enter("fields");
        RideToGallop();
        state->GetHorse()->SetRidingHeading(0.0f);
        Ride(0.05f);
        EXPECT_FLOAT_EQ(state->GetHorse()->GetSteerInput(), c.steer) << c.gapFrom;
        // The second round overwrites the cast file and enters anew, so the first ride has to end
        // here.
        Quiet([this] { state->Exit(); });
        state.reset();
    }
}

TEST_F(RidingTest, AClickTheHudUsesDoesNotUrge)
{
    Enter("fields");
    // Long enough for the spur pause to run out, so that only the click can hold the spur back
    // below.
    Ride(1.5f);
    // The middle of the quick menu, in window pixels (1024 x 768).
    actions.held[RidingState::MouseX] = 709.0f * 1024.0f / 800.0f;
    // From a layout of 800 x 600 to the window the factor is 1.28 both ways: 709 becomes 907.52
    // and 82 becomes 104.96.
    actions.held[RidingState::MouseY] = 82.0f * 768.0f / 600.0f;
    actions.held[RidingState::MouseButton] = 1.0f;
    actions.held[RidingState::UrgeOn] = 1.0f;
    Ride(0.5f);
    EXPECT_EQ(state->GetHorse()->GetRidingAnimations()->GetTargetState(), Gait::STOPPED);
    EXPECT_FALSE(Hud::Instance()->mouseNotConsumed);
    // The spur stays held while the click ends; that the horse now reacts shows the click was what
    // blocked it.
    actions.held.erase(RidingState::MouseButton);
    Ride(0.1f);
    EXPECT_NE(state->GetHorse()->GetRidingAnimations()->GetTargetState(), Gait::STOPPED);
}

// The key may open the question box and nothing more: no switch is pending and the horse is still
// there.
TEST_F(RidingTest, TheExitKeyOnlyAsksWhetherToLeave)
{
    Enter("fields");
    actions.held[RidingState::AskToLeave] = 1.0f;
    Ride(0.05f);
    EXPECT_NE(MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName), nullptr);
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
    EXPECT_NE(state->GetHorse(), nullptr);
}

} // namespace
