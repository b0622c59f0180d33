// The ground the grass asks in the game: the level's terrain. A point hits
// the walkable sector under it (through the terrain manager's ground
// question), and that sector's decoration meshes grow there, picked by the
// ground colour's alpha. Main thread only.
#pragma once

#include "Game/World/GrassGround.h"

class TerrainGrassGround : public GrassGround
{
public:
    bool GetGroundInfo(float x, float z, Sample& sample) override;
};
