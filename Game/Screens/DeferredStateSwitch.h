// A state switch asked for by a menu logic and carried out in the first
// update in which the menus are idle (none opening or closing), so a screen
// never leaves while its menus are still moving. A later request before the
// switch replaces the earlier one. Main thread only.
#pragma once

#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/String.h"

class DeferredStateSwitch
{
public:
    void Request(const String& name, const StateParameters& parameters);
    // Switches when a request waits and the menus are idle.
    void Update();
    bool IsPending() const { return pending; }
    const String& GetName() const { return name; }
    const StateParameters& GetParameters() const { return parameters; }

private:
    bool pending = false;
    String name;
    StateParameters parameters;
};
