/*
 * Hands out voices for named events, updates them and reuses them. AllocateVoice takes a voice
 * from freePool or makes one and puts it in activeVoices; giving it up adds it to releaseList too,
 * where it stays until it has stopped playing and Update moves it back to freePool. Group volumes
 * come from the player's settings and are copied to publishedVolumes before voices and music are
 * refreshed. Event lists are added and removed as a stack, and removing one also unloads its
 * samples.
 */
#include "Library/Audio/SoundEngine.h"

#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/MusicPlayer.h"
#include "Library/Audio/Sample.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/CastManager.h"

#include <algorithm>

SoundEngine::GroupSettings::GroupSettings(float groupVolume, float groupPitch, float groupPan)
    : volume(groupVolume)
    , pitch(groupPitch)
    , pan(groupPan)
{
}

void SoundEngine::GroupSettings::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GroupSettings", name);
    serializer.SerializeFloat("volume", volume);
    serializer.SerializeFloat("pitch", pitch);
    serializer.SerializeFloat("pan", pan);
    serializer.EndGroup();
}

SoundEngine::SoundEngine()
{
    activeVoices.reserve(64);
    releaseList.reserve(64);
    freePool.reserve(64);
}

SoundEngine::~SoundEngine()
{
    // Only what Shutdown did not get to; the cast manager may be gone by now.
    std::vector<Voice*> voices = activeVoices;
    voices.insert(voices.end(), releaseList.begin(), releaseList.end());
    voices.insert(voices.end(), freePool.begin(), freePool.end());
    // A released voice that still plays is in both activeVoices and releaseList; sorting and
    // dropping repeats has each deleted once.
    std::sort(voices.begin(), voices.end());
    voices.erase(std::unique(voices.begin(), voices.end()), voices.end());
    for (Voice* voice : voices)
        delete voice;
    for (AudioEventList* list : eventLists)
        delete list;
}

void SoundEngine::Init()
{
    Debug::Print("IsInitialized true!\n");
    initialised = true;
    for (int group = 0; group < GroupCount; ++group)
        SetGroupSettings(group, GroupSettings(PlayerVolumeOf(group), 1.0f, 0.0f));
}

void SoundEngine::SetPlayerVolumes(float music, float effects)
{
    // Before Init the volumes are only remembered; Init then builds the group settings from them.
    playerMusicVolume = music;
    playerEffectsVolume = effects;
    if (!initialised)
        return;
    for (int group = 0; group < GroupCount; ++group)
        GetGroupSettings(group).volume = PlayerVolumeOf(group);
    RefreshVolumes();
}

float SoundEngine::PlayerVolumeOf(int group) const
{
    return group == MusicGroup ? playerMusicVolume : playerEffectsVolume;
}

void SoundEngine::Update(float dt)
{
    // Voices go first, so one that ends in this update can be collected in the same call.
    for (Voice* voice : activeVoices)
        voice->Update(dt);
    CollectReleasedVoices();
    MusicPlayer::Instance()->Update(dt);
}

void SoundEngine::CollectReleasedVoices()
{
    // ReturnToPool changes activeVoices and freePool but not releaseList, which erase_if is
    // walking.
    std::erase_if(releaseList, [this](Voice* voice) {
        if (voice->IsPlaying())
            return false;
        ReturnToPool(voice);
        return true;
    });
}

void SoundEngine::ReturnToPool(Voice* voice)
{
    voice->Stop();
    std::erase(activeVoices, voice);
    freePool.push_back(voice);
}

void SoundEngine::Shutdown()
{
    // Released voices pass through the pool, playing or not, so that the loop after this deletes
    // them.
    for (Voice* voice : releaseList)
        ReturnToPool(voice);
    releaseList.clear();
    for (Voice* voice : freePool) {
        voice->Stop();
        delete voice;
    }
    freePool.clear();
    activeVoices.clear();
    for (AudioEventList* list : eventLists)
        DeleteEventList(list);
    eventLists.clear();
}

void SoundEngine::AddEventList(AudioEventList* list)
{
    eventLists.push_back(list);
}

