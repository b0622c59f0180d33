// A path under another class name, for the level files that name it so.
#pragma once

#include "Game/World/Path.h"

class GuestPath : public Path
{
public:
    const char* GetClassName() const override { return "GuestPath"; }
};
