// Cast: a named group of named objects whose settings come from one
// object-settings file.
//
// Members are kept in order. An owned member was created from the cast's
// settings file and belongs to the cast: deleting the cast deletes it. Any
// other member belongs to whoever registered it (a manager's tuning object)
// and outlives the cast. Casts are made, emptied and deleted by the
// CastManager, which also takes owned scene elements out of its element
// container before they die; nothing else deletes a cast.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <vector>

// The object's name, or an empty text when it has none, for messages.
inline const char* NameOf(const Object& object)
{
    return object.GetName() != nullptr ? object.GetName() : "";
}

class Cast
{
public:
    struct Member
    {
        Object* object;
        bool owned;
    };

    Cast(const char* name, const char* settingsPath, int lifetimeKey);
    ~Cast();
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    // Names the object and appends it; names are not checked for clashes.
    void Add(Object* object, const char* name, bool owned);
    // Names the object and inserts it right after other; false (with a
    // message box) when other is no member.
    bool InsertAfter(Object* object, const char* name, const Object* other, bool owned);
    // By identity; null when the object is no member.
    const Member* Find(const Object* object) const;
    // The first member named name, letter case aside.
    Object* FindNamed(const char* name) const;
    // Takes the member out without deleting it; false when it is none.
    bool Remove(const Object* object);

    int GetMemberCount() const { return static_cast<int>(members.size()); }
    const Member& GetMemberAt(int index) const { return members[index]; }
    const String& GetName() const { return name; }
    const String& GetSettingsPath() const { return settingsPath; }
    int GetLifetimeKey() const { return lifetimeKey; }
    void Dump() const;

private:
    int IndexOf(const Object* object) const;

    std::vector<Member> members;
    String name;
    String settingsPath;
    int lifetimeKey;
};
