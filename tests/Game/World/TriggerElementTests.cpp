// Trigger elements over a level of real trigger volumes: when they fire,
// how the camera blends, how a piece fades, what the sounds do, and what
// damaged settings (counts, state names, fading and fall-off lengths) do.
#include "Game/World/CameraTriggerElement.h"
#include "Game/World/GameStateTriggerElement.h"
#include "Game/World/SoundTriggerElement.h"
#include "Game/World/VisibilityTriggerElement.h"
#include "Library/Audio/AudioEventList.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/CameraController.h"
#include "Library/World/TerrainElement.h"
#include "Support/ConsoleCapture.h"
#include "Support/QueuedSerializer.h"
#include "tests/Library/World/TerrainFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the triggers follow.
class Avatar : public TerrainElement
{
public:
    // Sets the whole transform, so an earlier turn or scale does not carry over.
    void MoveTo(const Vector3& p) { SetTransform(Matrix4::Translation(p)); }
};

// Counts the calls instead of noting that one came, so a test can tell a single enter from one
// repeated every frame.
class CountingTrigger : public TriggerElement
{
public:
    void OnTriggerEnter() override { ++enters; }
    void OnTriggerLeave() override { ++leaves; }
    int enters = 0;
    int leaves = 0;
};

// Puts the camera where it was told.
class FixedView : public CameraController
{
public:
    // The view matrix moves the world by minus the eye, which puts an unturned camera at the eye.
    // It is the same at each update, so a blend between two such views has fixed ends.
    explicit FixedView(const Vector3& eye)
        : view(Matrix4::Translation(-eye))
    {
    }
    void Update(float, Camera& camera) override { camera.SetViewMatrix(view); }
    const char* GetClassName() const override { return "FixedView"; }
    Matrix4 view;
};

// Settings naming the element's terrain triggers.
QueuedSerializer Naming(const std::vector<std::string>& names)
{
    // Writes the count and one numbered key per name, from 0 on: two names give "Terrain element
    // 0" and "Terrain element 1". Callers add the keys of their own kind of element to the result
    // before reading it.
    QueuedSerializer settings;
    settings.ints["Num. triggers"] = { int(names.size()) };
    for (size_t i = 0; i < names.size(); ++i)
        settings.strings["Terrain element " + std::to_string(i)] = { names[i] };
    return settings;
}

// Two overlapping volumes, "Porch" at the origin and "Hall" one and a half
// units along x, and a piece of roof.
class TriggerTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        SaveBoxAndVolume();
        Kit::LevelText level;
        level.Add("TerrainTrigger", "Porch", "Volume", Vector3(0.0f, 0.0f, 0.0f));
        level.Add("TerrainTrigger", "Hall", "Volume", Vector3(1.5f, 0.0f, 0.0f));
        level.Add("TerrainElement", "Roof", "Box", Vector3(0.0f, 5.0f, 0.0f));
        LoadLevel(level);
        // Starts far outside both volumes, so that a test's first step to the origin is an
        // entering.
        avatar.MoveTo(Vector3(-20.0f, 0.0f, 0.0f));
    }

    // One frame: the terrain tests the triggers, then the element runs.
    void Frame(TriggerElement& element, float dt)
    {
        // The order matters: the element's update must see where the avatar is in this frame. The
        // other way round, enter and leave would come a frame late and the blend and fade times
        // checked below would be off by one step.
        manager->UpdateTriggers(dt, &avatar);
        element.Update(dt);
    }
    // Moves the avatar first and then runs one frame. The default step of 0.125 s has an exact
    // binary value, so sums such as 4 x 0.125 = 0.5 reach a fade's end without rounding.
    void WalkTo(TriggerElement& element, float x, float dt = 0.125f)
    {
        avatar.MoveTo(Vector3(x, 0.0f, 0.0f));
        Frame(element, dt);
    }

    Avatar avatar;
};

