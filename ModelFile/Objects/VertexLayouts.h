// The working records of the vertex operations: the weight arrays every
// vertex's bone weights are normalised in, and the spatial record (position,
// normal, tangent, binormal and their cross product, three floats each) that
// transformation and renormalisation convert each vertex into and back.
#pragma once

#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

namespace sinew {

constexpr int32_t MaximumVertexBoneCount = 256;

#pragma pack(push, 1)
struct VertexWeightArrays
{
    float BoneWeights[MaximumVertexBoneCount];
    uint32_t BoneIndices[MaximumVertexBoneCount];
};

struct SpatialVertex
{
    float Position[3];
    float Normal[3];
    float Tangent[3];
    float Binormal[3];
    float TangentBinormalCross[3];
};
#pragma pack(pop)

extern const SinewDataTypeMember SpatialVertexType[];

} // namespace sinew
