/*
 * Builds audio groups and takes them down again in reverse order. LoadAudioGroup makes the cast,
 * has ReadAudioGroupFile fill an event list and register it with the sound engine, then adds the
 * list to the cast and pushes the group's name. PopGroup removes the engine's list and the name
 * together, which keeps the two stacks level.
 */
#include "Library/Audio/AudioRegistry.h"

#include "Library/Audio/AudioEventList.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Audio/SoundListFile.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Core/Base/PerformanceTimer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"

void AudioRegistry::Advance() const
{
    LoadingProgress::Advance(1, false);
}

void AudioRegistry::LoadAudioGroup(const char* group, const char* settingsFile, int castKey)
{
    const PerformanceTimer timer;
    const String path = String::FromFormat("<CP>\\Sfx\\%s.txt", group);
    if (FileSystem::Instance()->Exists(path.CStr())) {
        const String castName = String::FromFormat("%sSFX", group);
        Cast* cast = CastManager::Instance()->CreateCast(castName.CStr(), settingsFile, castKey);
        AudioEventList* list = ReadAudioGroupFile(group, path.CStr());
        // The list goes into the cast with its events already made, because its Serialize only
        // visits names it holds.
        cast->Add(list, "SFX", false);
        Advance();
        groups.push_back(group);
    }
    timer.Print(group);
}

AudioEventList* AudioRegistry::ReadAudioGroupFile(const char* group, const char* path)
{
    auto* list = new AudioEventList();
    SoundEngine::Instance()->AddEventList(list);
    PerformanceTimer timer;
    std::vector<SoundListFile::Entry> entries;
    SoundListFile::Read(path, entries);
    for (const SoundListFile::Entry& entry : entries) {
        // An event the full list refuses loads no sample, yet its entry still counts as a step of
        // progress.
        if (list->AddEvent(entry.name.CStr()) != nullptr)
            SampleManager::Instance()->Load(entry.name.CStr(), entry.file.CStr(),
                SampleManager::VolumeControl | SampleManager::FrequencyControl | SampleManager::PanControl);
        Advance();
    }
    Debug::Print("Load AudioGroup: %s %f\n", group, timer.GetElapsedSeconds());
    return list;
}

void AudioRegistry::PopGroup()
{
    SoundEngine::Instance()->PopEventList();
    if (!groups.empty())
        groups.pop_back();
}

void AudioRegistry::Shutdown()
{
    while (!groups.empty())
        PopGroup();
    // Popping keeps the vector's capacity; assigning a new vector lets go of that too.
    groups = std::vector<String>();
}