TEST_F(TriggerTest, TwoNamesFireEnterOnceAndLeaveOnlyAfterBothAreLeft)
{
    CountingTrigger element;
    QueuedSerializer settings = Naming({ "Porch", "Hall" });
    element.Serialize(settings, "doors");
    WalkTo(element, 0.0f); // Porch
    WalkTo(element, 0.75f); // both
    // The avatar has left one volume but still stands in the other. The element counts as
    // triggered while at least one of its named volumes is, so the whole walk is a single visit.
    WalkTo(element, 2.25f); // Hall only
    EXPECT_EQ(element.enters, 1);
    EXPECT_EQ(element.leaves, 0);
    WalkTo(element, 20.0f);
    EXPECT_EQ(element.leaves, 1);
    EXPECT_FALSE(element.IsTriggered());
}

TEST_F(TriggerTest, ADisabledElementFiresNothingAndFiresOnTheNextUpdateOnceEnabled)
{
    CountingTrigger element;
    QueuedSerializer settings = Naming({ "Porch" });
    settings.bools["Is Enabled"] = { false };
    element.Serialize(settings, "doors");
    WalkTo(element, 0.0f);
    WalkTo(element, 0.5f);
    EXPECT_EQ(element.enters, 0);
    EXPECT_FALSE(element.IsTriggered());
    // The avatar has been inside since before this call and crosses no edge afterwards. The enter
    // still comes, because being disabled also kept the element from counting as triggered.
    element.SetEnabled(true);
    WalkTo(element, 0.5f);
    EXPECT_EQ(element.enters, 1);
}

TEST(TriggerElement, TheTriggerCountIsKeptWithinItsBounds)
{
    struct Case
    {
        int read;
        int kept;
        bool warned;
    };
    // A count outside the range is moved to the nearer end and reported: -3 becomes 0, and two
    // thousand million becomes MaxTriggers. A count of 0 is in range and gives no warning.
    for (const Case& c : { Case { 3, 3, false }, Case { 0, 0, false }, Case { -3, 0, true },
             Case { 2000000000, TriggerElement::MaxTriggers, true } }) {
        CountingTrigger element;
        QueuedSerializer settings;
        settings.ints["Num. triggers"] = { c.read };
        // Made before the reading, so that it catches the line the reading may print.
        ConsoleCapture console;
        element.Serialize(settings, "doors");
        EXPECT_EQ(element.GetTriggerCount(), c.kept) << c.read;
        EXPECT_EQ(console.Contains("Num. triggers"), c.warned) << c.read;
    }
}

class CameraTriggerTest : public TriggerTest
{
protected:
    void SetUp() override
    {
        TriggerTest::SetUp();
        Cast* cast = CastManager::Instance()->CreateCast("Cameras", "", LevelCasts);
        cast->Add(camera, "SceneCamera", true);
        cast->Add(stable, "StableView", true);
        cast->Add(follow, "FollowView", true);
        // Has to come before Read: the settings there name no return controller, and the element
        // then takes the one the camera has at that moment.
        camera->SetController(follow);
    }

    // Makes Porch the trigger and StableView the target. The return controller is left unnamed on
    // purpose, so that leaving goes back to whatever the camera had.
    void Read(CameraTriggerElement& element, const char* cameraName, float seconds)
    {
        QueuedSerializer settings = Naming({ "Porch" });
        settings.strings["Camera name"] = { cameraName };
        settings.strings["Controller name"] = { "StableView" };
        settings.floats["Interpolation time"] = { seconds };
        element.Serialize(settings, "stable camera");
    }

    Camera* camera = new Camera;
    FixedView* stable = new FixedView(Vector3(10.0f, 5.0f, 0.0f));
    FixedView* follow = new FixedView(Vector3(0.0f, 2.0f, -5.0f));
};

