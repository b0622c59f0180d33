/*
 * Sets up a main program on null graphics with recording states registered by name, so tests can
 * follow state switches through a shared journal. The constructor clears what an earlier test may
 * have left in the singletons and statics. StartOn feeds a start state through the common
 * settings, initialises the program and updates it until the switch is done.
 */
#include "StateFixture.h"
#include "NullGraphics.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/InputController.h"

namespace {

// One template yields three distinct types, each reporting the name it is registered under below:
// 0 is First, 1 is Second and 2 is Third.
template <int Id> class NamedRecordingState : public RecordingState
{
public:
    const char* GetName() const override { return Id == 0 ? "First" : (Id == 1 ? "Second" : "Third"); }
};

class PauseMenuOverlay : public PopupOverlay
{
public:
    const char* GetName() const override { return "PauseMenuState"; }
};

GameStateFactory::Registrar<NamedRecordingState<0>> registerFirst("First");
GameStateFactory::Registrar<NamedRecordingState<1>> registerSecond("Second");
GameStateFactory::Registrar<NamedRecordingState<2>> registerThird("Third");
GameStateFactory::Registrar<PopupOverlay> registerPopup("Popup");
GameStateFactory::Registrar<PauseMenuOverlay> registerPause("PauseMenuState");

} // namespace

std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

int CountJournal(const std::string& prefix)
{
    int count = 0;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // An empty prefix counts every entry.
    for (const std::string& entry : Journal())
        count += entry.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

StateFixture::StateFixture()
{
    Debug::Instance()->Open();
    Journal().clear();
    PopupOverlay::closeOnNextUpdate = false;
    *MainProgram::Instance() = MainProgram();
    StartNullGraphics();
}

StateFixture::~StateFixture()
{
    // A test may already have exited the program itself; the check avoids a second Exit. Graphics
    // goes down only after the program.
    if (!program.HasExited())
        program.Exit();
    GraphicsManager::Instance()->Exit();
    InputController::Instance()->SetEnabled(false);
    LoadingScreen::Instance()->Close();
}

void StateFixture::ConfigureStartState(const char* name, const char* attributes)
{
    // The name "First" with attributes "a='1' " gives <GameState name="First" a='1' /> inside
    // Common. Both are inserted unescaped, so they must already be valid XML.
    const std::string text
        = std::string("<Config><Common><GameState name=\"") + name + "\" " + attributes + "/></Common></Config>";
    const std::unique_ptr<XmlNode> root = XmlParser().ParseText(text.c_str(), static_cast<int>(text.size()), "test");
    ASSERT_NE(root, nullptr);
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
    // Waits for both the pending switch to finish and input to be enabled, giving up silently
    // after 100 updates.
    for (int i = 0; i < 100 && (program.IsSwitchPending() || !InputController::Instance()->IsEnabled()); ++i)
        program.Update(dt);
}

void StateFixture::BeginLog()
{
    // GoogleTest allows one stdout capture at a time, so EndLog must come before anything else
    // that captures.
    testing::internal::CaptureStdout();
}

std::string StateFixture::EndLog()
{
    return testing::internal::GetCapturedStdout();
}
