// Sweeping a building: which rubbing rates sweep, how the brooming cycles
// count and fill the bar, what the bar's rises clean, the walk in, stopping,
// an open message box, and the tuning's walk cameras. The avatar is the
// critter carrying one-second brooming loops, the broom a model of its own,
// and a harness stands in for the yard.
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Activities/Cleaning.h"
#include "Game/Activities/CleaningYard.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Services/MessageBoxState.h"
#include "Game/World/Path.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuManager.h"
#include "Library/World/TerrainElement.h"
#include "Support/MenuFixture.h"
#include "Support/QueuedSerializer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Manager = AnimalPropertiesManager;

// The run asks this harness for the chosen context action and hands it the stall cleaning. A test
// sets action to choose something, and reads stallCleaning, a running sum of every delta, to see
// how much reached the stalls.
struct YardHarness : CleaningYard
{
    int GetChosenContextAction() const override { return action; }
    bool HudTookMouse() const override { return hudTookMouse; }
    void CleanStalls(float delta) override { stallCleaning += delta; }

    int action = 0;
    bool hudTookMouse = false;
    float stallCleaning = 0.0f;
};

// SetUp builds what a run touches: model files, casts, paths, a camera and an input mapper. A test
// starts the run, drives it with Step or RunTo and reads the phase. As the tests see them, 1 and 2
// are the walk from way point to way point, 3 the camera glide, 4 the sweeping, 5 its end and 6
// the result.
class CleaningTest : public CritterTest
{
protected:
    static constexpr float Frame = 0.05f;
    static constexpr const char* DogHouse = "TriggerCleaningModeDogHouse";

    void SetUp() override
    {
        CritterTest::SetUp();
        folder.Write(
            "common/Menu/Screens/GenericMessageBox.xml", "<Screen><MessageBox name=\"MessageBox\"/></Screen>\n");
        folder.Write(
            "common/Menu/Screens/Cleaning_FirstPlayed.xml", "<Screen><MessageBox name=\"MessageBox\"/></Screen>\n");
        // The clips and the broom model must be on disk before the avatar and the run look for
        // them. The length of the brooming loop is fixed here, so a derived fixture has to choose
        // broomingSeconds earlier, in its constructor.
        WriteBroomFiles();
        avatar = std::make_unique<Avatar>(NewModel("Critter"));
        CastManager* casts = CastManager::Instance();
        for (const char* name : { Cleaning::CastName, Cleaning::PathCastName, Cleaning::LevelCastName })
            casts->CreateCast(name, "", 0);
        casts->GetCast(Cleaning::LevelCastName)->Add(&hayloft, "Hayloft04", false);
        cleaning.Init();
        cleaning.SetYard(&yard);
        cleaning.triggerName = DogHouse;
        // With no way points a run reaches the sweeping without a walk that has to be acted out.
        // The test of the walk adds its own points to an empty path.
        for (int i = 0; i < Cleaning::PathCount; ++i)
            cleaning.GetPath(i)->Clear();
        CleaningParameter& parameter = cleaning.GetParameter();
        parameter.cameraTime = 1;
        view.SetWarmUpFrames(1000);
        camera.SetProjectionController(&projection);
        camera.SetController(&view);
        yardCamera = &camera;
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
        // Marking the first game as shown keeps the hint box away. An open hint holds the run, so
        // RunTo(4) would succeed but no sweep after it would count.
        GameData::Instance()->SetFirstPlayedShown("Cleaning", true);
    }

    void TearDown() override
    {
        // The mapper is a member of this fixture and the controller outlives it, so the pointer
        // has to be taken back before the fixture goes.
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
        CloseBox();
        MenuManager::Instance()->CloseAllImmediately();
        *MainProgram::Instance() = MainProgram();
        // Exit comes before the casts are removed, because it takes the run's paths out of their
        // cast. One test has already called Exit by now, so it must bear a second call.
        cleaning.Exit();
        CastManager* casts = CastManager::Instance();
        // The level cast still lists hayloft, a member of this fixture, so the cast must go before
        // the member does.
        for (const char* name : { Cleaning::CastName, Cleaning::PathCastName, Cleaning::LevelCastName })
            casts->RemoveCast(casts->GetCast(name));
        avatar.reset();
        CritterTest::TearDown();
    }

