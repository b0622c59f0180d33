/*
 * Plays the whole game without a window or a real device: input events go into a queue, a scripted
 * clock moves on by one fixed frame time, and the application handles both as it would in a live
 * run. The frame loop in Play is the centre of it. Clicks and key presses only queue events, so
 * they take effect once Play runs again, and the waits for a state or menu are Play with a
 * condition. Start has to succeed before anything is played. Stage closes each step by judging the
 * running state and the text printed since the stage before.
 */
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Game/Saves/SaveGameManager.h"
#include "Library/Application/GameState.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/DXInput.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A relative path, so the test has to run from the directory that holds data.
constexpr const char* ConfigFile = "data/common/config.xml";
// Click and ClickWhere both measure in this 800 by 600 frame, whatever the real screen size is.
constexpr float VirtualWidth = 800.0f;
constexpr float VirtualHeight = 600.0f;
constexpr uint32_t DaySeed = 74;

// What the game prints when content it asks for is missing or broken.
constexpr const char* FaultLines[]
    = { "***ERROR: ", "Failed to load", "Could not find Text", "Factory: could not create" };

// The test's failure messages went into the capture with the game's lines:
// they are written again where the test command's log shows them.
void ReportFailures(const std::string& printed)
{
    // The marker ends the first line of a failure message. The search back finds where that line
    // starts, and eight newlines forward take in that line and the seven after it, or less where
    // the text ends sooner.
    for (size_t at = printed.find(": Failure\n"); at != std::string::npos; at = printed.find(": Failure\n", at + 1)) {
        const size_t from = printed.rfind('\n', at);
        size_t to = at;
        for (int line = 0; line < 8 && to != std::string::npos; ++line)
            to = printed.find('\n', to + 1);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        std::fprintf(
            stderr, "%s\n", printed.substr(start, to == std::string::npos ? std::string::npos : to - start).c_str());
    }
}

} // namespace

ScriptedDay::ScriptedDay()
{
    // Set before the game is built, so that saves land in this test's own directory. Programs
    // started from here inherit it too.
    setenv("XDG_DATA_HOME", saves.Path().c_str(), 1);
    *MainProgram::Instance() = MainProgram();
    game.emplace(); // registers itself with the program
    application = std::make_unique<::Application>(events, clock);
}

ScriptedDay::~ScriptedDay()
{
    // The script may have quit the game itself, and then Exit must not run a second time.
    MainProgram* program = MainProgram::Instance();
    // What the exit prints stays in the capture, off the test's output.
    if (!program->HasExited())
        program->Exit();
    // The capture is null when Start was never called. Its text has to be read before the reset
    // below destroys it.
    if (console != nullptr && HasFailure())
        ReportFailures(console->Text());
    console.reset();
    // These singletons outlive the fixture, so they are shut down or set back here for the next
    // test in the same process.
    GraphicsManager::Instance()->Exit();
    InputController::Instance()->Exit();
    LoadingScreen::Instance()->Close();
    CommonSettings::Instance()->SetFixedFrameRate(false);
    application.reset();
    unsetenv("XDG_DATA_HOME");
}

// Runs a separate program that writes into this test's save directory through the inherited
// environment. The result is the raw status from std::system, where zero means success. The slot
// has to match the one ProfileBytes reads.
int ScriptedDay::WriteDemoProfile() const
{
    const std::string command = std::string("'") + FENHAVEN_PROFILE_PROGRAM + "' --slot 2 > /dev/null 2>&1";
    return std::system(command.c_str());
}

