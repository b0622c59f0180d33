// Timed actions alone, chained and grouped, as their events report them.
#include "Library/World/Actions/Action.h"
#include "Library/World/Actions/ActionChain.h"
#include "Library/World/Actions/ActionGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every event of the actions it watches into one journal:
// "name started", "name 0.25", "name finished".
class Journal
{
public:
    // Chains and groups arrive here and have only their start and finish recorded; a plain Action
    // picks the overload below, which adds progress.
    void Watch(ActionBase& action)
    {
        action.GetStartedEvent().Add(Delegate<void, ActionBase*>(this, &Journal::OnStarted));
        action.GetFinishedEvent().Add(Delegate<void, ActionBase*>(this, &Journal::OnFinished));
    }
    void Watch(Action& action)
    {
        // Without the cast this call would choose its own overload again and never return.
        Watch(static_cast<ActionBase&>(action));
        action.GetProgressEvent().Add(Delegate<void, ActionBase*, float>(this, &Journal::OnProgress));
    }

    // Hands over the lines and leaves the journal empty, so each check sees just the events since
    // the previous call.
    std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }

private:
    void OnStarted(ActionBase* action) { lines.push_back(std::string(action->GetName().CStr()) + " started"); }
    void OnFinished(ActionBase* action) { lines.push_back(std::string(action->GetName().CStr()) + " finished"); }
    void OnProgress(ActionBase* action, float progress)
    {
        // std::to_string writes six decimals, so 0.25 comes as "0.250000" and is cut, not rounded,
        // to "0.25".
        lines.push_back(std::string(action->GetName().CStr()) + " " + std::to_string(progress).substr(0, 4));
    }

    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST(Action, ReportsEachStepsProgressAndFinishesOnceAfterTheLast)
{
    Action fade("fade", 2.0f, 7);
    Journal journal;
    journal.Watch(fade);
    // Each step is 0.5 / 2.0 = 0.25 of the duration. These values are exact in binary, so the
    // fourth step lands on the end precisely.
    for (int step = 0; step < 4; ++step)
        fade.Update(0.5f);
    EXPECT_EQ(journal.TakeLines(),
        Lines({ "fade started", "fade 0.25", "fade 0.50", "fade 0.75", "fade 1.00", "fade finished" }));
    EXPECT_TRUE(fade.IsFinished());
    EXPECT_EQ(fade.GetTag(), 7);
    // A finished action ignores further time and a further Finish until it is reset.
    fade.Update(0.5f);
    fade.Finish();
    EXPECT_TRUE(journal.TakeLines().empty());
}

TEST(Action, AStepPastTheEndReportsOneAndAResetStartsItAnew)
{
    Action slide("slide", 2.0f, 0);
    Journal journal;
    journal.Watch(slide);
    // Three seconds on a two-second action would be 1.5, but progress is held at 1.
    slide.Update(3.0f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "slide started", "slide 1.00", "slide finished" }));
    // Reset itself raises no event: the next lines begin with the new start, and 1.0 / 2.0 gives
    // 0.50.
    slide.Reset();
    EXPECT_FALSE(slide.IsRunning());
    slide.Update(1.0f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "slide started", "slide 0.50" }));
    EXPECT_TRUE(slide.IsRunning());
    // Ended early: the final value still comes, then finished, once.
    slide.Finish();
    slide.Finish();
    EXPECT_EQ(journal.TakeLines(), Lines({ "slide 1.00", "slide finished" }));
}

TEST(Action, NothingLastsNoTime)
{
    Action instant("instant", 0.0f, 0);
    Journal journal;
    journal.Watch(instant);
    // Dividing the elapsed time by the duration would be 0 / 0 here, so an action without length
    // has to report 1 by a path of its own.
    instant.Update(0.0f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "instant started", "instant 1.00", "instant finished" }));
}

// Two actions of a second each in a chain, every event in the journal.
class TwoInAChain : public ::testing::Test
{
protected:
    TwoInAChain()
    {
        // The order of adding is the order of playing.
        chain.AddAction(&first);
        chain.AddAction(&second);
        journal.Watch(first);
        journal.Watch(second);
        journal.Watch(chain);
    }