    // One frame of the yard: the avatar and the camera move on, then the
    // run. The pointer rubs back and forth all the time; rubbing holds the
    // button.
    bool Step(bool rubbing)
    {
        // Every third step the cursor turns back past where it came from.
        static constexpr float Track[] = { 100.0f, 500.0f, 300.0f };
        // The index moves before it is used: from 0 the first step puts the cursor at 500, then
        // 300, 100 and 500 again. The cursor therefore moves in every frame, and only the button
        // tells rubbing from idle movement.
        rubStep = (rubStep + 1) % 3;
        input.values[GameAction::PointerX] = Track[rubStep];
        input.values[GameAction::PointerY] = 300.0f;
        input.values[GameAction::PrimaryButton] = rubbing ? 1.0f : 0.0f;
        // The avatar and the camera advance first, so the run judges arrivals and finished cycles
        // by this frame's state and not by the last one's.
        avatar->Update(Frame);
        if (yardCamera != nullptr)
            yardCamera->Update(Frame);
        // The result is the run's own: true while it goes on, also while it waits on a hint, and
        // false once the yard should end it.
        return cleaning.Update(Frame);
    }

    // Frames until the phase is reached (false if it never is).
    bool RunTo(int phase, bool rubbing, int limit = 400)
    {
        // The phase is tested before each step, so a run already in the phase isn't moved at all.
        // The default limit of 400 frames at 0.05 s is 20 seconds of play; it turns a run that is
        // stuck into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < limit && cleaning.GetPhase() != phase; ++frame)
            Step(rubbing);
        return cleaning.GetPhase() == phase;
    }

    static MessageBoxState* Box()
    {
        // The cast relies on the overlay's name to vouch for its type. When no box is open the
        // null passes through, and callers test for it.
        return static_cast<MessageBoxState*>(MainProgram::Instance()->FindOverlay("MessageBoxState"));
    }
    // Finds the text through the box's placeholders. No box and a box without a body both give an
    // empty string, so a comparison with an expected text fails for either.
    static std::string BoxBody()
    {
        MessageBoxState* box = Box();
        if (box == nullptr)
            return "";
        for (const auto& [name, value] : box->GetPlaceholders())
            if (name.Compare("%MessageBoxBody%") == 0)
                return value.CStr();
        return "";
    }
    static void CloseBox()
    {
        // The menus close first and the overlay is looked up afterwards, so a box that went with
        // its menu isn't removed twice. Without a box this does nothing more, which lets TearDown
        // call it every time.
        MenuManager::Instance()->CloseAllImmediately();
        if (MessageBoxState* box = Box())
            MainProgram::Instance()->RemoveOverlay(box);
    }

    // Dog-house records: a big dog in a cage, a small dog without one, a
    // cat in a cage; every Cleanliness starts at 0.
    static void HouseAnimals()
    {
        GameData* data = GameData::Instance();
        // The game data is shared by all tests, so records left by an earlier one are cleared
        // before the three of this house are set.
        for (int i = 0; i < GameData::AnimalCount; ++i)
            data->ClearAnimal(i);
        const struct
        {
            Species species;
            int cage;
        } records[] = { { Species::DogBig, 0 }, { Species::DogSmall, -1 }, { Species::Cat, 1 } };
        for (int i = 0; i < 3; ++i) {
            AnimalData& record = data->GetAnimalData(i);
            record.SetSpecies(int(records[i].species));
            record.SetCageIndex(records[i].cage);
            record.GetProperties().SetValue(AnimalProperties::Cleanliness, 0.0f);
        }
        // With an increment of 0.5, a bar that rises from 0 to 1 in all adds 0.5 of Cleanliness,
        // and a single rise of 0.25 adds 0.125. The expected values in the tests rest on this.
        Manager::Instance()->SetParameter(Manager::CleaningCleanlinessInc, 0.5f);
    }
    static float Cleanliness(int record)
    {
        return GameData::Instance()->GetAnimalData(record).GetProperties().GetValue(AnimalProperties::Cleanliness);
    }

