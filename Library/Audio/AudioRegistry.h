// The registry of loaded audio groups, in the least form the game states
// need: it keeps the names of the groups in the order they were loaded, and
// loads no events yet. The audio subsystem replaces it.
#pragma once

#include "Library/Core/Singleton.h"
#include "Library/Core/String.h"

#include <vector>

class AudioRegistry : public Singleton<AudioRegistry>
{
public:
    void LoadAudioGroup(const String& group, const String& settingsFile, int flag) { groups.push_back(group); }
    void RemoveLastGroup()
    {
        if (!groups.empty())
            groups.pop_back();
    }
    void Exit() { groups.clear(); }
    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    const String& GetGroupName(int index) const { return groups[index]; }

private:
    std::vector<String> groups;
};
