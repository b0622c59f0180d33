/*
 * Checks when the program calls the game's hooks and in what order. The hooks write to the same
 * journal as the recording states, so one list shows how both interleave from Init to Exit.
 */
#include "Support/StateFixture.h"

#include "Library/Application/MainCallbacks.h"

namespace {

class RecordingCallbacks : public ::MainCallbacks
{
public:
    // What OnSetGame returns; false makes the program refuse the requested state.
    bool answer = true;

    void OnInitCore() override { Journal().push_back("OnInitCore"); }
    void OnInit() override { Journal().push_back("OnInit"); }
    void OnExit() override { Journal().push_back("OnExit"); }
    bool OnSetGame(const String& name, const StateParameters& parameters) override
    {
        Journal().push_back(std::string("OnSetGame:") + name.CStr());
        return answer;
    }
    void OnGameStateCreated(const String& name, const StateParameters& parameters) override
    {
        const String* level = parameters.Find("LEVEL");
        Journal().push_back(
            std::string("OnGameStateCreated:") + name.CStr() + ":" + (level != nullptr ? level->CStr() : ""));
    }
    void OnControllerStatusChanged() override { Journal().push_back("OnControllerStatusChanged"); }
};

// Named after the class under test, written ::MainCallbacks in this file.
class MainCallbacks : public StateFixture
{
};

TEST_F(MainCallbacks, TheGameIsCalledAtEachStageOfItsLife)
{
    RecordingCallbacks game;
    // Nothing hands the object over here: constructing it is enough to hook it into the program.
    ASSERT_EQ(program.GetCallbacks(), &game);
    // The two attributes differ only in case. The lookup of LEVEL finds \"forest\", so names match
    // without regard to case and the later value wins.
    ConfigureStartState("First", "level=\"fields\" Level=\"forest\"");
    program.Init();
    EXPECT_EQ(Journal(),
        (std::vector<std::string> { "OnInitCore", "OnInit", "OnSetGame:First", "First.Init", "First.Update(0)",
            "OnGameStateCreated:First:forest" }));
    game.answer = false;
    EXPECT_FALSE(program.SetGame("Second", StateParameters()));

    Journal().clear();
    program.SetControllerFlag(1, true);
    // The flag already has this value, so no second notification appears in the journal.
    program.SetControllerFlag(1, true);
    EXPECT_TRUE(program.GetControllerFlag(1));
    program.Exit();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "OnControllerStatusChanged", "First.Exit", "OnExit" }));
}

TEST_F(MainCallbacks, ACallbacksObjectUnhooksItselfWhenItGoes)
{
    {
        // The inner scope destroys the object before the check, so the program must not be left
        // holding a pointer to it.
        RecordingCallbacks game;
    }
    EXPECT_EQ(program.GetCallbacks(), nullptr);
}

} // namespace
