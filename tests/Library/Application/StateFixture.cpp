/*
 * Supplies the states, overlays and fixture with which the program tests watch the engine. Each
 * state writes its name and the call to a shared journal before passing lifecycle calls and
 * updates on to its base class, so the journal shows the order of calls across objects. The
 * fixture puts shared objects into a known condition before a test and shuts them down afterwards.
 * StartOn joins the usual steps: configure, Init, then update until the program has settled.
 */
#include "StateFixture.h"
#include "NullGraphics.h"

#include "Library/Application/InputController.h"
#include "Library/Application/LoadingScreen.h"
#include "Library/Core/CommonSettings.h"
#include "Library/Core/Debug.h"
#include "Library/Core/XmlNode.h"
#include "Library/Core/XmlParser.h"
#include "Library/Graphics/GraphicsManager.h"

#include <cstdio>

namespace {

// Each Id makes a class of its own, so one recording implementation can be registered under three
// names.
template <int Id> class NamedRecordingState : public RecordingState
{
public:
    const char* GetName() const override { return Id == 0 ? "First" : (Id == 1 ? "Second" : "Third"); }
};

// Behaves just like PopupOverlay apart from its name, so any difference in how the program treats
// the two comes from the name.
class PauseMenuOverlay : public PopupOverlay
{
public:
    const char* GetName() const override { return "PauseMenuState"; }
};

// These objects register the classes during static initialisation. The registered name must match
// GetName, as tests create states by the one and look them up in the journal by the other.
GameStateFactory::Registrar<NamedRecordingState<0>> registerFirst("First");
GameStateFactory::Registrar<NamedRecordingState<1>> registerSecond("Second");
GameStateFactory::Registrar<NamedRecordingState<2>> registerThird("Third");
GameStateFactory::Registrar<PopupOverlay> registerPopup("Popup");
GameStateFactory::Registrar<PauseMenuOverlay> registerPause("PauseMenuState");

void Note(const GameState& state, const std::string& call)
{
    Journal().push_back(std::string(state.GetName()) + "." + call);
}

std::string Step(float dt)
{
    char text[32];
    // %g drops trailing zeros and rounds to six digits, so 0 becomes \"Update(0)\" and 0.1f
    // becomes \"Update(0.1)\", without the float's rounding error.
    std::snprintf(text, sizeof text, "Update(%g)", dt);
    return text;
}

} // namespace

std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

int CountJournal(const std::string& prefix)
{
    int count = 0;
    // rfind from position 0 can match only at the start of an entry: \"First.Update\" counts
    // \"First.Update(0.1)\" but not \"OnSetGame:First\".
    for (const std::string& entry : Journal())
        count += entry.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

bool RecordingState::Init()
{
    Note(*this, "Init");
    return BaseState::Init();
}

bool RecordingState::Exit()
{
    Note(*this, "Exit");
    return BaseState::Exit();
}

bool RecordingState::Update(float dt)
{
    Note(*this, Step(dt));
    return BaseState::Update(dt);
}

bool RecordingState::Render()
{
    Note(*this, "Render");
    return true;
}

bool RecordingState::Render2D()
{
    Note(*this, "Render2D");
    return true;
}

int RecordingState::SystemMessage(const char* command, void* object, int argument)
{
    Note(*this, std::string("Command:") + command);
    // A fixed value other than 0, so a test can tell this answer from that of a program without a
    // state.
    return 7;
}

bool PopupOverlay::Init()
{
    Note(*this, "Init");
    return OverlayState::Init();
}

bool PopupOverlay::Exit()
{
    Note(*this, "Exit");
    return OverlayState::Exit();
}

bool PopupOverlay::Update(float dt)
{
    Note(*this, Step(dt));
    // The overlay just marks itself inactive; taking it off the stack is left to the program.
    if (closeOnNextUpdate)
        active = false;
    return OverlayState::Update(dt);
}

bool PopupOverlay::Render()
{
    Note(*this, "Render");
    return true;
}

bool PopupOverlay::Render2D()
{
    Note(*this, "Render2D");
    return true;
}

StateFixture::StateFixture()
{
    Debug::Instance()->Open();
    Journal().clear();
    // The flag is static, so a test that stopped early could have left it set.
    PopupOverlay::closeOnNextUpdate = false;
    *MainProgram::Instance() = MainProgram();
    StartNullGraphics();
}

StateFixture::~StateFixture()
{
    // Some tests end the program themselves, and Exit must not run a second time for them. It
    // comes before the graphics are shut down, so states still have a device while they end.
    if (!program.HasExited())
        program.Exit();
    GraphicsManager::Instance()->Exit();
    // Settle takes enabled input as the sign that a fade is over, so input left on would let it
    // stop too early in the next test.
    InputController::Instance()->SetEnabled(false);
    LoadingScreen::Instance()->Close();
}

void StateFixture::ConfigureStartState(const char* name, const char* attributes)
{
    // The attributes go into the tag as they are, so they must be well-formed XML, such as
    // level=\"forest\".
    const std::string text
        = std::string("<Config><Common><GameState name=\"") + name + "\" " + attributes + "/></Common></Config>";
    const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), static_cast<int>(text.size()), "test");
    ASSERT_NE(root, nullptr);
    // Without this, settings from an earlier call could remain beside the new ones.
    CommonSettings::Instance()->Clear();
    CommonSettings::Instance()->ParseConfigSection(*root->GetChild("Common"));
}

void StateFixture::StartOn(const char* name)
{
    ConfigureStartState(name);
    program.Init();
    Settle();
}

void StateFixture::Settle(float dt)
{
    // Waits for the switch and also for the fade-in after it, which ends when input is enabled.
    // The limit of 100 frames ends the loop when input stays off, as after a shutdown.
    for (int i = 0; i < 100 && (program.IsSwitchPending() || !InputController::Instance()->IsEnabled()); ++i)
        program.Update(dt);
}

void StateFixture::BeginLog()
{
    // GoogleTest allows one capture of standard output at a time, so each BeginLog needs its
    // EndLog before the next.
    testing::internal::CaptureStdout();
}

std::string StateFixture::EndLog()
{
    return testing::internal::GetCapturedStdout();
}
