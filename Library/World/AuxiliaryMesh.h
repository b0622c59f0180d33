// A mesh that the terrain manager shares by name among the ground sectors
// that decorate themselves with it (grass tufts and the like). The manager
// owns it and counts its users; the path is emptied once the mesh is read.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <memory>

struct AuxiliaryMesh
{
    String name;
    String path;
    std::unique_ptr<Mesh> mesh;
    int references = 0;
};
