// The sixteen scripts by their call traces: each is created by its name,
// given one set of parameters, and run on a recording world on which
// everything it waits for is already done.
#include "tests/Game/Places/Scripts/RecordingWorld.h"

#include "Game/Places/Scripts/Script.h"
#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// Taking the left side by value gives a copy to append to, so the shared constants below stay
// unchanged when several cases build on them. A bare brace list cannot be an operand of +, which
// is why the cases write Trace { ... } around their own calls.
Trace operator+(Trace a, const Trace& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Tags stand for the objects; the world names them and never touches them.
struct Tags
{
    // The alignment applies to each of the eight members, so every tag has its own address, a
    // multiple of 16, as a cast to a pointer type with that alignment needs.
    alignas(16) char avatar, horseModel, horse, stall, bucket, tack, door, path;
};

class ScriptTraceTest : public ::testing::Test
{
protected:
    // Maps each address to the word that stands for it in a trace. The horse has two tags, so a
    // trace tells a call on its model (horseModel) from a call on the horse object (horse).
    void SetUp() override
    {
        world.names = { { &tags.avatar, "avatar" }, { &tags.horseModel, "horseModel" }, { &tags.horse, "horse" },
            { &tags.stall, "stall" }, { &tags.bucket, "bucket" }, { &tags.tack, "tack" }, { &tags.door, "door" },
            { &tags.path, "path" } };
    }

    // Builds a script ready to run, or returns null when the factory knows no such name. The
    // adjustment comes after Fill, so a case can overwrite or erase what every script is given.
    std::unique_ptr<Script> Make(const char* name, const std::function<void(ScriptParameters&)>& adjust = nullptr)
    {
        std::unique_ptr<Script> script(ScriptFactory::Instance()->Create(name, true));
        if (script == nullptr)
            return nullptr;
        // The script keeps to the fixture's world, which outlives it: the tests hold their scripts
        // in local variables, and those go before the fixture does.
        script->SetWorld(&world);
        Fill(script->GetParameters());
        // Calling an empty std::function throws, and both the default argument and the nullptr
        // entries of the table arrive here empty.
        if (adjust)
            adjust(script->GetParameters());
        return script;
    }

    // One set serves all the scripts, so a script may find entries it has no use for. Values of
    // the same kind differ from one another, so that a trace shows which parameter a call was
    // given.
    void Fill(ScriptParameters& p)
    {
        p.models["avatar"] = Tag<GameModel>(tags.avatar);
        // The key "horse" is used in two separate maps: here for the model, below for the horse
        // object, each with its own tag.
        p.models["horse"] = Tag<GameModel>(tags.horseModel);
        p.objects["horse"] = Tag<Horse>(tags.horse);
        p.objects["stall"] = Tag<Stall>(tags.stall);
        p.objects["bucket"] = Tag<Anim::SinewModel>(tags.bucket);
        p.objects["tack"] = Tag<Anim::SinewModel>(tags.tack);
        p.objects["doorStable"] = Tag<Anim::AnimationTracker>(tags.door);
        p.objects["path"] = Tag<Path>(tags.path);
        // The x values run from 1 to 7, one for each position. "MoveTo avatar 2,0,0 1.5" therefore
        // went to targetAvatar, and a mix-up with target would read 1,0,0.
        p.positions["target"] = Vector3(1.0f, 0.0f, 0.0f);
        p.positions["targetAvatar"] = Vector3(2.0f, 0.0f, 0.0f);
        p.positions["initial"] = Vector3(3.0f, 0.0f, 0.0f);
        p.positions["wayPoint1"] = Vector3(4.0f, 0.0f, 0.0f);
        p.positions["wayPoint2"] = Vector3(5.0f, 0.0f, 0.0f);
        p.positions["wayPoint3"] = Vector3(6.0f, 0.0f, 0.0f);
        p.positions["sfxPos"] = Vector3(7.0f, 0.0f, 0.0f);
        // Read back by its yaw, which runs the other way round: 0.5.
        p.orientations["target_orientation"] = Matrix3::RotationY(-0.5f);
        // These numbers come back in the traces: horseId as the 2 of "TakeHorse avatar 2",
        // loopCount as the 3 that ends the PlayAnimationTimes call of the grazing script.
        p.ints["horseId"] = 2;
        p.ints["itemId"] = 1;
        p.ints["loopCount"] = 3;
        p.floats["eatTime"] = 2.0f;
        // Each string parameter has its own key as its value, so "PlayAnimation avatar avatarAnim
        // 0 1" names the parameter that the script read.
        for (const char* key :
            { "horseAnim", "avatarAnim", "tackAnim", "avatarAnimStart", "avatarAnimLoop", "avatarAnimEnd",
                "bucketAnimStart", "bucketAnimLoop", "bucketAnimEnd", "horseEatStart", "horseEatLoop", "horseEatEnd" })
            p.strings[key] = key;
    }

    // No T lives at the address. The pointer may be compared and looked up by name, but reading a
    // member, calling a virtual method or using dynamic_cast through it would be undefined
    // behaviour.
    template <class T> static T* Tag(char& tag) { return reinterpret_cast<T*>(&tag); }

    // Frames of ten seconds: every wait of a script ends in the frame it is
    // reached.
    static int RunToEnd(Script& script)
    {
        // The limit of twenty frames keeps a script that never ends from hanging the test. The
        // loop can thus stop on an unfinished script, so callers that care must check IsFinished
        // themselves.
        int frames = 0;
        while (!script.IsFinished() && frames < 20) {
            script.Update(10.0f);
            ++frames;
        }
        return frames;
    }

    Tags tags {};
    // GoogleTest builds a new fixture for each TEST_F, so calls and flags do not carry over
    // between tests. Within one test they do, and the loops below clear them by hand.
    RecordingWorld world;
};

// An entry is the call, the object's name and the remaining arguments; a leading question mark is
// a query that a script waits on. With everything already done, each wait asks just once, which
// keeps the traces finite and exact.
const Trace ToPaddockGate = { "LockAvatar avatar 1", "SetPaddockZoomFlag 1", "OpenYardGate", "?IsYardGateFinished",
    "MoveTo avatar 2,0,0 1.5", "CancelHorsePath horse", "ResetHorsePose horse", "?IsMoving avatar" };
// The three points are wayPoint1 to wayPoint3 in that order, followed by the flag of the call.
const Trace LeadAlongWayPoints = { "LeadHorseAlong horse 4,0,0 5,0,0 6,0,0 1" };
const Trace FromPaddockGate = { "CloseYardGate", "SetPaddockZoomFlag 0", "LockAvatar avatar 0" };
// The three animations start together and are then waited for one after another, each stopped
// right after its own query. The order of the queries does not lengthen the whole: it lasts as
// long as the longest of the three.
const Trace JointAnimation = { "PlayAnimation avatar avatarAnim 0 1", "PlayAnimation horseModel horseAnim 0 1",
    "PlayObjectAnimation tack tackAnim 0 1", "?IsAnimationFinished avatar avatarAnim",
    "StopAnimation avatar avatarAnim", "?IsAnimationFinished horseModel horseAnim",
    "StopAnimation horseModel horseAnim", "?IsObjectAnimationFinished tack tackAnim",
    "StopObjectAnimation tack tackAnim" };
// The avatar's walk and the horse's start before either is waited for, so they overlap. The gate
// comes after the query for the horse's path, and the avatar's arrival is asked for last.
const Trace TakeOut = { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1.5", "RestartCarriedItemLoops avatar 1.5",
    "LeadHorseAlong horse 4,0,0 5,0,0 6,0,0 1", "?IsFollowingPath horse", "CloseStallGate stall",
    "PlaySound gateStallClose", "?IsMoving avatar" };
// The avatar goes back to its walking animation first and is unlocked last, so the lock covers the
// whole script.
const Trace HandBack = { "ResumeAvatarWalking avatar", "LockAvatar avatar 0" };

// One stage of tipping the bucket, with avatar and bucket played together. Tip("Start") expects
// avatarAnimStart and bucketAnimStart, which are both keys and values in Fill. The trough is
// filled between the Start and Loop stages.
Trace Tip(const char* part)
{
    const std::string avatar = std::string("avatarAnim") + part;
    const std::string bucket = std::string("bucketAnim") + part;
    return { "PlayAnimation avatar " + avatar + " 0 1.5", "PlayObjectAnimation bucket " + bucket + " 0 1.5",
        "?IsAnimationFinished avatar " + avatar, "StopAnimation avatar " + avatar,
        "?IsObjectAnimationFinished bucket " + bucket, "StopObjectAnimation bucket " + bucket };
}

// The ten idles that the eating script stops before it plays its own animation. Traces are
// compared as vectors, so the order of this list counts as much as its content.
Trace StopStableIdles()
{
    Trace stops;
    for (const char* idle : { "GenericHorse_ShakeMane", "GenericHorse_Stomp_FL", "GenericHorse_Stomp_FR",
             "GenericHorse_Stomp_RL", "GenericHorse_Stomp_RR", "GenericHorse_SniffGround", "GenericHorse_gnaw_leg",
             "GenericHorse_Scrabble", "GenericHorse_Rearup", "GenericHorse_SnortA" })
        stops.push_back(std::string("StopAnimation horseModel ") + idle);
    return stops;
}

// One run of one script. A null adjust leaves the parameters as Fill set them; a script whose
// course depends on a parameter has a case for each course.
struct TraceCase
{
    const char* script;
    std::function<void(ScriptParameters&)> adjust;
    Trace trace;
    int steps; // the calls above plus the waits of the script's own and its End
};

// Used for the three scripts that also have a case with a named sound. The trace of that other
// case holds one sound call more, and its step count is higher by one.
void NoSound(ScriptParameters& p)
{
    p.strings["sfxName"] = "";
}

// Compares the whole list of calls, so an extra call, a missing one or two swapped ones all fail,
// as does a changed argument.
TEST_F(ScriptTraceTest, EveryScriptCallsItsStepsInOrder)
{
    // Pairs of cases show what a parameter changes. With holdSaddle at 1 instead of 0, SaddleHorse
    // and its sound come in before TakeHorse: two more calls, yet the step count only goes from 20
    // to 21. Angles are in radians, so 1.5708 is a quarter turn and -0.523599 is thirty degrees
    // the other way.
    const TraceCase cases[] = {
        { "ScriptCourtyardTakeHorseFromPaddock", [](ScriptParameters& p) { p.ints["holdSaddle"] = 0; },
            ToPaddockGate + Trace { "SetRotationY avatar 1.5708", "SetHorsePosition horse 4,0,0" } + LeadAlongWayPoints
                + Trace { "AdvanceHorseGait horse", "?IsFollowingPath horse", "TakeHorse avatar 2",
                    "ResumeAvatarWalking avatar" }
                + FromPaddockGate,
            20 },
        { "ScriptCourtyardTakeHorseFromPaddock", [](ScriptParameters& p) { p.ints["holdSaddle"] = 1; },
            ToPaddockGate + Trace { "SetRotationY avatar 1.5708", "SetHorsePosition horse 4,0,0" } + LeadAlongWayPoints
                + Trace { "AdvanceHorseGait horse", "?IsFollowingPath horse", "SaddleHorse avatar 2",
                    "PlaySound saddleThump", "TakeHorse avatar 2", "ResumeAvatarWalking avatar" }
                + FromPaddockGate,
            21 },
        { "ScriptCourtyardPutHorseIntoPaddock", nullptr,
            ToPaddockGate + LeadAlongWayPoints
                + Trace { "AdvanceHorseGait horse", "AdvanceHorseGait horse", "?IsFollowingPath horse",
                    "PutHorseInPaddock 2" }
                + FromPaddockGate,
            19 },
        { "ScriptCourtyardLeadHorseOutStable", nullptr,
            Trace { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1" } + LeadAlongWayPoints
                + Trace { "?IsMoving avatar", "?IsFollowingPath horse", "CloseStableDoor door",
                    "PlaySound gateStallClose" }
                + HandBack,
            9 },
        { "ScriptCourtyardLeadHorseInStable", nullptr,
            Trace { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1" } + LeadAlongWayPoints
                + Trace { "?IsMoving avatar", "?IsFollowingPath horse" } + HandBack,
            8 },
        { "ScriptCourtyardPutHorseBack", nullptr,
            Trace { "LockAvatar avatar 1", "ResetHorsePose horse", "MoveTo avatar 1,0,0 1.5",
                "RestartCarriedItemLoops avatar 1.5", "?IsMoving avatar", "SetOrientation avatar 0.5" }
                + LeadAlongWayPoints
                + Trace { "?IsFollowingPath horse", "CloseStallGate stall", "PlaySound gateStallClose",
                    "?IsFollowingPath horse", "TurnHorse horse 0", "?IsTurning horse", "?IsMoving avatar",
                    "ResumeAvatarWalking avatar", "UpdateCarriedItemAnimations avatar", "LockAvatar avatar 0" },
            16 },
        { "ScriptCourtyardTakeHorseOut", nullptr, TakeOut + Trace { "TakeHorse avatar 2" } + HandBack, 10 },
        { "ScriptCourtyardSaddleAndTakeHorseOut", nullptr,
            TakeOut + Trace { "SaddleHorse avatar 2", "PlaySound saddleThump", "TakeHorse avatar 2" } + HandBack, 11 },
        { "ScriptCourtyardUseFoodAndWater", nullptr,
            Trace { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1.5", "?IsMoving avatar", "SetOrientation avatar 0.5",
                "StopAllAnimations avatar" }
                + Tip("Start") + Trace { "FillTrough stall 1", "PlaySound bucket_pour" } + Tip("Loop") + Tip("End")
                + Trace { "EndBucketTip avatar", "ResumeAvatarWalking avatar", "UpdateCarriedItemAnimations avatar",
                    "LockAvatar avatar 0" },
            25 },
        { "ScriptCourtyardPlayHorseStableEat", nullptr,
            Trace { "TurnHorse horse -0.523599", "?IsTurning horse" } + StopStableIdles()
                + Trace { "PlayInterlude horseModel GenericHorse_IdleLoop horseEatStart 0.2 0 1",
                    "?IsAnimationFinished horseModel horseEatStart", "StopAnimation horseModel horseEatStart",
                    "CrossFade horseModel horseEatStart horseEatLoop 0 1 1",
                    "PlayInterlude horseModel horseEatLoop horseEatEnd 0.2 0 1",
                    "?IsAnimationFinished horseModel horseEatEnd", "StopAnimation horseModel horseEatEnd",
                    "PlayInterlude horseModel horseEatEnd GenericHorse_IdleLoop 0 1 1", "TurnHorse horse 0",
                    "?IsTurning horse" },
            24 },
        { "ScriptCourtyardPlayHorseStableIdle", [](ScriptParameters& p) { p.strings["sfxName"] = "horsePant01"; },
            { "CrossFade horseModel GenericHorse_IdleLoop horseAnim 0.2 0 1", "PlaySoundAt horsePant01 7,0,0",
                "?IsAnimationFinished horseModel horseAnim", "StopAnimation horseModel horseAnim",
                "CrossFade horseModel horseAnim GenericHorse_IdleLoop 0 1 1" },
            7 },
        { "ScriptCourtyardPlayHorseStableIdle", NoSound,
            { "CrossFade horseModel GenericHorse_IdleLoop horseAnim 0.2 0 1",
                "?IsAnimationFinished horseModel horseAnim", "StopAnimation horseModel horseAnim",
                "CrossFade horseModel horseAnim GenericHorse_IdleLoop 0 1 1" },
            6 },
        { "ScriptActivityHorse", [](ScriptParameters& p) { p.strings["sfxName"] = "horseSniff02"; },
            Trace { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1", "?IsMoving avatar", "SetOrientation avatar 0.5",
                "PlaySound horseSniff02", "StopAllAnimations avatar" }
                + JointAnimation + Trace { "MoveTo avatar 3,0,0 1", "?IsMoving avatar" } + HandBack,
            17 },
        { "ScriptActivityHorse", NoSound,
            Trace { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1", "?IsMoving avatar", "SetOrientation avatar 0.5",
                "StopAllAnimations avatar" }
                + JointAnimation + Trace { "MoveTo avatar 3,0,0 1", "?IsMoving avatar" } + HandBack,
            16 },
        { "ScriptActivityMountHorse", nullptr,
            Trace { "LockAvatar avatar 1", "MoveTo avatar 1,0,0 1", "?IsMoving avatar", "SetOrientation avatar 0.5",
                "PlaySound saddleRiderGetOn", "StopAllAnimations avatar" }
                + JointAnimation + Trace { "FinishMount avatar", "LockAvatar avatar 0" },
            15 },
        { "ScriptActivityDismountHorse", nullptr,
            Trace { "LockAvatar avatar 1", "PlaySound saddleRiderGetOff", "StopAllAnimations avatar" } + JointAnimation
                + Trace { "MoveTo avatar 1,0,0 1", "?IsMoving avatar" } + HandBack,
            14 },
        // The paddock hands this one its horse as an object only; a tag
        // cannot stand in for a horse taken as a model, so it walks none.
        { "HorseFollowPath", [](ScriptParameters& p) { p.objects.erase("horse"); },
            { "StopAnimation - GenericHorse_IdleLoop", "FollowPath - path 1", "?IsFollowingPath -",
                "PlayAnimation - GenericHorse_IdleLoop 1 1" },
            7 },
        { "PlayHorseIdle", [](ScriptParameters& p) { p.strings["sfxName"] = "horseIll"; },
            { "StopAnimation horseModel GenericHorse_IdleLoop", "PlayAnimation horseModel horseAnim 0 1",
                "PlaySound horseIll", "?IsAnimationFinished horseModel horseAnim", "StopAnimation horseModel horseAnim",
                "PlayAnimation horseModel GenericHorse_IdleLoop 1 1" },
            8 },
        { "PlayHorseIdle", NoSound,
            { "StopAnimation horseModel GenericHorse_IdleLoop", "PlayAnimation horseModel horseAnim 0 1",
                "?IsAnimationFinished horseModel horseAnim", "StopAnimation horseModel horseAnim",
                "PlayAnimation horseModel GenericHorse_IdleLoop 1 1" },
            7 },
        { "PlayGrazing", nullptr,
            { "StopAnimation horseModel GenericHorse_IdleLoop",
                "PlayAnimation horseModel GenericHorse_grazing_start 0 1",
                "?IsAnimationFinished horseModel GenericHorse_grazing_start",
                "StopAnimation horseModel GenericHorse_grazing_start",
                "PlayAnimationTimes horseModel GenericHorse_grazing_loop 3",
                "?IsAnimationFinished horseModel GenericHorse_grazing_loop",
                "StopAnimation horseModel GenericHorse_grazing_loop",
                "PlayAnimation horseModel GenericHorse_grazing_end 0 1",
                "?IsAnimationFinished horseModel GenericHorse_grazing_end",
                "StopAnimation horseModel GenericHorse_grazing_end",
                "PlayAnimation horseModel GenericHorse_IdleLoop 1 1" },
            11 },
    };
    for (const TraceCase& c : cases) {
        // The cases share one world. Clearing before Make also means that a call made while the
        // script is being set up would count as part of its trace.
        world.calls.clear();
        std::unique_ptr<Script> script = Make(c.script, c.adjust);
        // An assertion here, since the next line dereferences the script. The checks after the run
        // are expectations, so one failing case does not hide the others.
        ASSERT_NE(script, nullptr) << c.script << " is registered";
        RunToEnd(*script);
        // Needed besides the trace: a script stuck in its last wait could have made all the right
        // calls without ending, and RunToEnd would still return.
        EXPECT_TRUE(script->IsFinished()) << c.script;
        EXPECT_EQ(world.calls, c.trace) << c.script;
        // The step count is not the length of the trace, because a step may make more than one
        // call. ScriptCourtyardLeadHorseInStable makes seven calls and ends at 8, while
        // ScriptCourtyardTakeHorseOut makes eleven and ends at 10.
        EXPECT_EQ(script->GetStep(), c.steps) << c.script;
    }
}

TEST_F(ScriptTraceTest, TheScriptsReadTheAvatarSpeedOfTheYard)
{
    // Any speed other than the 1.5 of the table will do: a speed fixed inside the script would
    // pass there and fail here.
    world.avatarSpeed = 2.5f;
    std::unique_ptr<Script> script = Make("ScriptCourtyardTakeHorseOut");
    RunToEnd(*script);
    // Entry 0 is the LockAvatar call, as in TakeOut, so the two calls that take the speed are
    // entries 1 and 2.
    EXPECT_EQ(world.calls[1], "MoveTo avatar 1,0,0 2.5");
    EXPECT_EQ(world.calls[2], "RestartCarriedItemLoops avatar 2.5");
}

// Holds the horse on its path, checks that the gate stays open, then lets the horse arrive and
// expects the gate to close in the very next frame.
TEST_F(ScriptTraceTest, TheStallGateClosesOnlyOnceTheHorseHasStoppedWalking)
{
    for (const char* name :
        { "ScriptCourtyardPutHorseBack", "ScriptCourtyardTakeHorseOut", "ScriptCourtyardSaddleAndTakeHorseOut" }) {
        world.calls.clear();
        // Set anew for each script, since the pass before left it false.
        world.following = true;
        std::unique_ptr<Script> script = Make(name);
        for (int frame = 0; frame < 5; ++frame)
            script->Update(1.0f);
        // Counts afresh at each call, so the same check serves before and after the horse has
        // stopped.
        const auto closed
            = [this] { return std::count(world.calls.begin(), world.calls.end(), "CloseStallGate stall") != 0; };
        EXPECT_FALSE(closed()) << name;
        // An open gate alone would also fit a script stuck at an earlier step. The last call being
        // this query shows that it got as far as the gate.
        EXPECT_EQ(world.calls.back(), "?IsFollowingPath horse") << name << " waits at the gate";
        world.following = false;
        script->Update(1.0f);
        EXPECT_TRUE(closed()) << name;
    }
}

// The wait is random, so each script is timed with twelve seeds. Time is counted until the first
// call reaches the world, whichever call that is.
TEST_F(ScriptTraceTest, APaddockHorseWaitsThreeToFiveSecondsBeforeItsScriptActs)
{
    for (const char* name : { "HorseFollowPath", "PlayHorseIdle", "PlayGrazing" }) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            // Seeded before Make, so the draw is repeatable whether the script makes it when
            // created or when first updated.
            SetSeed(seed);
            world.calls.clear();
            std::unique_ptr<Script> script = Make(name, [](ScriptParameters& p) { p.objects.erase("horse"); });
            float time = 0.0f;
            // A script that never acts leaves the loop at ten seconds and then fails the upper
            // bound. A quarter is exact in binary, so the sum gathers no rounding error.
            while (world.calls.empty() && time < 10.0f) {
                script->Update(0.25f);
                time += 0.25f;
            }
            EXPECT_GT(time, 3.0f) << name << " seed " << seed;
            // The bound is five seconds plus one frame, because a wait that runs out within a
            // frame is noticed only at a whole step of 0.25.
            EXPECT_LE(time, 5.25f) << name << " seed " << seed;
        }
    }
}

TEST_F(ScriptTraceTest, ThePathWalkEndsWhenTheHorsePausesOnItsWay)
{
    // The recorded horse stays on its path for the whole test, so the pause alone can end the
    // walk.
    world.following = true;
    std::unique_ptr<Script> script = Make("HorseFollowPath", [](ScriptParameters& p) { p.objects.erase("horse"); });
    // Thirty seconds are well past the opening wait of at most about five, so the script has
    // reached the walk itself.
    for (int frame = 0; frame < 3; ++frame)
        script->Update(10.0f);
    EXPECT_FALSE(script->IsFinished()) << "the horse still walks its stretch";
    world.paused = true;
    script->Update(0.1f);
    EXPECT_TRUE(script->IsFinished());
    // The dash stands for the horse that was erased from the parameters. Going back to the idle
    // loop is the script's last call.
    EXPECT_EQ(world.calls.back(), "PlayAnimation - GenericHorse_IdleLoop 1 1");
}

} // namespace
