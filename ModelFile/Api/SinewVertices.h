// Vertex data: the component naming every vertex type follows, the vertex
// layouts the library publishes, and the operations on vertex arrays.
//
// A vertex type is a type definition whose members are the components.
// Components are found by name: "Position", "Normal", "Tangent", "Binormal",
// "TangentBinormalCross" (three floats each in the published layouts),
// "BoneWeights" (normalised bytes summing to one) and "BoneIndices" (indices
// into the mesh's bone bindings; one UInt32 and no weights for a vertex bound
// rigidly to one bone) are the spatial components; "TextureCoordinates<n>",
// "DiffuseColor<n>", "SpecularColor<n>" and any other member are channels.
// Arrays of vertices are a count, a type and the first vertex, the vertices
// lying one type size apart. Converting into a layout is single-object
// conversion (members the source lacks become zero); writing back or writing
// one component is a merge (members the source lacks keep their values).
// Nothing here allocates.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

// The published layouts: after "Sinew" the letters name the members in order
// (P position, W bone weights and indices, N normal, G tangent, B binormal,
// T texture coordinates 0) and the digits their widths; W2 and W4 are
// NormalUInt8 weights followed by UInt8 indices, W1 one UInt32 index.
// SinewPWNGT31332VertexType carries three texture coordinates, not two.
SINEW_API const SinewDataTypeMember SinewP3VertexType[];
SINEW_API const SinewDataTypeMember SinewPT32VertexType[];
SINEW_API const SinewDataTypeMember SinewPN33VertexType[];
SINEW_API const SinewDataTypeMember SinewPNT332VertexType[];
SINEW_API const SinewDataTypeMember SinewPNT333VertexType[];
SINEW_API const SinewDataTypeMember SinewPNG333VertexType[];
SINEW_API const SinewDataTypeMember SinewPNGT3332VertexType[];
SINEW_API const SinewDataTypeMember SinewPNTG3323VertexType[];
SINEW_API const SinewDataTypeMember SinewPNGB3333VertexType[];
SINEW_API const SinewDataTypeMember SinewPNGBT33332VertexType[];
SINEW_API const SinewDataTypeMember SinewPNGBT33333VertexType[];
SINEW_API const SinewDataTypeMember SinewPWN313VertexType[];
SINEW_API const SinewDataTypeMember SinewPWN323VertexType[];
SINEW_API const SinewDataTypeMember SinewPWN343VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNT3132VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNT3232VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNT3432VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNG3133VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNG3233VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNG3433VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGT31332VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGT32332VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGT34332VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGB31333VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGB32333VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGB34333VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGBT313332VertexType[];
SINEW_API const SinewDataTypeMember SinewPWNGBT323332VertexType[];
SINEW_API const SinewDataTypeMember
    SinewPWNGBT343332VertexType[]; // "Tangent", "Binormal" and "TangentBinormalCross", three floats each.
SINEW_API const SinewDataTypeMember SinewGBX333VertexType[];
// The weight normalisation's working record: 256 float weights, then 256
// UInt32 bone indices.
SINEW_API const SinewDataTypeMember SinewVertexWeightArraysType[];

SINEW_API void SinewConvertVertexLayouts(int32_t count, const SinewDataTypeMember* sourceType,
    const void* sourceVertices, const SinewDataTypeMember* destinationType, void* destinationVertices);

// Makes every vertex's "BoneWeights" sum to exactly one: the weights are
// scaled by 1/sum (unless all are zero), every later slot whose weight is zero
// takes the first slot's bone index, and the stored integers are corrected by
// SinewEnsureExactOneNorm. Nothing happens for a type without weights; a
// weights member wider than 256 is refused with an error (origin Mesh) and
// the vertices are left unchanged.
SINEW_API void SinewOneNormalizeWeights(int32_t count, const SinewDataTypeMember* vertexType, void* vertices);
// Corrects one vertex's stored weights (the member and its data) so that they
// sum to the kind's full value (255, 127, 65535, 32767): a shortfall is added
// one by one from the first element on, an excess taken from the last. Real
// weights are left alone; any other kind is an error (origin Mesh).
SINEW_API void SinewEnsureExactOneNorm(const SinewDataTypeMember* weightsMember, void* weights);

// Applies the affine transform (translation t, row-major linear part L, its
// inverse M) to the spatial components: positions become L p + t, tangents
// and binormals L v, normals and tangent-binormal crosses transpose(M) v.
// With renormalise, the four directions are then made unit length; one no
// longer than 0.00001 becomes (0, 0, 0).
SINEW_API void SinewTransformVertices(int32_t count, const SinewDataTypeMember* vertexType, void* vertices,
    const float* translation3, const float* linear3x3, const float* inverseLinear3x3, bool renormalize);
// Makes the four directions unit length by the same rule; positions stay.
SINEW_API void SinewNormalizeVertices(int32_t count, const SinewDataTypeMember* vertexType, void* vertices);

// Component names with their set number ("%s%d"); the buffer holds 64 chars.
SINEW_API void SinewGetVertexTextureCoordinatesName(int32_t index, char* buffer);
SINEW_API void SinewGetVertexDiffuseColorName(int32_t index, char* buffer);
SINEW_API void SinewGetVertexSpecularColorName(int32_t index, char* buffer);

// Whether the name is one of the seven spatial names, exactly (case counts).
SINEW_API bool SinewIsSpatialVertexMember(const char* name);
// The width of "BoneWeights", else of "BoneIndices", else 0.
SINEW_API int32_t SinewGetVertexBoneCount(const SinewDataTypeMember* vertexType);
// Members that are not spatial.
SINEW_API int32_t SinewGetVertexChannelCount(const SinewDataTypeMember* vertexType);
// Members not named exactly "BoneWeights"; 0 for a null type.
SINEW_API int32_t SinewGetVertexComponentCount(const SinewDataTypeMember* vertexType);
// The position of the first member of that name, or -1.
SINEW_API int32_t SinewGetVertexComponentIndex(const char* name, const SinewDataTypeMember* vertexType);
// The tool's name of a component, from the vertex data's component names.
SINEW_API const char* SinewGetVertexComponentToolName(const char* name, const SinewVertexData* vertexData);

// Converts one vertex into the given type; an index outside the vertex data
// logs an error (origin VertexLayout) and writes an empty object instead.
SINEW_API void SinewGetSingleVertex(
    const SinewVertexData* vertexData, int32_t vertexIndex, const SinewDataTypeMember* as, void* destination);

// Merge three floats into one component of one vertex; a vertex without
// that component is left unchanged.
SINEW_API void SinewSetVertexPosition(const SinewDataTypeMember* vertexType, void* vertex, const float* position3);
SINEW_API void SinewSetVertexNormal(const SinewDataTypeMember* vertexType, void* vertex, const float* normal3);
SINEW_API void SinewSetVertexColor(
    const SinewDataTypeMember* vertexType, void* vertex, int32_t colorIndex, const float* color3);
SINEW_API void SinewSetVertexUVW(
    const SinewDataTypeMember* vertexType, void* vertex, int32_t coordinateSetIndex, const float* uvw3);