// A missing file gives an empty string, not a failure.
std::string ScriptedDay::ProfileBytes() const
{
    std::ifstream in(saves.Path() / "Wexo/Larkmoorstead" / SaveGameManager::ProfileFileName(2), std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

bool ScriptedDay::Start()
{
    // The capture opens first, so that faults printed while the configuration loads count against
    // the first stage.
    console = std::make_unique<ConsoleCapture>();
    // As the application reads its configuration, but on the null device
    // and without a window: the window's events come from the script.
    CommonSettings* config = CommonSettings::Instance();
    config->LoadConfig(ConfigFile, "Common");
    config->LoadConfig(ConfigFile, "Pc");
    game->OnLoadSettings();
    config->SetFixedFrameRate(true);
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetScreenSize(config->GetScreenWidth(), config->GetScreenHeight());
    graphics->SetGameMode(config->IsGameMode());
    graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
    InputController::Instance()->Init();
    DXInput::Instance()->Init();
    if (!MainProgram::Instance()->Init())
        return false;
    // The game seeds its generator from the calendar; the script plays the
    // same day every run.
    SetSeed(DaySeed);
    application->ResetFrameClock();
    application->Dispatch(InputEvent::Of(InputEventType::FocusGained));
    application->Dispatch(InputEvent::Of(InputEventType::Paint));
    return true;
}

void ScriptedDay::OpenProfiles()
{
    ASSERT_TRUE(Start());
    // The start screens go on at a click: one a second skips them as a
    // player in a hurry does, at a point no button of the main menu covers.
    for (int second = 0; second < 60 && !PlayToMenu("MainMenu", 60); ++second)
        Click(400.0f, 590.0f);
    // The loop ends either on arrival or after sixty tries, and this check tells the two apart.
    ASSERT_EQ(TopMenu(), "MainMenu");
    Stage("the start screens skipped by clicks to the main menu", "MainMenuState");

    ClickItem("play");
    ASSERT_TRUE(PlayToMenu("ProfileMenu", 600)) << "the top menu is " << TopMenu();
    const Menu* profiles = MenuManager::Instance()->GetCurrentMenu();
    for (const char* slot : { "profile1", "profile2", "profile3" })
        EXPECT_NE(profiles->FindItem(slot, 0), nullptr) << slot;
    Stage("main menu -> profile menu by a click on Play", "MainMenuState");
}

// Returns true once done holds after a frame, false when the frames run out or the game exits. The
// condition is tested only after a tick, so one that already holds still costs a frame, and a done
// that returns false simply waits out the count.
bool ScriptedDay::Play(int frames, const std::function<bool()>& done)
{
    const double step = CommonSettings::Instance()->GetFixedFrameTime();
    for (int frame = 0; frame < frames;) {
        if (MainProgram::Instance()->HasExited())
            return false;
        InputEvent event;
        // Events that are due go in before the next tick and use up no frame, so several can reach
        // the game within the same frame.
        if (events.HasEvent() && events.Poll(event)) {
            application->Dispatch(event);
            continue;
        }
        clock.now += step;
        application->FrameTick();
        ++frame;
        if (done())
            return true;
    }
    return false;
}

// The name alone is not enough: during a switch the state may be current before it is initialized,
// and input sent then could be lost.
bool ScriptedDay::PlayInto(const char* state, int frames)
{
    return Play(frames, [state] {
        const MainProgram* program = MainProgram::Instance();
        return !program->IsSwitchPending() && program->IsStateInitialized() && RunningState() == state;
    });
}

// Waits until the menu also takes input and its items have come to rest, so that a click placed
// afterwards meets them where they stay.
bool ScriptedDay::PlayToMenu(const char* menu, int frames)
{
    return Play(frames, [menu] {
        const Menu* top = MenuManager::Instance()->GetCurrentMenu();
        return top != nullptr && top->GetName() == menu && top->IsInteractive() && top->AreItemsIdle();
    });
}

// Scales from the virtual frame to screen pixels and drops the fraction: on a 1024 by 768 screen,
// (400, 590) becomes (512, 755). The move comes before the press so that the pointer is already
// there.
void ScriptedDay::Click(float virtualX, float virtualY)
{
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const int x = static_cast<int>(virtualX / VirtualWidth * float(graphics->GetScreenWidth()));
    const int y = static_cast<int>(virtualY / VirtualHeight * float(graphics->GetScreenHeight()));
    events.Push(InputEvent::Mouse(InputEventType::MouseMove, x, y, 0));
    events.Push(InputEvent::Mouse(InputEventType::MouseButton, x, y, MouseButtons::Left), 1);
    events.Push(InputEvent::Mouse(InputEventType::MouseButton, x, y, 0), 1);
}

void ScriptedDay::Press(int virtualKey)
{
    events.Push(InputEvent::Key(InputEventType::KeyDown, virtualKey));
    events.Push(InputEvent::Key(InputEventType::KeyUp, virtualKey), 1);
}

// Scans rows from the top in steps of four units and takes the first hit, then clicks two units
// further in, away from the edge: a hit at (102, 50) clicks (104, 52). FAIL leaves only this
// function, so callers that must stop need ASSERT_NO_FATAL_FAILURE.
void ScriptedDay::ClickWhere(const std::function<bool(int, int)>& hit, const std::string& what)
{
    for (int y = 2; y < int(VirtualHeight); y += 4) {
        for (int x = 2; x < int(VirtualWidth); x += 4) {
            if (hit(x, y)) {
                Click(float(x) + 2.0f, float(y) + 2.0f);
                return;
            }
        }
    }
    FAIL() << "no point of the screen finds " << what;
}

void ScriptedDay::ClickItem(const char* item)
{
    const Menu* top = MenuManager::Instance()->GetCurrentMenu();
    ASSERT_NE(top, nullptr) << "no menu to click " << item << " in";
    const MenuItem* wanted = top->FindItem(item, 0);
    ASSERT_NE(wanted, nullptr) << top->GetName().CStr() << " has no " << item;
    // The menu's own hit test finds the point, so a click that reaches the
    // item proves the item is where the menu draws it.
    ClickWhere([top, wanted](int x, int y) { return top->GetItemAt(x, y) == wanted; },
        std::string(item) + " in " + top->GetName().CStr());
}

// Does not wait for the box; AnswerShown should hold first. The button is asked directly whether a
// point is inside it, because it is reached through the box and not as an item of the menu.
void ScriptedDay::ClickFirstAnswer()
{
    const Menu* top = MenuManager::Instance()->GetCurrentMenu();
    ASSERT_NE(top, nullptr) << "no message box to answer";
    const auto* box = dynamic_cast<const MenuMessageBox*>(top->FindItem("MessageBox", 0));
    ASSERT_NE(box, nullptr) << top->GetName().CStr() << " holds no message box";
    const MenuButton* answer = box->GetFirstButton();
    ASSERT_NE(answer, nullptr) << top->GetName().CStr() << " has no answer";
    ClickWhere([answer](int x, int y) { return answer->IsPointInside(x, y); },
        std::string("the first answer of ") + top->GetName().CStr());
}

// A null name accepts whichever menu is on top, which is how AnswerTheBoxes closes boxes it does
// not know by name.
bool ScriptedDay::AnswerShown(const char* menu)
{
    const Menu* top = MenuManager::Instance()->GetCurrentMenu();
    if (top == nullptr || (menu != nullptr && top->GetName() != menu) || !top->IsInteractive())
        return false;
    const auto* box = dynamic_cast<const MenuMessageBox*>(top->FindItem("MessageBox", 0));
    return box != nullptr && box->GetFirstButton() != nullptr && box->GetFirstButton()->IsVisible() && box->IsEnabled()
        && top->AreItemsIdle();
}

std::string ScriptedDay::RunningState()
{
    const GameState* state = MainProgram::Instance()->GetCurrentState();
    return state != nullptr ? state->GetName() : "";
}

// Empty when no menu is up, so failure messages can print it at any time.
std::string ScriptedDay::TopMenu()
{
    const Menu* top = MenuManager::Instance()->GetCurrentMenu();
    return top != nullptr ? top->GetName().CStr() : "";
}

void ScriptedDay::Stage(const char* name, const char* expectedState)
{
    ++stages;
    const std::string& printed = console->Text();
    const std::string since = printed.substr(checkedUpTo);
    // Moved on even when the stage fails, so a fault line is charged to one stage only.
    checkedUpTo = printed.size();
    std::string problems;
    // An expected state that runs as an overlay above another one also counts.
    if (RunningState() != expectedState && MainProgram::Instance()->FindOverlay(expectedState) == nullptr)
        problems += " the running state is \"" + RunningState() + "\";";
    for (const char* fault : FaultLines) {
        const size_t at = since.find(fault);
        // Reports the first match of each fault, up to the end of its line. Without a newline the
        // length comes out huge and substr stops at the end of the text.
        if (at != std::string::npos)
            problems += " it printed \"" + since.substr(at, since.find('\n', at) - at) + "\";";
    }
    // A failure stays set for the rest of the test, so every later stage is reported as failed
    // too.
    if (HasFailure())
        problems += " an earlier check failed;";
    // On stderr, beside the captured console, where the test command's log
    // keeps it; a failure's own message would vanish into the capture.
    std::fprintf(stderr, "ScriptedDay stage %d: %s, in %s after %.1f s of game time: %s%s\n", stages, name,
        expectedState, clock.now, problems.empty() ? "passed" : "FAILED:", problems.c_str());
    EXPECT_TRUE(problems.empty()) << "stage " << name << ":" << problems;
}