    YardHarness yard;
    Cleaning cleaning;
    std::unique_ptr<Avatar> avatar;
    TerrainElement hayloft;
    FollowController view;
    PerspectiveController projection { 0.8f, 4.0f / 3.0f, 1.0f, 100.0f };
    Camera camera;
    // Null until SetUp points it at camera. It is what the tests hand to Start, and Step skips the
    // camera update while it is null.
    Camera* yardCamera = nullptr;
    HandInput input;
    int rubStep = 0;
    float broomingSeconds = 1.0f; // the avatar's brooming cycle

private:
    // Avatar clips are keyed on the critter's rig and broom clips on the broom's, since each plays
    // on its own model. Only the avatar's brooming loop takes broomingSeconds; the broom's own
    // loop stays at one second.
    void WriteBroomFiles()
    {
        Kit::Rig broomRig("Broom_RootBone");
        Kit::ModelFile broom("broom.scene");
        const Kit::Rig& rig = broom.AddRig(broomRig);
        Kit::Geometry stick;
        stick.AddBox(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.05f, 0.5f, 0.05f), 0, Kit::Skin::Rigid(0));
        broom.AddModel(rig, { broom.AddMesh("BroomShape", stick, { broom.Material("Bristles") }, rig) });
        folder.Write("common/models/Broom.sn2", broom.Bytes());
        Kit::Rig critterRig("Critter");
        critterRig.Add("Neck", "Critter", Vector3(0.0f, 1.0f, 0.0f));
        WriteClip("Avatar_IdleWithBroom", critterRig, "Critter");
        WriteClip("Avatar_Brooming_Loop", critterRig, "Critter", broomingSeconds);
        for (const char* name : { "Broom_WalkWithBroom_Loop", "Broom_IdleWithBroom", "Broom_Brooming_Loop" })
            WriteClip(name, broomRig, "Broom_RootBone");
    }
    void WriteClip(const char* name, const Kit::Rig& rig, const char* root, float seconds = 1.0f)
    {
        Kit::ModelFile file(std::string(name) + ".anim");
        file.AddAnimation(Kit::Clip(name, seconds).Key(root, 0.0f, {}), rig, root);
        folder.Write(std::string("common/animations/") + name + ".sn2", file.Bytes());
        const std::string path = std::string("<CP>/animations/") + name + ".sn2";
        // Loading the clip at once makes a bad file fail here under its name, rather than later as
        // a run that never changes phase.
        EXPECT_NE(Load(path.c_str()), nullptr) << name;
    }
};

// The perfect rate is 150 and both edges are excluded. Spreads of 300 and 300 give 0 to 300, so
// 299.9 sweeps and 300 doesn't; spreads of 100 and 40 give 100 to 170. The tiny second rate is the
// float epsilon, which still counts as rest, while 1e-6 is already a movement.
TEST(CleaningStroke, ARateSweepsOnlyWithinHalfTheSpreadsOfThePerfectRate)
{
    Cleaning cleaning;
    CleaningParameter& parameter = cleaning.GetParameter();
    const struct
    {
        float left;
        float right;
        float rate;
        bool good;
    } cases[] = {
        { 300.0f, 300.0f, 0.0f, false }, // a resting cursor
        { 300.0f, 300.0f, 1.1920929e-7f, false }, { 300.0f, 300.0f, 1e-6f, true }, { 300.0f, 300.0f, 150.0f, true },
        { 300.0f, 300.0f, 299.9f, true }, { 300.0f, 300.0f, 300.0f, false }, { 300.0f, 300.0f, 600.0f, false },
        { 100.0f, 40.0f, 100.5f, true }, // 150 - 100 / 2 is the edge
        { 100.0f, 40.0f, 99.5f, false }, { 100.0f, 40.0f, 169.5f, true }, // 150 + 40 / 2
        { 100.0f, 40.0f, 170.5f, false }, { 0.0f, 0.0f, 150.0f, false }, // no spread: nothing lies between
    };
    for (const auto& c : cases) {
        parameter.leftSpread = c.left;
        parameter.rightSpread = c.right;
        EXPECT_EQ(cleaning.IsStrokeGood(c.rate), c.good) << c.left << " " << c.right << " " << c.rate;
    }
}

TEST(CleaningTuning, WalkCamerasReadTheFirstOfANameAndWriteExactlyTheCount)
{
    CleaningParameter parameter;
    // An entry put in beforehand shows that reading empties the map first: the names B, A, B must
    // leave two entries, not three.
    parameter.walkCameras["Stale"];
    QueuedSerializer reader;
    reader.ints["Location Count"] = { 3 };
    reader.strings["Trigger Name"] = { "B", "A", "B" };
    parameter.Serialize(reader, "CleaningParameter");
    ASSERT_EQ(parameter.walkCameras.size(), 2u) << "emptied first, the second B dropped";
    EXPECT_TRUE(parameter.walkCameras.count("A") && parameter.walkCameras.count("B"));

    // A count below zero and one far too large must each be reported under the field's name and
    // brought into 0 to MaxLocations, so that a damaged file can't set the length of the loop over
    // the names.
    for (const int count : { -1, 100000 }) {
        QueuedSerializer damaged;
        damaged.ints["Location Count"] = { count };
        testing::internal::CaptureStdout();
        parameter.Serialize(damaged, "CleaningParameter");
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Location Count"), std::string::npos);
        EXPECT_GE(parameter.locationCount, 0);
        EXPECT_LE(parameter.locationCount, CleaningParameter::MaxLocations);
    }

    // The field may hold 0, but the getter must not return it.
    parameter.requiredPlaybacks = 0;
    EXPECT_EQ(parameter.GetRequiredPlaybacks(), 1) << "the bar divides by it";
}

