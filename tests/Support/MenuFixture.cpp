/*
 * Runs the menu manager against screens in a temporary folder, with logics that log what they
 * receive and input held in a map. SetUp prepares the screen size, aliases and input before the
 * manager's Init. A test then writes screens, steps the manager through Settle or Press, and reads
 * the recorded messages. TearDown takes the manager down first and the file system last.
 */
#include "MenuFixture.h"

#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"

namespace {

// Registered under these names so that FindLogic can look the logics up by the same text later.
MenuLogicFactory::Registrar<RecordingLogic> registerRecording("RecordingLogic");
MenuLogicFactory::Registrar<SecondLogic> registerSecond("SecondLogic");

} // namespace

intptr_t RecordingLogic::OnMessage(int id, void* param)
{
    String messageName;
    MessageServer::Instance()->GetMessageName(id, messageName);
    const auto* message = static_cast<const MenuMessage*>(param);
    const char* argument = message != nullptr && message->argument != nullptr ? message->argument : "";
    received.push_back({ messageName.CStr(), argument, message != nullptr });
    // The message is recorded before the hook runs and the answer is looked up after it, so a hook
    // can see its own message and still change the answer.
    if (const auto hook = hooks.find(messageName.CStr()); hook != hooks.end())
        hook->second();
    const auto answer = answers.find(messageName.CStr());
    return answer != answers.end() ? answer->second : MessageAnswer::NotHandled;
}

float HandInput::GetValue(int action, int)
{
    const auto found = values.find(action);
    return found != values.end() ? found->second : 0.0f;
}

void MenuFixture::SetUp()
{
    FileSystemFixture::SetUp();
    // Menus lay out on the screen the graphics manager reports: every menu
    // test starts on 800 x 600 and leaves the screen as it found it.
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Saved before the fixed size is set, since the graphics manager is a singleton and outlives
    // the test.
    savedScreenWidth = graphics->GetScreenWidth();
    savedScreenHeight = graphics->GetScreenHeight();
    graphics->SetScreenSize(800, 600);
    FileSystem::Instance()->SetAlias("<CP>", folder.Path().c_str());
    FileSystem::Instance()->SetAlias("<TP>", "Textures");
    InputController::Instance()->RegisterInputMapper(&input);
    InputController::Instance()->SetEnabled(true);
    MenuManager::Instance()->Init();
}

void MenuFixture::TearDown()
{
    MenuManager::Instance()->Reset();
    MenuManager::Instance()->Exit();
    MenuManager::Instance()->SetWiiPlatform(false);
    InputController::Instance()->Exit();
    InputController::Instance()->SetEnabled(false);
    GraphicsManager::Instance()->SetScreenSize(savedScreenWidth, savedScreenHeight);
    FileSystemFixture::TearDown();
}

void MenuFixture::Screen(const std::string& name, const std::string& xml) const
{
    folder.Write("Menu/Screens/" + name + ".xml", xml);
}

RecordingLogic& MenuFixture::Logic()
{
    return *static_cast<RecordingLogic*>(MenuManager::Instance()->FindLogic("RecordingLogic"));
}

RecordingLogic& MenuFixture::Second()
{
    // SecondLogic derives from RecordingLogic and adds nothing, so the base type is enough. The
    // logic must exist by now, because the result is dereferenced at once.
    return *static_cast<RecordingLogic*>(MenuManager::Instance()->FindLogic("SecondLogic"));
}

std::vector<std::string> MenuFixture::Messages()
{
    std::vector<std::string> texts;
    for (const RecordingLogic::Received& r : Logic().received)
        texts.push_back(r.message + "(" + r.argument + ")");
    return texts;
}

void MenuFixture::Settle()
{
    // At most 400 steps of 0.01 make four seconds of menu time. Running out raises no failure, so
    // a test that depends on readiness has to check it.
    for (int i = 0; i < 400 && !MenuManager::Instance()->IsReady(); ++i)
        MenuManager::Instance()->Update(0.01f);
}

void MenuFixture::Press(std::initializer_list<int> actions, float dt)
{
    for (int action : actions)
        input.values[action] = 1.0f;
    MenuManager::Instance()->Update(dt);
    // Erasing makes the actions read 0 again from the next update. This also drops a value the
    // test had set by hand for the same action.
    for (int action : actions)
        input.values.erase(action);
}
