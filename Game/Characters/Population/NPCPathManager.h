// NPCPathManager: the level's NPC paths, collected from the cast "NPCPaths"
// when the yard or the town starts, and the one place that hands a free
// path between two named places to a walking NPC.
//
// Contract:
// - The paths belong to their cast; the manager only lists them, so Clear
//   must run before the cast goes.
// - A place pattern is split at its first "*": the part before it must
//   begin the name (letter case aside), the part after it, when there is
//   one, must appear in the rest of the name (letter case counts). Without
//   "*" a pattern is a prefix, so "Chair1" also finds "Chair10"; an empty
//   pattern matches every name.
// - FindFreePath picks at random among the matching free paths (the game's
//   one generator) and marks the one it answers as held; whoever holds it
//   sets it free again.
// - Singleton; main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

#include <vector>

class NPCPath;

class NPCPathManager : public Singleton<NPCPathManager>, public Object
{
public:
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "NPCPathManager"; }

    void Init();
    void Clear() { paths.clear(); }
    NPCPath* FindFreePath(const char* start, const char* end);
    static bool MatchesPattern(const char* name, const char* pattern);

    const std::vector<NPCPath*>& GetPaths() const { return paths; }

private:
    std::vector<NPCPath*> paths; // the cast's
};
