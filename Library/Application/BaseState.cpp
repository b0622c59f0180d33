/*
 * Carries out what full-screen states have in common: making their casts and audio group, the
 * frame's update, and releasing it all at the end. Deletion is deferred: messages put objects into
 * pendingDeletions, and the next Update deletes them before any scene element is updated. Casts
 * are made under the CurrentState key, by which Exit removes them together. The free functions at
 * the end pass calls on to the cast and text managers for states and tools.
 */
#include "Library/Application/BaseState.h"

#include "Library/Application/PauseRequest.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/Heap.h"
#include "Library/Core/Data/ObjectSettings.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Core/Objects/GameElementBase.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Menu/Cursor.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <utility>

namespace {

// A static inside a function is built at its first use, so registrations from static initialisers
// in other source files find the list ready, whatever order those run in.
std::vector<std::pair<const char*, BaseState::StateObjectProvider>>& StateObjects()
{
    static std::vector<std::pair<const char*, BaseState::StateObjectProvider>> objects;
    return objects;
}

} // namespace

void BaseState::RegisterStateObject(const char* name, StateObjectProvider provider)
{
    // Only the pointer to the name is kept, so the text must last as long as the program, as a
    // string literal does.
    StateObjects().emplace_back(name, provider);
}

intptr_t BaseState::OnMessage(int messageId, void* parameter)
{
    Debug::Print("BaseState::OnMessage: %d", messageId);
    MessageServer* messages = MessageServer::Instance();
    // Ids are looked up by name. A deletion request is queued and still answers NotHandled; only
    // the find request returns a result of its own, the element's pointer as an integer.
    if (messageId == messages->GetMessageId("delete game element")) {
        QueueForDeletion(static_cast<Object*>(parameter));
    } else if (messageId == messages->GetMessageId("find game element") && parameter != nullptr) {
        return reinterpret_cast<intptr_t>(CastManager::Instance()->FindElement(static_cast<const char*>(parameter)));
    }
    return MessageAnswer::NotHandled;
}

bool BaseState::Init()
{
    pauseAllowed = true;
    TerrainManager::Instance()->SetLightingMode(0);
    TextDisplay::Instance()->Reset();
    Anim::Sinew::Instance()->Init();
    LoadCasts();
    Cursor::Instance()->Show();
    initialized = true;
    String::Pool().PrintStats();
    return true;
}

// For a state named "Town" the files are Town.txt and TownSfx.txt in the settings folder, and the
// cast and the audio group are both called "Town".
void BaseState::LoadCasts()
{
    const String name = GetName();
    String path;
    path.Format("<CP>\\settings\\%s.txt", name.CStr());
    Cast* own = CreateCast(name.CStr(), path.CStr(), CastManager::CurrentState);
    // The providers run at each state start, and their objects join the cast before
    // LoadCastSettings reads its file, so that the file can set them too.
    for (const auto& [objectName, provider] : StateObjects())
        own->Add(provider(), objectName, false);
    String sfxSettings;
    sfxSettings.Format("<CP>\\settings\\%sSfx.txt", name.CStr());
    AudioRegistry::Instance()->LoadAudioGroup(name.CStr(), sfxSettings.CStr(), CastManager::CurrentState);
    CreateCast("Hud", "<CP>\\settings\\Hud.txt", CastManager::CurrentState);
}

bool BaseState::Update(float dt)
{
    frameRate.Step(dt);
    // Deleted here, outside the walk over the elements, so nothing queued during the last frame is
    // updated again. This also happens on the frame that opens the pause menu; only the elements
    // are skipped then.
    DeletePendingElements();
    Anim::Sinew::Instance()->Update(dt);
    if (CheckPause())
        return false;
    CastManager::Instance()->UpdateElements(dt);
    return true;
}

bool BaseState::CheckPause()
{
    return PushPauseMenuWhenAsked(pauseAllowed);
}

// Null is ignored. A second entry for the same object would reach DeletePendingElements after the
// first had already freed it.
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
        // An element has to leave the scene's container while its pointer is still valid; other
        // objects are not in it and are only deleted.
        if (auto* element = dynamic_cast<GameElementBase*>(object))
            casts->RemoveElement(element);
        casts->DeleteObject(object);
    }
    pendingDeletions.clear();
}

