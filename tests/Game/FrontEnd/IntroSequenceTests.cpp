/*
 * Checks the walk through the intro's action list: it starts on the first action, skips objects of
 * other kinds, and at the end either finishes or starts over. An IntroSequence takes its list from
 * the cast named "IntroAnimation", so the cast is created and filled before the walk is
 * constructed. Next reports whether there is an action to go on with, and StartFrame clears the
 * note that the list has started over.
 */
#include "Game/FrontEnd/IntroAction.h"
#include "Game/FrontEnd/IntroSequence.h"
#include "tests/Game/Data/SettingsText.h"

#include "Library/Core/Objects/CastManager.h"

#include <gtest/gtest.h>

namespace {

// A plain object that is not an IntroAction, for the walk to pass over.
class Marker : public Object
{
};

// A cast "IntroAnimation" holding, in order, a non-action and actions with
// the given delays and commands.
class IntroSequenceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        cast = CastManager::Instance()->CreateCast("IntroAnimation", "", CastManager::CurrentState);
    }
    void TearDown() override { CastManager::Instance()->RemoveCasts(CastManager::CurrentState); }

    IntroAction* AddAction(float delay, int command)
    {
        // Delay and command go in as settings text; the parameter is left out and keeps its
        // default. The cast is given the new action with true because nothing here deletes it,
        // while the marker is a fixture member and is added with false.
        auto* action = new IntroAction;
        const std::string text = "class type: \"class IntroAction\"\n[IntroAction] \"a\"\n{\n    \"Delay\" "
            + std::to_string(delay) + "\n    \"Command\" " + std::to_string(command) + "\n}\n";
        EXPECT_TRUE(ReadSettings(text, *action));
        cast->Add(action, "action", true);
        return action;
    }

    Cast* cast = nullptr;
    Marker marker;
};

} // namespace

TEST_F(IntroSequenceTest, StartsOnTheFirstActionAndPassesOverOtherObjects)
{
    // The marker stands at 0 and 2, the actions at 1 and 3. The count and the index cover all
    // objects, not just actions.
    cast->Add(&marker, "camera", false);
    IntroAction* first = AddAction(2.0f, IntroAction::ShowImage);
    cast->Add(&marker, "again", false);
    IntroAction* second = AddAction(0.0f, IntroAction::PlaySound);
    IntroSequence walk;
    EXPECT_EQ(walk.GetCount(), 4);
    EXPECT_EQ(walk.GetCurrent(), first);
    EXPECT_EQ(walk.GetIndex(), 1);
    EXPECT_FLOAT_EQ(walk.GetDelay(), 2.0f);
    EXPECT_EQ(walk.GetCommand(), IntroAction::ShowImage);
    EXPECT_STREQ(walk.GetParameter().CStr(), "Introcam01 1.0");
    EXPECT_TRUE(walk.Next(false));
    EXPECT_EQ(walk.GetCurrent(), second);
    EXPECT_EQ(walk.GetIndex(), 3);
}

TEST_F(IntroSequenceTest, AtTheEndItFinishesOrStartsOverOncePerFrame)
{
    IntroAction* first = AddAction(0.0f, IntroAction::None);
    AddAction(0.0f, IntroAction::None);
    {
        IntroSequence walk;
        walk.Next(false);
        EXPECT_FALSE(walk.Next(false));
        EXPECT_TRUE(walk.IsFinished());
        EXPECT_EQ(walk.GetCurrent(), nullptr);
    }
    IntroSequence looping;
    // The first Next moves to the second action without wrapping; the second Next wraps to the
    // first and sets the flag, which holds until StartFrame.
    looping.StartFrame();
    looping.Next(true);
    EXPECT_FALSE(looping.HasStartedOverThisFrame());
    EXPECT_TRUE(looping.Next(true));
    EXPECT_EQ(looping.GetCurrent(), first);
    EXPECT_FALSE(looping.IsFinished());
    // All delays are zero: the state stops here until the next frame.
    EXPECT_TRUE(looping.HasStartedOverThisFrame());
    looping.StartFrame();
    EXPECT_FALSE(looping.HasStartedOverThisFrame());
}

TEST_F(IntroSequenceTest, ACastWithoutActionsIsFinishedEvenWhenLooping)
{
    cast->Add(&marker, "camera", false);
    IntroSequence walk;
    EXPECT_EQ(walk.GetCurrent(), nullptr);
    // The index has run past the cast's single object. Looping cannot help here: with no action to
    // find, starting over would search without end.
    EXPECT_EQ(walk.GetIndex(), 1);
    EXPECT_TRUE(walk.IsFinished());
    EXPECT_FALSE(walk.Next(true));
    EXPECT_TRUE(walk.IsFinished());
}

TEST(IntroAction, ANewActionWaitsTenSecondsOnTheFirstCamera)
{
    IntroAction action;
    EXPECT_FLOAT_EQ(action.GetDelay(), 10.0f);
    EXPECT_EQ(action.GetCommand(), IntroAction::ChangeCamera);
    EXPECT_STREQ(action.GetParameter().CStr(), "Introcam01 1.0");
    RecordingSerializer recorder;
    action.Serialize(recorder, "a");
    EXPECT_EQ(recorder.calls[0], "group IntroAction a");
    // The list of choices is recorded directly before the Command field it belongs to.
    EXPECT_EQ(recorder.calls[3], "int Command");
    EXPECT_EQ(recorder.calls[2],
        "option combobox [Change camera][Stop camera][Show image][Hide image][Play sound][Show overlay][Play "
        "stream][Stop stream][None]");
}
