#include "Library/Application/BaseState.h"

#include "Library/Application/PauseRequest.h"
#include "Library/Audio/AudioRegistry.h"
#include "Library/Core/Debug.h"
#include "Library/Core/Heap.h"
#include "Library/Menu/Cursor.h"

int BaseState::OnMessage(int messageId, void* parameter)
{
    Debug::Print("BaseState::OnMessage: %d", messageId);
    return 0;
}

bool BaseState::Init()
{
    pauseAllowed = true;
    const String name = GetName();
    String sfxSettings;
    sfxSettings.Format("<CP>\\settings\\%sSfx.txt", name.CStr());
    AudioRegistry::Instance()->LoadAudioGroup(name, sfxSettings, 1);
    Cursor::Instance()->Show();
    initialized = true;
    String::Pool().PrintStats();
    return true;
}

bool BaseState::Update(float dt)
{
    frameRate.Step(dt);
    return !CheckPause();
}

bool BaseState::CheckPause()
{
    return PushPauseMenuWhenAsked(pauseAllowed);
}

bool BaseState::Exit()
{
    // The first group is the game's shared one and outlives every state.
    AudioRegistry* audio = AudioRegistry::Instance();
    while (audio->GetGroupCount() > 1)
        audio->RemoveLastGroup();
    return true;
}

int BaseState::SystemMessage(const char* command, void* object, int argument)
{
    Debug::Print("BaseState::SystemMessage <%s>\n", command);
    return 0;
}