bool BaseState::Exit()
{
    ReleaseReferencedObjects();
    // Models the casts still hold keep their files until the casts go below.
    Anim::Sinew::Instance()->Shutdown();
    // Whatever is still queued belongs to the casts that go now.
    pendingDeletions.clear();
    CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
    // The first group is the game's shared one and outlives every state.
    AudioRegistry* audio = AudioRegistry::Instance();
    // With three groups loaded two are popped; with one or none nothing happens.
    while (audio->GetGroupCount() > 1)
        audio->PopGroup();
    FilePreloader::Instance()->Clear();
    return true;
}

// Each successful load adds one entry and so one Release at Exit: a texture preloaded twice is
// released twice. A failed load leaves nothing to release.
void BaseState::PreloadTexture(const char* fileName)
{
    if (Texture* texture = TextureManager::Instance()->LoadTexture(fileName, 1))
        referencedObjects.push_back(texture);
}

void BaseState::ReleaseReferencedObjects()
{
    for (ReferencedObject* object : referencedObjects)
        object->Release();
    referencedObjects.clear();
}

bool BaseState::ReloadCast(const char* castName)
{
    CastManager* casts = CastManager::Instance();
    Cast* cast = casts->GetCast(castName);
    if (cast == nullptr)
        return false;
    // Counts down so that a member leaving the cast shifts only those already visited; counting up
    // would skip the one that moves into the gap.
    for (int i = cast->GetMemberCount() - 1; i >= 0; --i) {
        if (cast->GetMemberAt(i).owned)
            casts->DeleteObject(cast->GetMemberAt(i).object);
    }
    casts->LoadSettings(cast, cast->GetSettingsPath().CStr());
    return true;
}

void BaseState::LoadStateSettings()
{
    CastManager* casts = CastManager::Instance();
    const String name = GetName();
    String path;
    path.Format("<CP>\\settings\\%s.txt", name.CStr());
    if (FileSystem::Instance()->Exists(path.CStr()))
        casts->LoadSettings(casts->GetCast(name.CStr()), path.CStr());
    String objectsName;
    objectsName.Format("%s_Objects", name.CStr());
    path.Format("<CP>\\settings\\%s_Objects.txt", name.CStr());
    if (!FileSystem::Instance()->Exists(path.CStr()))
        return;
    // The objects cast is made the first time its file is found and reused on later calls. Its
    // CurrentState key lets Exit remove it with the others.
    Cast* objects = casts->GetCast(objectsName.CStr());
    if (objects == nullptr)
        objects = CreateCast(objectsName.CStr(), path.CStr(), CastManager::CurrentState);
    casts->LoadSettings(objects, path.CStr());
}

Object* BaseState::DuplicateObject(Object* object, const char* name)
{
    CastManager* casts = CastManager::Instance();
    Cast* cast = object != nullptr ? casts->FindCastOf(object) : nullptr;
    if (cast == nullptr || cast->FindNamed(name) == nullptr) {
        Debug::ShowMessageBox("no object selected");
        return nullptr;
    }
    Debug::Print("type name: %s\n", object->GetClassName());
    String copyName;
    // With "Crate0" and "Crate1" in the cast, copying "Crate" gives "Crate2"; a gap left by a
    // deleted copy is filled first. The loop ends because the cast holds finitely many names.
    for (int number = 0;; ++number) {
        copyName.Format("%s%d", name, number);
        if (cast->FindNamed(copyName.CStr()) == nullptr)
            break;
    }
    GameElementBase* copy = casts->CreateDynamicObject(cast, object->GetClassName(), copyName.CStr());
    // Through memory rather than a file in the working folder, which may be
    // read-only or shared with another running game.
    if (copy != nullptr)
        CopyObjectSettings(*object, *copy);
    return copy;
}

// The command must match exactly. Known and unknown commands alike answer 0, so the caller cannot
// tell from it whether anything was done.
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

// Answers true whatever was drawn, so a state's Render can return it directly.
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

// Deletes at once rather than at the next Update, and does not take the object out of the element
// container; for scene elements DeleteGameElement does both steps.
void DeleteCastObject(Object* object)
{
    CastManager::Instance()->DeleteObject(object);
}

void AddGameElement(GameElementBase* element)
{
    CastManager::Instance()->AddElement(element);
}

void DeleteGameElement(GameElementBase* element)
{
    CastManager* casts = CastManager::Instance();
    casts->RemoveElement(element);
    casts->DeleteObject(element);
}