    // Members are destroyed in reverse order, so the chain, which was given pointers to both
    // actions, goes before them.
    Action first { "first", 1.0f, 0 };
    Action second { "second", 1.0f, 0 };
    ActionChain chain { "chain" };
    Journal journal;
};

TEST_F(TwoInAChain, ChildrenRunInTurnAndALateStarterGetsTheWholeStep)
{
    EXPECT_FLOAT_EQ(chain.GetDuration(), 2.0f);
    chain.Update(0.75f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "chain started", "first started", "first 0.75" }));
    // The first action needs only 0.25 of this step, yet the second receives the full 0.75 and not
    // the remaining 0.5. A chain can therefore end earlier than its duration suggests when steps
    // are large.
    chain.Update(0.75f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "first 1.00", "first finished", "second started", "second 0.75" }));
    // The chain finishes in the same update as its last child, not one update later.
    chain.Update(0.75f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "second 1.00", "second finished", "chain finished" }));
    EXPECT_TRUE(chain.IsFinished());
}

TEST_F(TwoInAChain, FinishingEarlyFinishesTheChildrenAndResetRestartsThem)
{
    chain.Update(0.5f);
    journal.TakeLines();
    // The second action had not begun, so it reports its final value and its finish without a
    // "started" line.
    chain.Finish();
    EXPECT_EQ(journal.TakeLines(),
        Lines({ "first 1.00", "first finished", "second 1.00", "second finished", "chain finished" }));
    chain.Reset();
    EXPECT_FALSE(first.IsFinished());
    EXPECT_FALSE(second.IsFinished());
    chain.Update(0.5f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "chain started", "first started", "first 0.50" }));
}

TEST_F(TwoInAChain, ChildrenMayBeRemovedByAnEventWhileTheChainRuns)
{
    chain.RemoveAction(&chain); // not listed: nothing
    EXPECT_EQ(chain.GetActionCount(), 2);
    struct Remover
    {
        ActionChain* chain;
        ActionBase* child;
        // Runs inside chain.Update, while the chain is going through its children, so removal must
        // not disturb that pass.
        void OnFinished(ActionBase*) { chain->RemoveAction(child); }
    } remover { &chain, &second };
    first.GetFinishedEvent().Add(Delegate<void, ActionBase*>(&remover, &Remover::OnFinished));
    // The first action reaches 0.75 here and ends in the next update, whose event takes the second
    // one out.
    chain.Update(0.75f);
    chain.Update(0.75f);
    // That step ran over the list as it was; the next sees the chain shorter.
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(chain.GetActionCount(), 1);
    // Only the finished first action is left in the list, so the chain ends. The removed one is
    // neither advanced nor finished and stays where it was.
    chain.Update(0.1f);
    EXPECT_TRUE(chain.IsFinished());
    EXPECT_TRUE(second.IsRunning());
}

TEST(ActionGroup, ChildrenRunSideBySideUntilTheLongestEnds)
{
    Action shortOne("short", 1.0f, 0);
    Action longOne("long", 3.0f, 0);
    ActionGroup group("group");
    group.AddAction(&shortOne);
    group.AddAction(&longOne);
    Journal journal;
    journal.Watch(shortOne);
    journal.Watch(group);
    // A group lasts as long as its longest child, 3 seconds, and not the sum of 4.
    EXPECT_FLOAT_EQ(group.GetDuration(), 3.0f);
    group.Update(1.0f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "group started", "short started", "short 1.00", "short finished" }));
    // The long action advances here too, but it is not watched, so the journal stays empty.
    group.Update(1.0f);
    EXPECT_TRUE(journal.TakeLines().empty());
    EXPECT_FALSE(group.IsFinished());
    group.Update(1.0f);
    EXPECT_EQ(journal.TakeLines(), Lines({ "group finished" }));
    EXPECT_TRUE(longOne.IsFinished());
}

TEST(ActionCollection, EmptyChainsAndGroupsFinishInTheirFirstUpdate)
{
    ActionChain chain("chain");
    ActionGroup group("group");
    // The casts give both pointers one type, without which the braced list could not be deduced.
    // An update of no time is enough, as there is no child to wait for.
    for (ActionBase* action : { static_cast<ActionBase*>(&chain), static_cast<ActionBase*>(&group) }) {
        action->Update(0.0f);
        EXPECT_TRUE(action->IsFinished()) << action->GetName().CStr();
    }
}

} // namespace
