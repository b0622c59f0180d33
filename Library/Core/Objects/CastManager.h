// CastManager: the owner of every cast, of the objects that settings files
// create by class name, and of the element container through which the
// states update and draw their scene elements.
//
// Ownership: a cast owns the members it created (dynamic objects); the
// element container only refers to elements and never deletes one. Every
// path that deletes an owned member (removing its cast, DeleteObject, the
// shut-down) first takes it out of the container, so no element is deleted
// twice or left behind as a dangling entry. Registered members are never
// deleted here.
//
// The container keeps three groups, chosen by the element's flags when it
// is added: the first group (updated and drawn by the states' element pass),
// the second (lateRender: updated, drawn by the second pass) and the third
// (selfManaged: neither, kept only so it can be found by name).
//
// Settings files are object-settings text with blocks that begin with an
// "OBJECT START" or "DYNAMIC OBJECT START" line, then a class line and a
// name line (their texts between the first two double quotes), then the
// object's settings. A block fills the cast's member of that name (letter
// case aside); a dynamic block whose object is missing creates it by class
// name first. Blocks that name nothing are passed over with a console line.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/GameElementBase.h"

#include <memory>
#include <vector>

class MemFile;
class Ray;

class CastManager : public Singleton<CastManager>
{
public:
    // Lifetime keys of casts.
    enum Lifetime
    {
        WholeRun = 0, // "misc" and "global"
        CurrentState = 1, // removed when the state exits
    };

    CastManager() = default;
    ~CastManager() override { DeleteAllCasts(); }

    Cast* CreateCast(const char* name, const char* settingsPath, int lifetimeKey);
    // The first cast of exactly that name, or null.
    Cast* GetCast(const char* name) const;
    bool HasCast(const char* name) const { return GetCast(name) != nullptr; }
    int GetCastCount() const { return static_cast<int>(casts.size()); }
    Cast* GetCastAt(int index) const { return casts[index].get(); }
    Cast* FindCastOf(const Object* object) const;
    // Remembers the cast of that name (or null) and answers the one before.
    Cast* SetCurrentCast(const char* name);

    void RemoveCasts(int lifetimeKey);
    // Owned members leave the element container and are deleted with the
    // cast; registered members stay untouched.
    void RemoveCast(Cast* cast);
    // Removes every cast, as RemoveCast does; the last step at program end.
    void DeleteAllCasts();
    // Deletes the object when it is an owned member of a cast; otherwise
    // does nothing.
    void DeleteObject(Object* object);
    // Moves an owned member right after other in other's cast.
    void MoveAfter(Object* object, const Object* other);
    // Renames an owned member; "cast|name" also moves it into that cast when
    // a cast of that name exists.
    void Rename(Object* object, const char* newName);

    // Creates className through GameElementFactory, adds it to the element
    // container and, when cast is given, to the cast as an owned member.
    // Without a name it is called "<class>_<n>", n counting every dynamic
    // object of the run. Null when the class is not registered.
    GameElementBase* CreateDynamicObject(Cast* cast, const char* className, const char* name);
    // Reads the cast's settings file, then reports one step of loading
    // progress.
    void LoadSettings(Cast* cast, const char* path);
    // Queues every cast's file for preloading, then loads them in order.
    void LoadAllSettings();

    void AddElement(GameElementBase* element);
    // Does nothing for an element that is not in the container.
    void RemoveElement(GameElementBase* element);
    void UpdateElements(float dt);
    void RenderFirstGroup();
    void RenderSecondGroup();
    // The first element of exactly that name, first group first.
    GameElementBase* FindElement(const char* name) const;
    // Of the elements in front of the ray's origin whose position lies within
    // 2 units of the ray's line, the n-th (from 0) nearest to the origin along
    // the ray; elements behind the origin are never picked.
    GameElementBase* PickElement(const Ray& ray, int n) const;

    void Dump() const;

private:
    enum Group
    {
        FirstGroup,
        SecondGroup,
        SelfManagedGroup,
        GroupCount,
    };

    static Group GroupOf(const GameElementBase& element);
    // Takes an owned object out of the container and deletes it.
    void DestroyOwned(Object* object);
    // Reads the block after a marker line into its object, found or
    // created; a block without one is passed over.
    void LoadBlock(Cast& cast, MemFile& file, const char* path, bool dynamic);

    std::vector<std::unique_ptr<Cast>> casts;
    std::vector<GameElementBase*> groups[GroupCount];
    int dynamicObjectCount = 0;
    Cast* currentCast = nullptr;
};

// The first object named name (exactly) in any cast, in cast and member
// order, when it is a T; null when there is none or it is of another type.
// The terrain's lookups are one line each:
//     TerrainElement* FindTerrainElement(const char* name) { return FindCastObject<TerrainElement>(name); }
template <class T> T* FindCastObject(const char* name)
{
    const CastManager* manager = CastManager::Instance();
    for (int c = 0; c < manager->GetCastCount(); ++c) {
        const Cast* cast = manager->GetCastAt(c);
        for (int m = 0; m < cast->GetMemberCount(); ++m) {
            Object* object = cast->GetMemberAt(m).object;
            if (object->GetName() != nullptr && String(object->GetName()) == name)
                return dynamic_cast<T*>(object);
        }
    }
    return nullptr;
}