TEST_F(CameraTriggerTest, EnteringBlendsToTheTargetInTheInterpolationTimeAndLeavingBlendsBack)
{
    CameraTriggerElement element;
    Read(element, "SceneCamera", 1.0f);
    EXPECT_EQ(element.GetReturnController(), follow) << "an empty return name keeps the camera's controller";
    EXPECT_EQ(element.GetSide(), CameraTriggerElement::ReturnInCharge);

    WalkTo(element, 0.0f, 0.25f);
    EXPECT_TRUE(element.IsBlendingIn());
    // While the blend runs the camera has neither of the two views but a third controller between
    // them; the target is handed over only at the end.
    EXPECT_NE(camera->GetController(), stable);
    EXPECT_NE(camera->GetController(), follow);
    // The entering frame already counted 0.25 s, so two more make 0.75 s and the fourth frame
    // completes the second.
    for (int i = 0; i < 2; ++i)
        WalkTo(element, 0.0f, 0.25f);
    EXPECT_TRUE(element.IsBlendingIn()) << "0.75 s of 1";
    WalkTo(element, 0.0f, 0.25f);
    EXPECT_EQ(camera->GetController(), stable);
    EXPECT_EQ(element.GetSide(), CameraTriggerElement::TargetInCharge);
    EXPECT_EQ(element.GetBlendState(), CameraTriggerElement::Idle);

    WalkTo(element, 20.0f, 0.5f);
    EXPECT_TRUE(element.IsBlendingOut());
    WalkTo(element, 20.0f, 0.5f);
    EXPECT_EQ(camera->GetController(), follow);
    EXPECT_EQ(element.GetSide(), CameraTriggerElement::ReturnInCharge);
}

TEST_F(CameraTriggerTest, EnterAndLeaveReverseARunningBlendAndASnapHandsOverAtOnce)
{
    CameraTriggerElement element;
    Read(element, "SceneCamera", 1.0f);
    // Enter and Leave are called directly here, without the terrain, so only the Update calls
    // below move the blend on.
    element.Enter();
    element.Update(0.4f);
    element.Enter();
    EXPECT_TRUE(element.IsBlendingIn()) << "entering again while blending in changes nothing";
    element.Leave();
    EXPECT_TRUE(element.IsBlendingOut());
    element.Leave();
    EXPECT_TRUE(element.IsBlendingOut());
    // A whole interpolation time is enough to finish the way back, wherever the blend was turned.
    element.Update(1.0f);
    EXPECT_EQ(camera->GetController(), follow);

    element.SnapOnNextEnter();
    // No update follows: a snap changes the controller inside Enter itself and leaves no blend
    // running.
    element.Enter();
    EXPECT_EQ(camera->GetController(), stable);
    EXPECT_EQ(element.GetBlendState(), CameraTriggerElement::Idle);
}

TEST_F(CameraTriggerTest, AZeroInterpolationTimeHandsOverInTheFirstFrameAndNoCameraDoesNothing)
{
    CameraTriggerElement instant;
    Read(instant, "SceneCamera", 0.0f);
    // Both the blend's length and the frame's are 0, so an elapsed time of 0 must count as having
    // reached the end.
    WalkTo(instant, 0.0f, 0.0f);
    EXPECT_EQ(camera->GetController(), stable);

    // The first element left StableView in charge. Going back to the follow view lets the last
    // check show that the element without a camera changed nothing.
    camera->SetController(follow);
    CameraTriggerElement lost;
    Read(lost, "NoSuchCamera", 1.0f);
    EXPECT_EQ(lost.GetCamera(), nullptr);
    // The avatar still stands in Porch from the first part, so it is taken out to make the next
    // step an entering.
    WalkTo(lost, 20.0f);
    WalkTo(lost, 0.0f);
    WalkTo(lost, 0.0f);
    EXPECT_EQ(lost.GetBlendState(), CameraTriggerElement::Idle);
    EXPECT_EQ(camera->GetController(), follow);
}

class VisibilityTriggerTest : public TriggerTest
{
protected:
    void Read(VisibilityTriggerElement& element, float seconds, const char* object = "Roof")
    {
        QueuedSerializer settings = Naming({ "Porch" });
        settings.strings["Object name"] = { object };
        settings.floats["Fading time"] = { seconds };
        element.Serialize(settings, "roof fade");
    }
    // Looks the roof up by name in the level that TriggerTest::SetUp loaded, so it reads the alpha
    // of the piece itself and not a value kept by the trigger.
    float RoofAlpha() const { return Find("Roof")->GetAlpha(); }
};

