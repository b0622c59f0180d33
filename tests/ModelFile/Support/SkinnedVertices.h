// The vertex a skinned mesh stores (four byte weights and bone slots) and
// the vertex the deformer writes for drawing, with the type definition of
// the first, as the skinning tests and benchmark hand them to the deformer.
#pragma once

#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

#pragma pack(push, 1)
struct SkinnedVertex
{
    float Position[3];
    uint8_t BoneWeights[4];
    uint8_t BoneIndices[4];
    float Normal[3];
    float TextureCoordinates0[2];
};
struct RenderVertex
{
    float Position[3];
    float Normal[3];
    float TextureCoordinates0[2];
};
#pragma pack(pop)

inline const SinewDataTypeMember kSkinnedType[] = {
    { SinewReal32Member, "Position", nullptr, 3, {}, nullptr },
    { SinewNormalUInt8Member, "BoneWeights", nullptr, 4, {}, nullptr },
    { SinewUInt8Member, "BoneIndices", nullptr, 4, {}, nullptr },
    { SinewReal32Member, "Normal", nullptr, 3, {}, nullptr },
    { SinewReal32Member, "TextureCoordinates0", nullptr, 2, {}, nullptr },
    {},
};
