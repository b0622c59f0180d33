// The step engine: passes per frame, waits, drawn values, nested scripts,
// restarts and the names the factory does not know.
#include "tests/Game/Places/Scripts/RecordingWorld.h"

#include "Game/Places/Scripts/Script.h"
#include "Library/Core/Math/MathHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A script whose body the test writes.
class BodyScript : public Script
{
public:
    // The function is stored and run again on each pass, so locals it captures by reference must
    // live until the last Update.
    explicit BodyScript(std::function<void(BodyScript&)> written)
        : body(std::move(written))
    {
    }

    using Script::CompleteStep;
    using Script::End;
    using Script::GetStepValue;
    using Script::HasStepValue;
    using Script::IsCurrentStep;
    using Script::PlaySound;
    using Script::RandomFloatValue;
    using Script::RandomIntValue;
    using Script::Restart;
    using Script::RunScript;
    using Script::SetStepValue;
    using Script::StartScript;
    using Script::Wait;

protected:
    void Body() override { body(*this); }

private:
    std::function<void(BodyScript&)> body;
};

// Nested scripts for the tests: one that waits half a second, one that plays
// the sound its parameters name.
class HalfSecondScript : public Script
{
protected:
    void Body() override
    {
        // The sound and the end come after the wait, so "nestedDone" in the record marks the
        // moment the half second was exceeded.
        Wait(0.5f);
        PlaySound("nestedDone");
        End();
    }
};

class ParameterSoundScript : public Script
{
protected:
    void Body() override
    {
        // Reads the parameters it was started with; the line recorded shows which value arrived.
        PlaySound(GetParameters().strings["sfxName"].CStr());
        End();
    }
};

// The registrars are built before the tests run and bind each class to the name by which RunScript
// and StartScript find it.
const ScriptFactory::Registrar<HalfSecondScript> registerHalfSecond("TestHalfSecondScript");
const ScriptFactory::Registrar<ParameterSoundScript> registerParameterSound("TestParameterSoundScript");

class ScriptTest : public ::testing::Test
{
protected:
    std::unique_ptr<BodyScript> Make(std::function<void(BodyScript&)> body)
    {
        auto script = std::make_unique<BodyScript>(std::move(body));
        // The world is set before the first Update because the primitives act on it; as a member
        // of the fixture it outlives the scripts a test makes.
        script->SetWorld(&world);
        return script;
    }

    RecordingWorld world;
};

// The default body takes a single step to finish, and a further Update must leave the step count
// alone.
TEST_F(ScriptTest, APlainScriptFinishesInItsFirstUpdate)
{
    Script plain;
    plain.SetWorld(&world);
    plain.Update(0.0f);
    EXPECT_TRUE(plain.IsFinished());
    EXPECT_EQ(plain.GetStep(), 1);
    plain.Update(0.0f);
    EXPECT_EQ(plain.GetStep(), 1) << "a finished script does nothing";
}

// Each pass completes one step, so the 149 sounds cannot fit into one frame. With a limit of 101
// the first frame plays 101 of them, and the second plays the other 48 and ends the script.
TEST_F(ScriptTest, AFrameRunsAtMostOneHundredAndOnePasses)
{
    auto script = Make([](BodyScript& s) {
        // One source line gives 149 separate steps: steps are counted by the order of the calls in
        // a pass, not by where they are written.
        for (int i = 0; i < 149; ++i)
            s.PlaySound("tick");
        s.End();
    });
    script->Update(0.0f);
    EXPECT_EQ(script->GetStep(), Script::MaxPasses);
    EXPECT_EQ(world.calls.size(), size_t(Script::MaxPasses));
    EXPECT_FALSE(script->IsFinished());
    script->Update(0.0f);
    EXPECT_TRUE(script->IsFinished());
    EXPECT_EQ(world.calls.size(), size_t(149));
}

