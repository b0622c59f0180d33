/*
 * Pins down the order in which a FiniteStateMachine calls its owner and which state is current
 * afterwards. Recorder owns the machine and registers its own methods as callbacks, of which
 * Update, Enter and Exit append a line to a log. A test drives the machine and compares those
 * lines through Taken, which also empties the log, so a call to it before the step under test
 * drops the lines of the preparation. What Next answers is scripted by leaving and goingTo, which
 * must be set before the update that is to change the state.
 */
#include "Game/Characters/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner that writes down every callback the machine runs.
class Recorder
{
public:
    using Machine = FiniteStateMachine<Recorder>;

    void Update(int state, float) { Log("update " + std::to_string(state)); }
    // Answering with the state's own id means staying; only the state named by leaving asks for
    // another.
    int Next(int state) { return state == leaving ? goingTo : state; }
    void Enter(int state, int previous) { Log("enter " + Name(state) + " from " + Name(previous)); }
    void Exit(int state, int next) { Log("exit " + Name(state) + " to " + Name(next)); }
    // Stops the machine from inside its own update and logs nothing, so whatever appears in the
    // log comes from the stop.
    void StopOnUpdate(int, float) { machine.Stop(); }

    void AddFull(int id)
    {
        machine.AddState(id, this, &Recorder::Update, &Recorder::Next, &Recorder::Enter, &Recorder::Exit);
    }

    std::vector<std::string> Taken()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    Machine machine;
    int leaving = -1;
    int goingTo = -1;

private:
    static std::string Name(int state) { return state == Machine::NoState ? "none" : std::to_string(state); }
    void Log(const std::string& line) { log.push_back(line); }

    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

class FiniteStateMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.AddFull(1);
        owner.AddFull(2);
        owner.AddFull(5);
    }

    Recorder owner;
    // Declared after owner, since members are initialised in this order and the reference binds to
    // the owner's machine.
    Recorder::Machine& machine = owner.machine;
};

TEST_F(FiniteStateMachineTest, ChangingStateRunsExitThenEnter)
{
    EXPECT_EQ(machine.GetCurrentState(), Recorder::Machine::NoState);
    EXPECT_TRUE(machine.ChangeState(2));
    EXPECT_TRUE(machine.ChangeState(2)); // no short cut for the same state
    EXPECT_TRUE(machine.ChangeState(5));
    EXPECT_EQ(machine.GetCurrentState(), 5);
    EXPECT_EQ(owner.Taken(),
        (Lines { "enter 2 from none", "exit 2 to 2", "enter 2 from 2", "exit 2 to 5", "enter 5 from 2" }));
}

// The exit runs before the target turns out to be missing, and it is told the unknown id 9. No
// state is entered after that, so the next update has nothing to call.
TEST_F(FiniteStateMachineTest, ChangingToAnUnknownIdLeavesNoState)
{
    machine.ChangeState(1);
    owner.Taken();
    EXPECT_FALSE(machine.ChangeState(9));
    EXPECT_EQ(owner.Taken(), (Lines { "exit 1 to 9" }));
    EXPECT_EQ(machine.GetCurrentState(), Recorder::Machine::NoState);
    machine.Update(0.1f);
    EXPECT_TRUE(owner.Taken().empty());
}

// The machine updates the state first and asks for the next one afterwards, all in one frame. The
// new state is entered in that frame but gets its first update in the following one.
TEST_F(FiniteStateMachineTest, ANextStateThatDiffersLeavesAfterOneUpdate)
{
    owner.leaving = 1;
    owner.goingTo = 5;
    machine.ChangeState(1);
    owner.Taken();
    machine.Update(0.1f);
    EXPECT_EQ(owner.Taken(), (Lines { "update 1", "exit 1 to 5", "enter 5 from 1" }));
    machine.Update(0.1f);
    EXPECT_EQ(owner.Taken(), (Lines { "update 5" }));
}

