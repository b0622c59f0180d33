// AudioRegistry: loads audio groups and keeps their names as a stack.
//
// An audio group is the text file "<CP>\Sfx\<group>.txt": each line holds an
// event name and a sound file, as SoundListFile reads them. Loading a group makes its
// event list, hands it to the sound engine, loads one sample set per event
// and puts the list, as "SFX", into a new cast "<group>SFX" whose settings
// file gives the events their values. A group without a file loads and
// registers nothing.
//
// The stack's bottom is the shared group loaded at start-up; states push
// their own and pop back to it when they leave. The names stay in step with
// the sound engine's event lists.
//
// Threads: main thread only. Singleton.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <vector>

class AudioEventList;

class AudioRegistry : public Singleton<AudioRegistry>
{
public:
    void LoadAudioGroup(const char* group, const char* settingsFile, int castKey);
    void PopGroup();
    void Shutdown();
    // Reads the group file at path into a new list already registered with
    // the sound engine; the file must exist.
    AudioEventList* ReadAudioGroupFile(const char* group, const char* path);

    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    const String& GetGroupName(int index) const { return groups[index]; }

private:
    // One step of loading progress per loaded event and per loaded group.
    void Advance() const;

    std::vector<String> groups;
};