TEST_F(VisibilityTriggerTest, APieceFadesOutInTheFadingTimeAndATurnedFadeReversesFromWhereItWas)
{
    VisibilityTriggerElement element;
    Read(element, 0.5f);
    WalkTo(element, 0.0f);
    // The entering frame already fades: 0.125 s of 0.5 s is a quarter, which leaves 0.75. Three
    // more frames bring it to 0.
    EXPECT_FLOAT_EQ(RoofAlpha(), 0.75f);
    for (int i = 0; i < 3; ++i)
        WalkTo(element, 0.0f);
    EXPECT_FLOAT_EQ(RoofAlpha(), 0.0f) << "gone 0.5 s after entering";
    EXPECT_EQ(element.GetFadeState(), VisibilityTriggerElement::Idle);

    WalkTo(element, 20.0f); // back in from 0.5 s
    for (int i = 0; i < 3; ++i)
        WalkTo(element, 20.0f);
    EXPECT_FLOAT_EQ(RoofAlpha(), 1.0f);

    // Leaving after 0.25 s of fading out: whole again 0.25 s later.
    WalkTo(element, 0.0f);
    WalkTo(element, 0.0f);
    EXPECT_FLOAT_EQ(RoofAlpha(), 0.5f);
    // The turned fade goes on from 0.5 and adds a quarter per frame, giving 0.75 and then 1.
    // Starting over from either end would make the alpha jump.
    WalkTo(element, 20.0f);
    EXPECT_FLOAT_EQ(RoofAlpha(), 0.75f);
    WalkTo(element, 20.0f);
    EXPECT_FLOAT_EQ(RoofAlpha(), 1.0f);
}

TEST_F(VisibilityTriggerTest, AZeroFadingTimeHidesAndShowsAtOnceAndIdleFramesLeaveTheAlphaAlone)
{
    VisibilityTriggerElement element;
    Read(element, 0.0f);
    // A frame of no length is enough when the fading time is 0 as well, so the fade's end may not
    // wait for time to pass.
    WalkTo(element, 0.0f, 0.0f);
    EXPECT_EQ(RoofAlpha(), 0.0f);
    // Further frames inside find no fade running, and the alpha must stay where the first one put
    // it.
    WalkTo(element, 0.0f);
    WalkTo(element, 0.0f);
    EXPECT_EQ(RoofAlpha(), 0.0f);
    WalkTo(element, 20.0f);
    EXPECT_EQ(RoofAlpha(), 1.0f);
    WalkTo(element, 20.0f);
    EXPECT_EQ(RoofAlpha(), 1.0f);
}

TEST_F(VisibilityTriggerTest, ASnapHidesAtOnceAndAMissingPieceOnlyCountsTime)
{
    VisibilityTriggerElement element;
    Read(element, 0.5f);
    element.SnapOnNextEnter();
    // An ordinary fade would leave 0.75 after this one frame; the snap goes to 0 at once.
    WalkTo(element, 0.0f);
    EXPECT_EQ(RoofAlpha(), 0.0f);
    WalkTo(element, 20.0f);
    EXPECT_FLOAT_EQ(RoofAlpha(), 0.25f) << "the fade back starts from hidden";

    // The avatar is outside again, so the next step is an entering for this element too. With no
    // piece of that name there is no alpha to check, and the fade state alone shows that leaving
    // turned the fade round.
    VisibilityTriggerElement lost;
    Read(lost, 0.5f, "NoSuchRoof");
    WalkTo(lost, 0.0f);
    WalkTo(lost, 20.0f);
    EXPECT_EQ(lost.GetFadeState(), VisibilityTriggerElement::FadingIn);
}

