// The debug drawing facility.
//
// Code that would draw collision shapes, terrain areas, way-point paths or
// help lines only obtains this instance; on this platform it draws nothing
// and stores nothing. It is an Object so that the main program can list it
// in the "misc" cast as "Debug Display", where the editor finds it; it has
// no settings of its own. Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

class DebugDisplay : public Object, public Singleton<DebugDisplay>
{
public:
    const char* GetClassName() const override { return "DebugDisplay"; }
};