// Plays a whole run from the start to its result. The playback count includes the cycle now
// running, which is why the bar is held between two neighbouring fractions: with five cycles
// required, it lies between 0.4 and 0.6 during the third.
TEST_F(CleaningTest, FiveSweepsPlayFiveCyclesTheBarRisesPerCycleAndCleansTheHouseOnce)
{
    HouseAnimals();
    cleaning.Start(yardCamera, avatar.get());
    EXPECT_FALSE(hayloft.IsVisible());
    EXPECT_NE(avatar->GetBroom(), nullptr);
    EXPECT_EQ(avatar->GetMode(), Avatar::MiniGame);
    ASSERT_TRUE(RunTo(4, false));
    EXPECT_EQ(cleaning.GetPlaybacks(), 0);

    const int required = cleaning.GetParameter().requiredPlaybacks;
    int highest = 0;
    float previous = 0.0f;
    for (int frame = 0; frame < 400 && cleaning.GetPhase() == 4; ++frame) {
        Step(true);
        const int k = cleaning.GetPlaybacks();
        const float bar = cleaning.GetProgressBar()->GetProgress();
        // The step that ends the sweeping also sets the bar back to 0, which would break the
        // bounds and the check that the bar never falls. The loop has to leave before it looks at
        // that value.
        if (cleaning.GetPhase() != 4)
            break;
        highest = std::max(highest, k);
        if (k > 0) {
            EXPECT_GE(bar, float(k - 1) / float(required) - 1e-5f) << "cycle " << k;
            EXPECT_LE(bar, float(k) / float(required) + 1e-5f) << "cycle " << k;
        }
        EXPECT_GE(bar, previous - 1e-5f);
        previous = bar;
    }
    EXPECT_EQ(highest, required) << "rubbing on after the last cycle adds none";
    EXPECT_EQ(cleaning.GetPhase(), 5);
    EXPECT_EQ(cleaning.GetProgressBar()->GetProgress(), 0.0f) << "the bar shows 0 once sweeping ends";
    EXPECT_NEAR(Cleanliness(0), 0.5f, 1e-4f) << "the bar's rises add up to 1";
    EXPECT_EQ(Cleanliness(1), 0.0f) << "no cage";
    EXPECT_EQ(Cleanliness(2), 0.0f) << "a cat of another house";
    // One more frame lets the avatar's animations blend on before the idle loop's weight is read.
    Step(false);
    const Anim::AnimationTracker* idle = avatar->GetModel()->FindTracker("Avatar_IdleWithBroom");
    ASSERT_NE(idle, nullptr);
    EXPECT_GT(idle->GetEffectiveWeight(), 0.99f) << "the idle loop is back after the cycles";

    ASSERT_TRUE(RunTo(6, false));
    EXPECT_EQ(avatar->GetBroom(), nullptr);
    EXPECT_TRUE(hayloft.IsVisible());
    EXPECT_EQ(BoxBody(), "(#202542)");
    // Unlike the first game's hint, the result box doesn't keep the run going.
    EXPECT_FALSE(Step(false)) << "the yard ends the run while the result shows";
    cleaning.Stop();
    EXPECT_EQ(avatar->GetMode(), Avatar::Free);
    EXPECT_EQ(camera.GetController(), &view);
}

// Tuning and a model that would divide by zero: no cycles required, a
// brooming cycle without length.
class CleaningWithoutLengths : public CleaningTest
{
protected:
    // The test framework constructs the fixture before it calls SetUp, so the zero is in place
    // when the clips are written.
    CleaningWithoutLengths() { broomingSeconds = 0.0f; }
};

