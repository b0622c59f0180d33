/*
 * Keeps an ordered list of object pointers, each marked as owned or not, and finds them by
 * identity or by name. IndexOf is the shared search behind InsertAfter, Find and Remove. Removing
 * a member never deletes it; only the destructor does, and only for owned members still in the
 * list.
 */
#include "Library/Core/Objects/Cast.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/Object.h"

#include <algorithm>

Cast::Cast(const char* name, const char* settingsPath, int lifetimeKey)
    : name(name)
    , settingsPath(settingsPath)
    , lifetimeKey(lifetimeKey)
{
}

Cast::~Cast()
{
    // CastManager::RemoveCast empties a cast before erasing it, so on that path nothing is left to
    // delete here.
    for (const Member& member : members) {
        if (member.owned)
            delete member.object;
    }
}

void Cast::Add(Object* object, const char* memberName, bool owned)
{
    object->SetName(memberName);
    members.push_back({ object, owned });
}

bool Cast::InsertAfter(Object* object, const char* memberName, const Object* other, bool owned)
{
    // The name is set before other is looked up, so the object keeps the new name even when false
    // is returned.
    object->SetName(memberName);
    Debug::Print("searching for name: %s\n", other != nullptr ? NameOf(*other) : "");
    const int before = IndexOf(other);
    if (before < 0) {
        Debug::ShowMessageBox("Error finding objectBefore entry\n");
        return false;
    }
    members.insert(members.begin() + before + 1, { object, owned });
    return true;
}

int Cast::IndexOf(const Object* object) const
{
    const auto found
        = std::find_if(members.begin(), members.end(), [object](const Member& m) { return m.object == object; });
    return found != members.end() ? static_cast<int>(found - members.begin()) : -1;
}

const Cast::Member* Cast::Find(const Object* object) const
{
    // The pointer leads into the vector, so adding or removing members can invalidate it.
    const int index = IndexOf(object);
    return index >= 0 ? &members[index] : nullptr;
}

Object* Cast::FindNamed(const char* memberName) const
{
    // Names may repeat, and the earliest member in order wins.
    for (const Member& member : members) {
        if (member.object->IsNamed(memberName))
            return member.object;
    }
    return nullptr;
}

bool Cast::Remove(const Object* object)
{
    const int index = IndexOf(object);
    if (index < 0)
        return false;
    members.erase(members.begin() + index);
    return true;
}

void Cast::Dump() const
{
    Debug::Print("    Cast Members:\n");
    for (const Member& member : members)
        Debug::Print("      %s\n", NameOf(*member.object));
}
