// The game as the player starts it, on the sample's data, played by a
// script: the application's own frame loop over a scripted event source and
// a clock that moves one fixed frame per frame, the null render device, the
// dummy sound driver (the test command's environment) and the player's save
// folder in a fresh temporary folder. Every click and key reaches the game
// through the window's events, as a player's would.
//
// A day is played in stages; each stage ends with Stage(name), which
// checks that the running state is the one the stage expects, that nothing
// printed since the stage before is a fault line, and writes the stage's
// line into the log of stages.
#pragma once

#include "Game/Main.h"
#include "Library/Application/Application.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Platform/Input/ScriptedEventSource.h"
#include "Library/Platform/Window/FrameClock.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CourtyardState;
class ExaminationController;
class TerrainTrigger;
class String;
struct Task;
namespace Anim {
class SinewModel;
}

// Time moves by one fixed frame per frame and by what the loop sleeps.
class ScriptedClock : public FrameClock
{
public:
    double now = 0.0;

    double Now() override { return now; }
    void Restart() override { now = 0.0; }
    void Sleep(int milliseconds) override { now += milliseconds / 1000.0; }
};

class ScriptedDay : public testing::Test
{
protected:
    // sample/ as kept, the packs alone, where the run command starts.
    static constexpr const char* Sample = FENHAVEN_SOURCE_DIR "/sample";

    ScriptedDay();
    ~ScriptedDay() override;

    // The kit's Profile program writes the demo profile into the third slot
    // of the save folder; answers its exit code.
    int WriteDemoProfile() const;
    // The bytes of the third profile's save file, empty without one.
    std::string ProfileBytes() const;

    // Starts the program as the application does, on the configured start
    // state; false when the start-up failed.
    bool Start();

    // The start screens skipped by clicks and the profile menu opened by a
    // click on Play in the main menu, as every day begins: two stages.
    void OpenProfiles();

    // Plays frames (and the script's due events between them) until done
    // answers true, at most frames of them; answers whether it did.
    bool Play(int frames, const std::function<bool()>& done);
    // Plays until the running state is the one named and has finished
    // loading.
    bool PlayInto(const char* state, int frames);
    // Plays until the top menu is the one named and takes input.
    bool PlayToMenu(const char* menu, int frames);

    // A left click at a point of the 800 x 600 virtual screen: the pointer
    // moves there, the button goes down a frame later and up a frame after.
    void Click(float virtualX, float virtualY);
    // A key pressed and released a frame later.
    void Press(int virtualKey);
    // A left click on the first point of the virtual screen (in rows from
    // the top) that hit answers true for; fails the test naming what when
    // there is none.
    void ClickWhere(const std::function<bool(int, int)>& hit, const std::string& what);
    // A left click on the first answer of the message box on top.
    void ClickFirstAnswer();
    // Whether the message box on top (of the named menu, or of any) shows
    // its first answer and takes input.
    static bool AnswerShown(const char* menu);
    // A left click on a point of the named item of the top menu that the
    // menu itself finds the item at; fails the test when there is none.
    void ClickItem(const char* item);

    // Away from the yard (OutingStages.cpp): the horse of slot 0 saddled
    // from its stall and ridden out to the fields over a fence and a
    // pick-up and back; the town's pharmacy and one medicine bought; a new
    // game's avatar created with a name typed on the on-screen keyboard.
    void RideOverAnObstacle();
    void EnterTheBank();
    void TakeAndRepayALoan();
    void BuyAMedicine();
    void CreateTheAvatar();
    // The ride's three parts: out of the stall through the field gate, over
    // the fence and the pick-up, and home into the stall.
    void RideOutToTheFields();
    void JumpAndPickUp();
    void RideHomeToTheStall();
    // The avatar of the running place (the yard or the town), or the horse
    // it rides, put into the middle of the named trigger through the
    // place's own call.
    void StandAt(const char* trigger);
    // The HUD's context bar, once it offers the action, opened by the
    // action key, stepped down to the action by the arrow key and chosen
    // by the action key, as a player at the keyboard does.
    void ChooseOnTheBar(int action, const std::string& place);
    // The first answer of every box that comes up within the frames.
    void AnswerTheBoxes(int frames);
    // The name typed on the on-screen keyboard of the top menu by clicks on
    // its keys: the clear key, then letter by letter (ScreenKeyboard.cpp).
    void TypeOnTheKeyboard(const std::string& name);
    // The medicine the pharmacy sold and how many the player holds since.
    struct
    {
        int item = 0;
        int count = 0;
    } boughtMedicine;

    // The name of the running state, empty while none runs.
    static std::string RunningState();
    static std::string TopMenu();

    // Ends a stage: the running state (or an overlay over it) is the one
    // expected, no fault line
    // was printed since the stage before, and the stage's line is logged.
    void Stage(const char* name, const char* expectedState);

    // The yard's stages (YardStages.cpp): a customer examined and treated
    // by clicks on the patient and the room's buttons, and a caged animal
    // fed by clicks on the bag and the bowl.
    void ExamineACustomer();
    void FeedACagedAnimal();
    // The pointer moved to a point of the virtual screen, the left button
    // held or not, due before the next frame; a click there over six
    // frames.
    void PointerTo(const Vector2& virtualPoint, bool held);
    void ClickAt(const Vector2& virtualPoint);
    void LeavePointerOverTheYard();
    void ChooseFirstContextAction(CourtyardState& yard, const TerrainTrigger& trigger, int action);
    // The treatment room's steps: a drawer opened by its menu button, an
    // item taken from it, and the instrument in hand used on the task's
    // body part until the task is done (its finding's box closed).
    void OpenRoomDrawer(ExaminationController& room, int button, int openPhase);
    void TakeFromDrawer(ExaminationController& room, int drawer, const String& name, int workPhase);
    Vector2 Middle(const Vector2& found, const std::function<bool()>& names);
    Vector2 Aim(ExaminationController& room, int part, const Vector2& from);
    void UseOnPatient(ExaminationController& room, Task& task, const Anim::SinewModel& patient);

private:
    TempFolder saves;
    WorkingFolder working { Sample };
    MessageBoxRecorder boxes;
    ScriptedEventSource events;
    ScriptedClock clock;
    std::optional<Main> game;
    std::unique_ptr<::Application> application;
    std::unique_ptr<ConsoleCapture> console;
    size_t checkedUpTo = 0;
    int stages = 0;
    bool buttonHeld = false; // by PointerTo
};
