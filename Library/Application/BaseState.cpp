#include "Library/Application/BaseState.h"

#include "Library/Application/PauseRequest.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Core/CastManager.h"
#include "Library/Core/CommonSettings.h"
#include "Library/Core/Debug.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/GameElementBase.h"
#include "Library/Core/Heap.h"
#include "Library/Core/MessageServer.h"
#include "Library/Menu/Cursor.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<std::pair<const char*, BaseState::StateObjectProvider>>& StateObjects()
{
    static std::vector<std::pair<const char*, BaseState::StateObjectProvider>> objects;
    return objects;
}

} // namespace

void BaseState::RegisterStateObject(const char* name, StateObjectProvider provider)
{
    StateObjects().emplace_back(name, provider);
}

int BaseState::OnMessage(int messageId, void* parameter)
{
    Debug::Print("BaseState::OnMessage: %d", messageId);
    if (messageId == MessageServer::Instance()->GetMessageId("delete game element"))
        QueueForDeletion(static_cast<Object*>(parameter));
    return 0;
}

bool BaseState::Init()
{
    pauseAllowed = true;
    TextDisplay::Instance()->Reset();
    LoadCasts();
    Cursor::Instance()->Show();
    initialized = true;
    String::Pool().PrintStats();
    return true;
}

void BaseState::LoadCasts()
{
    const String name = GetName();
    String path;
    path.Format("<CP>\\settings\\%s.txt", name.CStr());
    Cast* own = CreateCast(name.CStr(), path.CStr(), CastManager::CurrentState);
    for (const auto& [objectName, provider] : StateObjects())
        own->Add(provider(), objectName, false);
    String sfxSettings;
    sfxSettings.Format("<CP>\\settings\\%sSfx.txt", name.CStr());
    AudioRegistry::Instance()->LoadAudioGroup(name, sfxSettings, 1);
    CreateCast("Hud", "<CP>\\settings\\Hud.txt", CastManager::CurrentState);
}

bool BaseState::Update(float dt)
{
    frameRate.Step(dt);
    DeletePendingElements();
    if (CheckPause())
        return false;
    CastManager::Instance()->UpdateElements(dt);
    return true;
}

bool BaseState::CheckPause()
{
    return PushPauseMenuWhenAsked(pauseAllowed);
}

void BaseState::QueueForDeletion(Object* object)
{
    if (object != nullptr
        && std::find(pendingDeletions.begin(), pendingDeletions.end(), object) == pendingDeletions.end())
        pendingDeletions.push_back(object);
}

void BaseState::DeletePendingElements()
{
    CastManager* casts = CastManager::Instance();
    for (Object* object : pendingDeletions) {
        if (auto* element = dynamic_cast<GameElementBase*>(object))
            casts->RemoveElement(element);
        casts->DeleteObject(object);
    }
    pendingDeletions.clear();
}

bool BaseState::Exit()
{
    // Whatever is still queued belongs to the casts that go now.
    pendingDeletions.clear();
    CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
    // The first group is the game's shared one and outlives every state.
    AudioRegistry* audio = AudioRegistry::Instance();
    while (audio->GetGroupCount() > 1)
        audio->RemoveLastGroup();
    FilePreloader::Instance()->Clear();
    return true;
}

int BaseState::SystemMessage(const char* command, void* object, int argument)
{
    Debug::Print("BaseState::SystemMessage <%s>\n", command);
    const String text = command;
    if (text.Compare("load settings") == 0)
        LoadCastSettings();
    else if (text.Compare("reload text") == 0)
        ReloadText();
    else if (text.Compare("delete object") == 0)
        QueueForDeletion(static_cast<Object*>(object));
    return 0;
}

void ReloadText()
{
    TextManager::Instance()->Clear();
    TextManager::Instance()->LoadLanguage(CommonSettings::Instance()->GetLanguage());
}

Cast* CreateCast(const char* name, const char* path, int lifetimeKey)
{
    Debug::Print("CreateCast %s path=%s\n", name, path);
    return CastManager::Instance()->CreateCast(name, path, lifetimeKey);
}

void LoadCastSettings()
{
    CastManager::Instance()->LoadAllSettings();
}

bool RenderGameElements()
{
    CastManager::Instance()->RenderFirstGroup();
    return true;
}

bool RenderSecondGameElements()
{
    CastManager::Instance()->RenderSecondGroup();
    return true;
}
