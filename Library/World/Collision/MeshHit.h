// One triangle a collision mesh's ray met: the triangle's number (its
// indices are 3 triangle .. 3 triangle + 2), its three vertex indices, the
// barycentric weights of the point met (weight0 P[index0] + weight1
// P[index1] + weight2 P[index2]) and the distance along the ray, all in
// the mesh's own space.
#pragma once

struct MeshHit
{
    int triangle = 0;
    int index0 = 0;
    int index1 = 0;
    int index2 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float t = 0.0f;
};
