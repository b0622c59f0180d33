// The terrain of the loaded level, as far as the engine asks it about the
// ground. No level terrain is loaded yet, so there is no ground anywhere:
// every ground height answers the no-hit value, which callers read as "no
// ground" (anything below -500).
#pragma once

#include "Library/Core/Singleton.h"

class TerrainManager : public Singleton<TerrainManager>
{
public:
    // What a ground query answers where its ray hits nothing.
    static constexpr float NoGroundHeight = -1000.0f;

    // The height of the ground under (x, z), looked for from 1000 units up
    // over 2000 units straight down.
    float GetGroundHeight(float x, float z) const;

private:
    friend class Singleton<TerrainManager>;
    TerrainManager() = default;
};