TEST_F(ScriptTest, AWaitEndsOnlyOnceItsTimeIsExceeded)
{
    struct Case
    {
        float seconds;
        float frame;
        int framesToFinish;
    };
    // Four quarter-second frames sum to exactly one second, which is not
    // enough.
    const Case cases[] = { { 1.0f, 0.25f, 5 }, { 1.0f, 0.3f, 4 }, { 0.0f, 0.1f, 1 } };
    for (const Case& c : cases) {
        auto script = Make([&c](BodyScript& s) {
            s.Wait(c.seconds);
            s.End();
        });
        int frames = 0;
        // The cap turns a wait that does not end into a failed count instead of a hang.
        while (!script->IsFinished() && frames < 100) {
            script->Update(c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToFinish) << c.seconds << " s at frames of " << c.frame;
    }
}

// The sound uses up the first pass, and the wait is reached in a later pass of the same frame. It
// is still credited with the full 1.0 s, which exceeds 0.9.
TEST_F(ScriptTest, AWaitReachedMidFrameCountsThatWholeFrame)
{
    auto script = Make([](BodyScript& s) {
        s.PlaySound("start");
        s.Wait(0.9f);
        s.End();
    });
    script->Update(1.0f);
    EXPECT_TRUE(script->IsFinished());
}

TEST_F(ScriptTest, ADrawnValueIsDrawnOnceAndFeedsTheWait)
{
    // Works out the expected number from the same seed with the range formula, 3 plus a fraction
    // of 2, and notes the draw after it. Seeding again then gives the script the same sequence.
    SetSeed(7);
    const float expected = 3.0f + float(RandomRaw()) / float(RandomMax) * 2.0f;
    const int secondDraw = RandomRaw();
    SetSeed(7);
    float seen = 0.0f;
    auto script = Make([&seen](BodyScript& s) {
        seen = s.RandomFloatValue(3.0f, 5.0f);
        s.Wait(seen);
        s.End();
    });
    float time = 0.0f;
    while (!script->IsFinished() && time < 10.0f) {
        script->Update(0.1f);
        time += 0.1f;
        if (!script->IsFinished()) {
            EXPECT_FLOAT_EQ(seen, expected) << "every later pass returns the stored number";
        }
    }
    // The wait ends on the first frame past the drawn time, so the sum may run over by up to one
    // frame of 0.1.
    EXPECT_NEAR(time, expected, 0.11f);
    EXPECT_EQ(RandomRaw(), secondDraw) << "the script drew exactly one number";
}

// The minimum can be drawn and the maximum cannot. Where the maximum is not above the minimum, as
// in 7 to 3, the result is the minimum.
TEST_F(ScriptTest, ARandomIntegerStaysWithinItsBoundsAndAnEmptyRangeGivesItsMinimum)
{
    struct Case
    {
        int min;
        int max;
    };
    const Case cases[] = { { 5, 5 }, { 7, 3 }, { -2, -2 }, { 0, 4 }, { 10, 11 } };
    for (const Case& c : cases) {
        SetSeed(3);
        // -100 lies outside all the ranges below and marks that no value has been seen yet.
        int first = -100;
        int last = -100;
        auto script = Make([&](BodyScript& s) {
            last = s.RandomIntValue(c.min, c.max);
            if (first == -100)
                first = last;
            // Two frames of 0.2 stay below this half second, so the script is still waiting and
            // the draw is called again on later passes.
            s.Wait(0.5f);
            s.End();
        });
        script->Update(0.2f);
        script->Update(0.2f);
        if (c.max <= c.min) {
            EXPECT_EQ(first, c.min) << c.min << ".." << c.max;
        } else {
            EXPECT_TRUE(first >= c.min && first < c.max) << first << " from " << c.min << ".." << c.max;
        }
        EXPECT_EQ(last, first) << "later passes return the stored value";
    }
}

TEST_F(ScriptTest, ABlockingScriptHoldsItsParentUntilTheNextFrame)
{
    auto script = Make([](BodyScript& s) {
        // The block is the body's own step: it is entered only while that step is current, so the
        // nested script is not started again on later passes.
        if (s.IsCurrentStep()) {
            s.RunScript("TestHalfSecondScript");
            s.CompleteStep();
        }
        s.PlaySound("parentGoesOn");
        s.End();
    });
    script->Update(0.4f);
    EXPECT_TRUE(world.calls.empty()) << "the nested script waits; so does its parent";
    // The nested wait has now had 0.8 s of its 0.5.
    script->Update(0.4f);
    EXPECT_EQ(world.calls, std::vector<std::string> { "PlaySound nestedDone" })
        << "the nested script finished in a pass that left the parent's step where it was";
    // Step 0 was the block that ran the nested script; step 1, the parent's own sound, is still to
    // come.
    EXPECT_EQ(script->GetStep(), 1);
    script->Update(0.4f);
    EXPECT_EQ(world.calls, (std::vector<std::string> { "PlaySound nestedDone", "PlaySound parentGoesOn" }));
    EXPECT_TRUE(script->IsFinished());
}

TEST_F(ScriptTest, AParallelScriptRunsInTheSamePassWithItsParentsParameters)
{
    auto script = Make([](BodyScript& s) {
        s.StartScript("TestParameterSoundScript");
        // Keeps the parent busy, so the nested sound must have been played alongside it and not
        // after it.
        s.Wait(5.0f);
        s.End();
    });
    // Set on the parent alone; the nested script finds the name because it is started with the
    // parent's parameters.
    script->GetParameters().strings["sfxName"] = "neigh";
    script->Update(0.1f);
    EXPECT_EQ(world.calls, std::vector<std::string> { "PlaySound neigh" });
    EXPECT_FALSE(script->IsFinished());
}

TEST_F(ScriptTest, AnUnknownNameStartsNothingAndCompletesItsStep)
{
    auto script = Make([](BodyScript& s) {
        // Unlike the blocking test, this block does not call CompleteStep: the failed start has to
        // complete the step, or the script would stay here.
        if (s.IsCurrentStep())
            s.RunScript("NoSuchScript");
        s.StartScript("NoSuchScriptEither");
        s.PlaySound("after");
        s.End();
    });
    script->Update(0.1f);
    EXPECT_TRUE(script->IsFinished());
    EXPECT_EQ(world.calls, std::vector<std::string> { "PlaySound after" });
}

TEST_F(ScriptTest, RestartBeginsAgainInTheSameFrameWithFreshValuesAndWaits)
{
    int starts = 0;
    auto script = Make([&starts](BodyScript& s) {
        if (s.IsCurrentStep()) {
            ++starts;
            s.CompleteStep();
        }
        // The drawn time lies between 1.2 and 1.8, so one frame of 1 s is too short and two are
        // enough whatever the number is.
        s.Wait(s.RandomFloatValue(1.2f, 1.8f));
        s.Restart();
        s.End();
    });
    // Reads ahead to the third number of this seed. If each of the two runs draws once, that is
    // the number the generator gives next at the end.
    SetSeed(11);
    RandomRaw();
    RandomRaw();
    const int thirdDraw = RandomRaw();
    SetSeed(11);
    script->Update(1.0f);
    EXPECT_EQ(starts, 1);
    script->Update(1.0f);
    EXPECT_EQ(starts, 2) << "the wait ended and the body began again in the same frame";
    // The steps are the counted start, the draw and the wait, numbered from 0, so 2 is the wait of
    // the second run.
    EXPECT_EQ(script->GetStep(), 2) << "the new wait starts from nothing: one second is not enough";
    EXPECT_EQ(RandomRaw(), thirdDraw) << "the second run drew a number of its own";
}

TEST_F(ScriptTest, StepValuesBelongToThePrimitiveCalledLast)
{
    auto script = Make([](BodyScript& s) {
        // An action of the body's own that takes three frames.
        if (s.IsCurrentStep()) {
            // The slot is empty on the first pass, so the count starts at 1; later passes find the
            // stored number and raise it to 2 and 3.
            const bool first = !s.HasStepValue(0);
            s.SetStepValue(0, first ? 1.0f : s.GetStepValue(0) + 1.0f);
            if (s.GetStepValue(0) >= 3.0f)
                s.CompleteStep();
        }
        s.End();
    });
    script->Update(0.0f);
    script->Update(0.0f);
    EXPECT_FALSE(script->IsFinished());
    // The third frame completes the action and reaches End in the same Update.
    script->Update(0.0f);
    EXPECT_TRUE(script->IsFinished());
}

} // namespace