TEST_F(FiniteStateMachineTest, AnUpdateThatStopsTheMachineEndsTheFrame)
{
    machine.AddState(3, &owner, &Recorder::StopOnUpdate, &Recorder::Next, nullptr, &Recorder::Exit);
    // Next would send state 3 on to 1. The missing "enter 1" line shows that the machine does not
    // act on it once the update has stopped it.
    owner.leaving = 3;
    owner.goingTo = 1;
    machine.ChangeState(3);
    machine.Update(0.1f);
    EXPECT_EQ(owner.Taken(), (Lines { "exit 3 to none" }));
    EXPECT_EQ(machine.GetCurrentState(), Recorder::Machine::NoState);
}

TEST_F(FiniteStateMachineTest, StopRunsTheExitOnce)
{
    machine.ChangeState(2);
    owner.Taken();
    machine.Stop();
    machine.Stop();
    EXPECT_EQ(owner.Taken(), (Lines { "exit 2 to none" }));
    EXPECT_EQ(machine.GetCurrentState(), Recorder::Machine::NoState);
}

// An owner that relies on its exit callback must call Stop before deleting the machine. State 1
// has an exit callback alone, so a line in the log could come from nothing else.
TEST_F(FiniteStateMachineTest, TheDestructorRunsNoExit)
{
    Recorder other;
    {
        auto* dying = new Recorder::Machine();
        dying->AddState(1, &other, nullptr, nullptr, nullptr, &Recorder::Exit);
        dying->ChangeState(1);
        delete dying;
    }
    EXPECT_TRUE(other.Taken().empty());
}

// Removing the current state acts like a change to the lowest id left: with 1 already gone, 2
// gives way to 5. With 5 removed as well there is no state left, and the exit is told so.
TEST_F(FiniteStateMachineTest, RemovingTheCurrentStateMovesToTheLowestLeft)
{
    machine.ChangeState(2);
    owner.Taken();
    machine.RemoveState(1); // not current: silent
    EXPECT_TRUE(owner.Taken().empty());
    machine.RemoveState(2);
    EXPECT_EQ(owner.Taken(), (Lines { "exit 2 to 5", "enter 5 from 2" }));
    machine.RemoveState(5);
    EXPECT_EQ(owner.Taken(), (Lines { "exit 5 to none" }));
    EXPECT_EQ(machine.GetCurrentState(), Recorder::Machine::NoState);
    machine.RemoveState(7); // absent: nothing
}

// The old record is removed first, which moves the machine to the lowest other state, here 1, and
// the new record is then stored without becoming current. A caller who wants to stay in the state
// must change to it again.
TEST_F(FiniteStateMachineTest, AddingUnderTheCurrentIdReplacesItWithoutEnteringIt)
{
    machine.ChangeState(2);
    owner.Taken();
    owner.AddFull(2);
    EXPECT_EQ(owner.Taken(), (Lines { "exit 2 to 1", "enter 1 from 2" }));
    EXPECT_EQ(machine.GetCurrentState(), 1);
    EXPECT_TRUE(machine.ChangeState(2)) << "the new record is there";
}

TEST_F(FiniteStateMachineTest, RestartGoesToTheLowestState)
{
    machine.ChangeState(5);
    owner.Taken();
    EXPECT_TRUE(machine.Restart());
    EXPECT_EQ(owner.Taken(), (Lines { "exit 5 to 1", "enter 1 from 5" }));
    Recorder empty;
    EXPECT_FALSE(empty.machine.Restart());
    EXPECT_EQ(empty.machine.GetCurrentState(), Recorder::Machine::NoState);
}

// A state may lack its owner or its functions and still become current. Without a function for the
// next state it counts as staying.
TEST_F(FiniteStateMachineTest, CallbacksNeedBothTheirFunctionAndAnOwner)
{
    machine.AddState(3, nullptr, &Recorder::Update, &Recorder::Next, &Recorder::Enter, &Recorder::Exit);
    machine.AddState(4, &owner, nullptr, nullptr, nullptr, nullptr); // does nothing, never leaves
    machine.ChangeState(3);
    machine.Update(0.1f);
    machine.ChangeState(4);
    machine.Update(0.1f);
    EXPECT_TRUE(owner.Taken().empty());
    EXPECT_EQ(machine.GetCurrentState(), 4);
}

} // namespace
