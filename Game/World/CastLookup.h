// Looking up a level object by name in one cast: the yard, the town and the
// paddock find their position elements and paths this way ("AnimalHouses",
// "Positions", "Paths"), the yard's games the pieces of the level they
// hide ("Level").
//
// Contract:
// - The answer is the first member of the named cast whose name equals the
//   given one exactly and that is of the asked class; null when the cast is
//   missing, when no member has that name or when the named members are of
//   another class. Nothing is logged: callers decide what a miss means.
// - Main thread only (the cast manager's casts).
#pragma once

#include "Library/Core/Objects/CastManager.h"

#include <cstring>

class CameraTriggerElement;
class Path;
class PositionElement;
class TerrainElement;

template <class T> T* FindObjectInCast(const char* castName, const char* name)
{
    const Cast* cast = castName != nullptr ? CastManager::Instance()->GetCast(castName) : nullptr;
    if (cast == nullptr || name == nullptr)
        return nullptr;
    for (int m = 0; m < cast->GetMemberCount(); ++m) {
        Object* object = cast->GetMemberAt(m).object;
        if (object->GetName() == nullptr || std::strcmp(object->GetName(), name) != 0)
            continue;
        if (T* found = dynamic_cast<T*>(object))
            return found;
    }
    return nullptr;
}

TerrainElement* FindTerrainElementInCast(const char* castName, const char* name);
PositionElement* FindPositionElementInCast(const char* castName, const char* name);
CameraTriggerElement* FindCameraTriggerElementInCast(const char* castName, const char* name);
Path* FindPathInCast(const char* castName, const char* name);