TEST_F(CleaningWithoutLengths, NoRequiredCyclesMeanOneAndACycleWithoutLengthFillsAtOnce)
{
    HouseAnimals();
    cleaning.GetParameter().requiredPlaybacks = 0;
    cleaning.Start(yardCamera, avatar.get());
    ASSERT_TRUE(RunTo(4, false));
    // Twenty frames are one second. The loop checks the bar in every frame because a division of
    // zero by zero would give NaN, which spreads through each later sum.
    for (int frame = 0; frame < 20 && cleaning.GetPhase() == 4; ++frame) {
        Step(true);
        ASSERT_FALSE(std::isnan(cleaning.GetProgressBar()->GetProgress()));
    }
    EXPECT_EQ(cleaning.GetPhase(), 5) << "one cycle was enough";
    EXPECT_NEAR(Cleanliness(0), 0.5f, 1e-4f);
    cleaning.Stop();
}

TEST_F(CleaningTest, StoppingEndsAfterTheRunningCycleAndReportsTheStop)
{
    HouseAnimals();
    // The order matters, because the animals are set up once for both passes. The stop before any
    // sweep must find Cleanliness still at 0; after the pass with a cycle it would already be
    // above it.
    for (const bool midCycle : { false, true }) {
        cleaning.Start(yardCamera, avatar.get());
        ASSERT_TRUE(RunTo(4, false));
        if (midCycle) {
            Step(true);
            ASSERT_EQ(cleaning.GetPlaybacks(), 1);
        }
        yard.action = Cleaning::StopAction;
        Step(false);
        // The choice lasts a single frame, as a click would, and the run has to remember the stop
        // by itself.
        yard.action = 0;
        EXPECT_TRUE(cleaning.IsAborted());
        // A sweep after the stop still chains onto the running cycle.
        int frames = 0;
        while (cleaning.GetPhase() == 4 && frames < 200) {
            // A one-second cycle takes 20 frames of 0.05 s. Rubbing in the first three frames
            // chains a second one, so more than 30 frames pass only if both play to their end.
            Step(midCycle && frames < 3);
            ++frames;
        }
        if (midCycle)
            EXPECT_GT(frames, 30) << "the cycle and the one chained to it played out";
        else
            EXPECT_LE(frames, 1);
        EXPECT_EQ(Cleanliness(0) > 0.0f, midCycle);
        ASSERT_TRUE(RunTo(6, false));
        EXPECT_EQ(BoxBody(), "(#400064)");
        Step(false);
        cleaning.Stop();
        // The result box of this pass must be gone before the next Start, as an open box would
        // hold that run or lend it its text.
        CloseBox();
    }
}

TEST_F(CleaningTest, AnOpenBoxHoldsTheRunAndStopAlwaysPutsTheBroomAwayAndShowsTheHayloft)
{
    GameData::Instance()->SetFirstPlayedShown("Cleaning", false);
    cleaning.Start(yardCamera, avatar.get());
    ASSERT_TRUE(RunTo(4, false));
    ASSERT_NE(Box(), nullptr) << "the first game's hint";
    // Forty frames would be enough for two whole cycles, so a run that didn't wait would show it
    // in the count.
    for (int frame = 0; frame < 40; ++frame)
        EXPECT_TRUE(Step(true)) << "waits while the hint is open";
    EXPECT_EQ(cleaning.GetPlaybacks(), 0) << "rubbing on the hint sweeps nothing";
    CloseBox();
    Step(true);
    Step(true);
    // Two frames are far shorter than a cycle, so the count is exactly 1: the first cycle has
    // begun and no second one has.
    EXPECT_EQ(cleaning.GetPlaybacks(), 1);

    // The yard ends the run before the result (leaving the yard aside).
    cleaning.Stop();
    EXPECT_EQ(avatar->GetBroom(), nullptr);
    EXPECT_TRUE(hayloft.IsVisible());
    EXPECT_EQ(avatar->GetMode(), Avatar::Free);
    EXPECT_EQ(camera.GetController(), &view);
}