void SoundEngine::PopEventList()
{
    if (eventLists.empty())
        return;
    AudioEventList* list = eventLists.back();
    // Stopped before the samples go: the last Unload of a name deletes its samples, which a voice
    // might still be playing.
    for (Voice* voice : activeVoices)
        voice->Stop();
    CollectReleasedVoices();
    // Voices their owners still hold stay theirs, stopped and no longer
    // updated.
    activeVoices.clear();
    for (int i = 0; i < list->GetEventCount(); ++i)
        SampleManager::Instance()->Unload(list->GetEvent(i).GetName());
    DeleteEventList(list);
    eventLists.pop_back();
}

void SoundEngine::DeleteEventList(AudioEventList* list)
{
    // The group's cast may outlive the list; it must not point at it.
    if (Cast* cast = CastManager::Instance()->FindCastOf(list))
        cast->Remove(list);
    delete list;
}

SoundEngine::Voice* SoundEngine::AllocateVoice(const char* eventName)
{
    const AudioEvent* event = nullptr;
    // Searched from the oldest list on: when two lists have an event of this name, the one added
    // first supplies it.
    for (AudioEventList* list : eventLists) {
        event = list->FindEvent(eventName);
        if (event != nullptr)
            break;
    }
    if (event == nullptr) {
        Debug::Print("voice is missing: %s\n", eventName);
        return nullptr;
    }
    Voice* voice = nullptr;
    if (freePool.empty()) {
        voice = new Voice();
    } else {
        voice = freePool.back();
        freePool.pop_back();
    }
    voice->InitFromEvent(*event);
    activeVoices.push_back(voice);
    return voice;
}

SoundEngine::Voice* SoundEngine::CreateVoice(const char* eventName)
{
    return Instance()->AllocateVoice(eventName);
}

SoundEngine::Voice* SoundEngine::CreateVoiceFadeIn(const char* eventName)
{
    Voice* voice = Instance()->AllocateVoice(eventName);
    if (voice != nullptr)
        voice->FadeIn();
    return voice;
}

void SoundEngine::PlaySound(const char* eventName)
{
    Voice* voice = AllocateVoice(eventName);
    if (voice == nullptr)
        return;
    voice->Play();
    // Released at once, as no caller holds it; it plays on and returns to the pool when done.
    releaseList.push_back(voice);
}

void SoundEngine::ReleaseVoice(Voice*& voice)
{
    // The voice is not stopped here. The caller's pointer is cleared because the voice may soon
    // serve another event.
    if (voice != nullptr)
        releaseList.push_back(voice);
    voice = nullptr;
}

void SoundEngine::FadeOutAndRelease(Voice*& voice)
{
    if (voice == nullptr)
        return;
    // The voice stays in activeVoices, so Update goes on updating it during the fade until it
    // stops playing.
    voice->FadeOut();
    ReleaseVoice(voice);
}

SoundEngine::GroupSettings& SoundEngine::GetGroupSettings(int index)
{
    // An index outside the range gets the nearest group, so -1 means group 0.
    return groups[static_cast<size_t>(std::clamp(index, 0, GroupCount - 1))];
}

void SoundEngine::SetGroupSettings(int index, const GroupSettings& settings)
{
    GetGroupSettings(index) = settings;
    RefreshVolumes();
}

void SoundEngine::RefreshVolumes()
{
    // GetGroupVolume answers from this copy, so a volume written through GetGroupSettings shows
    // there only after this call. It is filled before the voices and the music player are told, so
    // that they can find the new values.
    for (int group = 0; group < GroupCount; ++group)
        publishedVolumes[static_cast<size_t>(group)] = groups[static_cast<size_t>(group)].volume;
    for (Voice* voice : activeVoices)
        voice->SetVolume(voice->GetVolumeFactor());
    MusicPlayer::Instance()->ResetStreamVolume();
}

float SoundEngine::GetGroupVolume(int index) const
{
    return publishedVolumes[static_cast<size_t>(std::clamp(index, 0, GroupCount - 1))];
}

void SoundEngine::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("SoundEngine", name);
    serializer.BeginGroup("SoundGroup", name);
    serializer.EndGroup();
    serializer.EndGroup();
}
