// A named item of a menu, in the least form the loading screen needs. The
// menu subsystem replaces it with its widget classes.
#pragma once

#include "Library/Core/String.h"

class MenuItem
{
public:
    explicit MenuItem(const String& name)
        : name(name)
    {
    }
    virtual ~MenuItem() = default;

    const String& GetName() const { return name; }

private:
    String name;
};