// Puts the avatar at each way point by hand instead of letting it walk. An aim beyond the point
// keeps it from stopping there; only the last point is aimed at exactly, and its standstill there
// starts the glide.
TEST_F(CleaningTest, TheAvatarAimsBeyondEachWayPointButTheLastAndTheGlideStartsWhenItStops)
{
    Path* path = cleaning.GetPath(1); // the dog house's
    ASSERT_STREQ(path->GetName(), "PathCleaningModeDogHouse");
    path->AddPoint(Vector3(0.0f, 0.0f, 4.0f));
    path->AddPoint(Vector3(0.0f, 0.0f, 4.5f)); // nearer than 1 from the first
    path->AddPoint(Vector3(3.0f, 0.0f, 4.5f));
    cleaning.Start(yardCamera, avatar.get());
    // The first aim lies 1 beyond its point (4 becomes 5), the second only 0.75 beyond (4.5
    // becomes 5.25). Both go on along z, the way the avatar was heading, and not towards the next
    // point.
    const Vector3 expected[] = { { 0.0f, 0.0f, 5.0f }, { 0.0f, 0.0f, 5.25f }, { 3.0f, 0.0f, 4.5f } };
    for (int point = 0; point < 3; ++point) {
        Step(false);
        ASSERT_EQ(cleaning.GetPhase(), 2);
        ASSERT_EQ(cleaning.GetPointIndex(), point);
        const Vector3& target = avatar->GetMoveTarget();
        EXPECT_NEAR((target - expected[point]).Length(), 0.0f, 1e-4f) << point;
        // The avatar arrives: near the way point, or standing at the last.
        avatar->SetTransform(Matrix4::Translation(*path->GetPoint(point)));
        // A move to the place where it already stands leaves the avatar without any way to go,
        // which is what the last point waits for.
        avatar->MoveTo(*path->GetPoint(point), 1.0f);
        Step(false);
        if (point < 2) {
            EXPECT_EQ(cleaning.GetPhase(), 1);
        }
    }
    Step(false);
    EXPECT_EQ(cleaning.GetPhase(), 3);
    EXPECT_NE(camera.GetController(), &view) << "the glide has the camera";
}

TEST_F(CleaningTest, TheStableCleansTheStallsOncePerOwnHorseAndOnlyRisesCount)
{
    GameData* data = GameData::Instance();
    for (int slot = 0; slot < GameData::HorseSlotCount; ++slot)
        data->ClearHorseSlot(slot);
    for (const int slot : { 0, 2, 5 }) // two own horses and a guest
        data->GetHorseData(slot).SetUniqueId(slot + 1);
    HouseAnimals();
    const struct
    {
        const char* trigger;
        float delta;
        float stalls;
        float dog;
    } cases[] = {
        { "TriggerCleaningModeStable", 0.25f, 0.5f, 0.0f },
        { "TriggerCleaningModeStable", -0.25f, 0.0f, 0.0f },
        { DogHouse, 0.25f, 0.0f, 0.125f },
        { DogHouse, 0.0f, 0.0f, 0.0f },
        { "TriggerCleaningModeCatHouse", 0.25f, 0.0f, 0.0f },
        { "TriggerSomewhereElse", 0.25f, 0.0f, 0.0f },
    };
    for (const auto& c : cases) {
        yard.stallCleaning = 0.0f;
        // Cleanliness carries over from case to case, so each case compares the change and not the
        // total.
        const float dogBefore = Cleanliness(0);
        cleaning.triggerName = c.trigger;
        cleaning.Start(yardCamera, avatar.get());
        cleaning.ApplyProgress(c.delta);
        cleaning.Stop();
        EXPECT_FLOAT_EQ(yard.stallCleaning, c.stalls) << c.trigger << " " << c.delta;
        EXPECT_FLOAT_EQ(Cleanliness(0) - dogBefore, c.dog) << c.trigger << " " << c.delta;
    }
    // The game data outlives this test, so the horses are taken out again.
    for (const int slot : { 0, 2, 5 })
        data->ClearHorseSlot(slot);
}

// Exit in the middle of a run gives the camera back and lets go of the paths and the bar, but
// leaves the avatar in its mini-game mode, whereas Stop would set it free.
TEST_F(CleaningTest, LeavingTheYardMidRunKeepsTheAvatarAndFreesThePaths)
{
    cleaning.Start(yardCamera, avatar.get());
    Step(false);
    // Hidden beforehand so that the check below can tell whether Exit shows the cursor again. The
    // cursor is shared, so the test shows it at its end.
    Cursor::Instance()->Hide();
    cleaning.Exit();
    EXPECT_FALSE(cleaning.IsActive());
    EXPECT_EQ(avatar->GetMode(), Avatar::MiniGame) << "nothing is asked of an avatar that may be going";
    EXPECT_FALSE(Cursor::Instance()->SaveState().visible);
    EXPECT_EQ(cleaning.GetPath(0), nullptr);
    EXPECT_EQ(cleaning.GetProgressBar(), nullptr);
    EXPECT_EQ(CastManager::Instance()->GetCast(Cleaning::PathCastName)->GetMemberCount(), 0);
    EXPECT_EQ(camera.GetController(), &view);
    Cursor::Instance()->Show();
}

} // namespace
