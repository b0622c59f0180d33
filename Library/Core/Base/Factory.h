// A registry from class names to creator functions, one per base class.
//
// Every class that data names (game states, level and cast elements, menu
// widgets and logics, scripts, sound loaders) registers itself by its exact
// class name from a static initialiser in its own source file:
//
//     static Factory<GameState>::Registrar<CityState> registerCityState("CityState");
//
// so adding a creatable class never touches a central list. The registry of a
// base is built by the first registration and destroyed at exit. Names are
// matched exactly, case included. Create of an unknown name answers null and,
// when asked to report, shows "Factory: could not create: [<name>]". The
// registry never owns what it creates. It holds at most 64 classes; a
// registration beyond that is refused with an error line.
#pragma once

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/String.h"

#include <new>

template <class Base> class Factory
{
public:
    using Creator = Base* (*)();
    using Map = HashMap<String, Creator>;
    static constexpr int Capacity = 64;

    // Registers Concrete under name when constructed.
    template <class Concrete> struct Registrar
    {
        explicit Registrar(const char* name) { Instance()->Register(name, &Make<Concrete>); }
    };

    static Factory* Instance()
    {
        static Factory registry;
        return &registry;
    }

    bool Register(const String& name, Creator creator) { return entries.Insert(name, creator); }
    bool Contains(const String& name) const { return entries.Contains(name); }
    // The entry (name and creator) of a registered name; null for a name
    // that is not registered.
    const typename Map::Slot* Get(const String& name) const { return entries.Get(name); }

    Base* Create(const String& name, bool report) const
    {
        const typename Map::Slot* entry = entries.Get(name);
        if (entry == nullptr) {
            if (report)
                Debug::ShowMessageBox("Factory: could not create: [%s]", name.CStr());
            return nullptr;
        }
        return entry->value();
    }

    void Dump(const char* title) const
    {
        Debug::Print("%s\n", title != nullptr ? title : "Factory Entries:");
        for (int i = entries.Begin(); i != entries.End(); i = entries.Next(i))
            Debug::Print("  %s\n", entries.At(i).key.CStr());
        Debug::Print("\n");
    }

    // The registered entries in slot order, for owners that make one of each:
    // for (int i = f.Begin(); i != f.End(); i = f.Next(i)) f.Create(f.NameAt(i), true)...
    int Begin() const { return entries.Begin(); }
    int Next(int i) const { return entries.Next(i); }
    int End() const { return entries.End(); }
    const String& NameAt(int i) const { return entries.At(i).key; }

private:
    template <class Concrete> static Base* Make() { return new (std::nothrow) Concrete(); }

    Factory()
        : entries(Capacity)
    {
    }

    Map entries;
};