TEST_F(TriggerTest, AStateTriggerWithoutAKnownStateIsIgnoredWithAWarning)
{
    for (const char* name : { "", "NoSuchState" }) {
        GameStateTriggerElement element;
        QueuedSerializer settings = Naming({ "Porch" });
        settings.strings["Game state name"] = { name };
        ConsoleCapture console;
        element.Serialize(settings, "gate");
        EXPECT_TRUE(console.Contains("the trigger is ignored")) << name;
        // The second name starts with the avatar still inside from the first, so it is taken out
        // before it enters again.
        WalkTo(element, 20.0f);
        WalkTo(element, 0.0f);
        // The volume is still followed as usual; only the change of state is left out, which the
        // absence of a "SetGame:" line shows.
        EXPECT_TRUE(element.IsTriggered());
        EXPECT_FALSE(console.Contains("SetGame:")) << name;
        EXPECT_EQ(element.GetGameStateName(), name) << "the name is kept for the editor";
    }
}

TEST_F(TriggerTest, AStateTriggerSwitchesToItsStateOnEntering)
{
    GameStateTriggerElement element;
    QueuedSerializer settings = Naming({ "Porch" });
    settings.strings["Game state name"] = { "MainMenuState" };
    ConsoleCapture console;
    element.Serialize(settings, "gate");
    EXPECT_FALSE(console.Contains("ignored"));
    WalkTo(element, 0.0f);
    // The switch is seen through the line it prints to the console, which is why the capture stays
    // open over the walk.
    EXPECT_TRUE(console.Contains("SetGame: MainMenuState"));
}

class SoundTriggerTest : public TriggerTest
{
protected:
    void SetUp() override
    {
        TriggerTest::SetUp();
        SoundEngine::Instance()->Init();
        auto* list = new AudioEventList;
        // The only event the list knows. Other names make the engine print that the voice is
        // missing, and the tests below use that line as proof that a sound was asked for.
        list->AddEvent("Birds");
        SoundEngine::Instance()->AddEventList(list);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the list goes while the engine is still running, and the
        // terrain goes last.
        SoundEngine::Instance()->PopEventList();
        SoundEngine::Instance()->Shutdown();
        TriggerTest::TearDown();
    }
    static void Read(SoundTriggerElement& element, const char* onEnter, const char* onExit, const char* onUpdate,
        float radiusFull = 0.0f)
    {
        // The trigger is Hall, so these tests walk to 1.5 to enter and not to the origin.
        QueuedSerializer settings = Naming({ "Hall" });
        settings.strings["OnEnter"] = { onEnter };
        settings.strings["OnExit"] = { onExit };
        settings.strings["OnUpdate"] = { onUpdate };
        settings.floats["RadiusFull"] = { radiusFull };
        settings.floats["MinPlayAgainTime"] = { 2.0f };
        settings.floats["MaxPlayAgainTime"] = { 5.0f };
        element.Serialize(settings, "hall sounds");
    }
};

TEST_F(SoundTriggerTest, AnEmptyEnterSoundStillLetsTheExitSoundPlay)
{
    SoundTriggerElement element;
    Read(element, "", "DoorClose", "");
    ConsoleCapture console;
    WalkTo(element, 1.5f);
    EXPECT_EQ(console.Text(), "") << "nothing is asked of the engine on entering";
    WalkTo(element, 20.0f);
    // DoorClose is not in the event list, so the engine's complaint shows that the exit sound was
    // requested although there was none for entering.
    EXPECT_TRUE(console.Contains("voice is missing: DoorClose")) << console.Text();
}

