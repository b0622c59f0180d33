// The profiler's place in the engine.
//
// The intro state obtains it once; on this platform it measures nothing and
// has no operations beyond Instance. Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

class Profiler : public Singleton<Profiler>
{
};
