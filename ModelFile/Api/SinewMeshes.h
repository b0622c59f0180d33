// Meshes, triangle topologies and skeletons: the accessors the game reads a
// mesh through, copies into other layouts and index sizes, the topology
// operations and the skeleton operations (bone lookup, skeleton-relative
// rest transforms, level-of-detail bone counts).
//
// A mesh's topology is its PrimaryTopology and its vertex data its
// PrimaryVertexData. The plain accessors answer 0 or null for a mesh without
// them and log nothing; the copies and the morph accessors log their errors
// under the origin Mesh. Nothing here allocates.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

// The mesh is never null. The primary vertex data's type, count and first
// vertex; null or 0 without vertex data.
SINEW_API const SinewDataTypeMember* SinewGetMeshVertexType(const SinewMesh* mesh);
SINEW_API int32_t SinewGetMeshVertexCount(const SinewMesh* mesh);
SINEW_API void* SinewGetMeshVertices(const SinewMesh* mesh);
// The same for a morph target; null or 0 for one without vertex data, and
// with an error (origin Mesh) for an index outside the morph targets.
SINEW_API const SinewDataTypeMember* SinewGetMeshMorphVertexType(const SinewMesh* mesh, int32_t morphIndex);
SINEW_API int32_t SinewGetMeshMorphVertexCount(const SinewMesh* mesh, int32_t morphIndex);
SINEW_API void* SinewGetMeshMorphVertices(const SinewMesh* mesh, int32_t morphIndex);
// The primary topology's material groups; 0 and null without a topology.
SINEW_API int32_t SinewGetMeshTriangleGroupCount(const SinewMesh* mesh);
SINEW_API SinewTriMaterialGroup* SinewGetMeshTriangleGroups(const SinewMesh* mesh);
// The 32-bit indices when there are any, else the 16-bit ones; 0 and null
// without a topology or without indices.
SINEW_API int32_t SinewGetMeshIndexCount(const SinewMesh* mesh);
SINEW_API int32_t SinewGetMeshTriangleCount(const SinewMesh* mesh);
SINEW_API int32_t SinewGetMeshBytesPerIndex(const SinewMesh* mesh);
SINEW_API void* SinewGetMeshIndices(const SinewMesh* mesh);
// Bound to fewer than two bones.
SINEW_API bool SinewMeshIsRigid(const SinewMesh* mesh);
// Copies into the caller's layout or index size; a mesh (or morph target)
// without vertices or indices is reported (origin Mesh) and nothing is
// written.
SINEW_API void SinewCopyMeshVertices(
    const SinewMesh* mesh, const SinewDataTypeMember* destinationType, void* destination);
SINEW_API void SinewCopyMeshMorphVertices(
    const SinewMesh* mesh, int32_t morphIndex, const SinewDataTypeMember* destinationType, void* destination);
SINEW_API void SinewCopyMeshIndices(const SinewMesh* mesh, int32_t destinationBytesPerIndex, void* destination);
// Replaces the box by the axis-aligned box of its eight transformed corners
// (x' = L x + t, L row-major).
SINEW_API void SinewTransformBoundingBox(
    const float* translation3, const float* linear3x3, float* minimum3, float* maximum3);

// Index sizes are 1, 2 or 4 bytes; narrowing keeps the low bits unchecked.
SINEW_API void SinewConvertIndices(int32_t indexCount, int32_t sourceBytesPerIndex, const void* source,
    int32_t destinationBytesPerIndex, void* destination);
// Reverses every triangle in place: the first and third index of each swap,
// and the neighbour map follows (its first two sides swap, side 0 and 1
// exchange their numbers). Inverting twice restores everything.
SINEW_API void SinewInvertTriTopologyWinding(SinewTriTopology* topology);
// Each group's MaterialIndex inside [0, remapCount) becomes the table's
// entry; others stay and are warned about.
SINEW_API void SinewRemapTopologyMaterials(SinewTriTopology* topology, int32_t remapCount, const int32_t* remapTable);

// The first bone of that name; false (index = bone count) when none. The
// first compares exactly, the second ignoring the case of A to Z; an
// installed string comparison decides for both. A null skeleton gives false
// and leaves the index alone.
SINEW_API bool SinewFindBoneByName(const SinewSkeleton* skeleton, const char* name, int32_t* boneIndex);
SINEW_API bool SinewFindBoneByNameLowercase(const SinewSkeleton* skeleton, const char* name, int32_t* boneIndex);

// The fading factor of level-of-detail bone counts, 0.8 at start, clamped to [0, 1].
SINEW_API void SinewSetGlobalLODFadingFactor(float factor);
SINEW_API float SinewGetGlobalLODFadingFactor();
// The leading bones whose LODError is not below allowedError x the fading
// factor (bones are stored by falling error); all bones for an allowed error
// of 0 or a skeleton without level-of-detail data.
SINEW_API int32_t SinewGetBoneCountForLOD(const SinewSkeleton* skeleton, float allowedError);

// A bone's rest transform relative to the skeleton root, T(root) x ... x
// T(parent) x T(bone), with transforms and 32-bit parent indices read
// through strides (so straight out of a bone array).
SINEW_API void SinewBuildSkeletonRelativeTransform(int32_t transformStride, const SinewTransform* firstTransform,
    int32_t parentStride, const int32_t* firstParentIndex, int32_t boneIndex, SinewTransform* result);
// The same for every bone at once; parents must come before their bones. The
// results may be the transforms themselves.
SINEW_API void SinewBuildSkeletonRelativeTransforms(int32_t transformStride, const SinewTransform* firstTransform,
    int32_t parentStride, const int32_t* firstParentIndex, int32_t boneCount, int32_t resultStride,
    SinewTransform* firstResult);