TEST_F(SoundTriggerTest, TheAmbienceStartsInsideWithAReplayDelayAndIsGivenBackWithTheSettings)
{
    SoundTriggerElement element;
    Read(element, "", "", "Birds");
    WalkTo(element, 20.0f);
    EXPECT_EQ(element.GetAmbientVoice(), nullptr) << "outside every trigger nothing is asked for";
    // The replay delay is drawn at random between the two limits of 2 and 5 s; the seed makes each
    // run draw the same one.
    SetSeed(3);
    WalkTo(element, 1.5f);
    ASSERT_NE(element.GetAmbientVoice(), nullptr);
    EXPECT_TRUE(element.GetAmbientVoice()->IsPlayRequested());
    EXPECT_GE(element.GetReplayCountdown(), 2.0f);
    EXPECT_LE(element.GetReplayCountdown(), 5.0f);

    // The engine's count may already stand above 0, so the test compares with it from before. One
    // more afterwards means the voice was given back once and not twice.
    const int releasedBefore = SoundEngine::Instance()->GetReleasedVoiceCount();
    QueuedSerializer nothing;
    // Reading replaces all settings, even with nothing queued. The ambience of the old ones has to
    // be released first and its countdown cleared, or a voice would stay with an element that no
    // longer names it.
    element.Serialize(nothing, "hall sounds");
    EXPECT_EQ(element.GetAmbientVoice(), nullptr);
    EXPECT_EQ(element.GetReplayCountdown(), 0.0f);
    EXPECT_EQ(SoundEngine::Instance()->GetReleasedVoiceCount(), releasedBefore + 1);
}

TEST_F(SoundTriggerTest, AnUnknownAmbienceIsAskedForOncePerReading)
{
    SoundTriggerElement element;
    Read(element, "", "", "Wind");
    ConsoleCapture console;
    for (int i = 0; i < 3; ++i)
        WalkTo(element, 1.5f);
    const std::string& text = console.Text();
    const size_t first = text.find("voice is missing: Wind");
    ASSERT_NE(first, std::string::npos);
    // Searching on from just past the first match shows that there is no second. An element that
    // forgot the failed request would ask in all three frames and print the line three times.
    EXPECT_EQ(text.find("voice is missing: Wind", first + 1), std::string::npos);
}

TEST(SoundTriggerElement, TheAmbientVolumeFallsToAQuarterOfTheScaleAndNeverDividesByNothing)
{
    struct Case
    {
        float radiusFull;
        float scaleX;
        float distance;
        float volume;
    };
    // The volume is 1 up to the full radius and falls in a line to 0 at a quarter of the scale.
    // With radius 1 and scale 12 the end is at 3, so distance 2 gives (3 - 2) / (3 - 1) = 0.5.
    // With radius 4 the end lies before the start, and the same sum at distance 5 would give 2, so
    // the volume there is simply 1 inside the radius and 0 beyond it.
    const Case cases[] = {
        { 1.0f, 12.0f, 0.5f, 1.0f },
        { 1.0f, 12.0f, 1.0f, 1.0f },
        { 1.0f, 12.0f, 2.0f, 0.5f },
        { 1.0f, 12.0f, 3.0f, 0.0f },
        { 1.0f, 12.0f, 9.0f, 0.0f },
        // The fall-off is no length at all, or less.
        { 3.0f, 12.0f, 3.0f, 1.0f },
        { 3.0f, 12.0f, 3.5f, 0.0f },
        { 4.0f, 12.0f, 3.5f, 1.0f },
        { 4.0f, 12.0f, 5.0f, 0.0f },
    };
    for (const Case& c : cases) {
        SoundTriggerElement element;
        // Only the full radius is queued; the volume is worked out from it and the two arguments,
        // so neither a level nor the sound engine is needed.
        QueuedSerializer settings;
        settings.floats["RadiusFull"] = { c.radiusFull };
        element.Serialize(settings, "sounds");
        EXPECT_FLOAT_EQ(element.VolumeAt(c.distance, c.scaleX), c.volume)
            << c.radiusFull << " " << c.scaleX << " " << c.distance;
    }
}

TEST(TriggerElements, EachKindIsMadeByItsClassName)
{
    for (const char* name :
        { "CameraTriggerElement", "GameStateTriggerElement", "SoundTriggerElement", "VisibilityTriggerElement" }) {
        GameElementBase* made = GameElementFactory::Instance()->Create(name, false);
        // Stops at the first class name the factory does not know, before the pointer is used.
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->GetClassName(), name);
        // The caller owns what the factory made here, and it is deleted through the base class.
        delete made;
    }
}

} // namespace
