/*
 * Reads and copies the geometry of a mesh record, and refits an axis-aligned box under an affine
 * transform. The getters return pointers into the record itself, not copies, and missing vertex
 * data or topology reads as null or zero. Indices lie in a 32-bit or a 16-bit array; the count,
 * width and pointer getters choose by the same test, so their results belong together. The copy
 * functions gather these values and leave the conversion to SinewConvertVertexLayouts and
 * SinewConvertIndices.
 */
#include "ModelFile/Api/SinewMeshes.h"

#include "ModelFile/Api/SinewVertices.h"
#include "ModelFile/Base/Log.h"

#include <cfloat>

namespace sinew {

namespace {

// Shared range check of the morph getters and the morph copy. An index outside [0, count) is
// logged and gives null, and a target without vertex data gives null without a log.
const SinewVertexData* MorphVertexData(const SinewMesh* mesh, int32_t morphIndex)
{
    const int32_t count = mesh->MorphTargets.Count;
    if (morphIndex < 0 || morphIndex >= count) {
        SINEW_LOG_ERROR(SinewMeshLogMessage, "MorphTargetIndex %d is out of range [0, %d)", morphIndex, count);
        return nullptr;
    }
    return mesh->MorphTargets.Items[morphIndex].VertexData;
}

// Accepts null data, so callers can pass on a failed lookup unchecked; the destination is then
// left untouched. A bad morph index therefore logs twice, once for the index and once here.
void CopyVertices(
    const SinewMesh* mesh, const SinewVertexData* data, const SinewDataTypeMember* destinationType, void* destination)
{
    if (data == nullptr || data->Vertices.Items == nullptr) {
        SINEW_LOG_ERROR(SinewMeshLogMessage, "Mesh \"%s\" has no vertices.", mesh->Name ? mesh->Name : "");
        return;
    }
    SinewConvertVertexLayouts(
        data->Vertices.Count, data->Vertices.Type, data->Vertices.Items, destinationType, destination);
}

} // namespace

SINEW_API const SinewDataTypeMember* SinewGetMeshVertexType(const SinewMesh* mesh)
{
    return mesh->PrimaryVertexData ? mesh->PrimaryVertexData->Vertices.Type : nullptr;
}

SINEW_API int32_t SinewGetMeshVertexCount(const SinewMesh* mesh)
{
    return mesh->PrimaryVertexData ? mesh->PrimaryVertexData->Vertices.Count : 0;
}

SINEW_API void* SinewGetMeshVertices(const SinewMesh* mesh)
{
    return mesh->PrimaryVertexData ? mesh->PrimaryVertexData->Vertices.Items : nullptr;
}

SINEW_API const SinewDataTypeMember* SinewGetMeshMorphVertexType(const SinewMesh* mesh, int32_t morphIndex)
{
    const SinewVertexData* data = MorphVertexData(mesh, morphIndex);
    return data ? data->Vertices.Type : nullptr;
}

SINEW_API int32_t SinewGetMeshMorphVertexCount(const SinewMesh* mesh, int32_t morphIndex)
{
    const SinewVertexData* data = MorphVertexData(mesh, morphIndex);
    return data ? data->Vertices.Count : 0;
}

SINEW_API void* SinewGetMeshMorphVertices(const SinewMesh* mesh, int32_t morphIndex)
{
    const SinewVertexData* data = MorphVertexData(mesh, morphIndex);
    return data ? data->Vertices.Items : nullptr;
}

SINEW_API int32_t SinewGetMeshTriangleGroupCount(const SinewMesh* mesh)
{
    return mesh->PrimaryTopology ? mesh->PrimaryTopology->Groups.Count : 0;
}

SINEW_API SinewTriMaterialGroup* SinewGetMeshTriangleGroups(const SinewMesh* mesh)
{
    return mesh->PrimaryTopology ? mesh->PrimaryTopology->Groups.Items : nullptr;
}

SINEW_API int32_t SinewGetMeshIndexCount(const SinewMesh* mesh)
{
    const SinewTriTopology* topology = mesh->PrimaryTopology;
    if (topology == nullptr)
        return 0;
    // The 32-bit array wins whenever it has entries. The same preference must hold in the width
    // and pointer getters, or a caller would read one array with the other's element size.
    return topology->Indices.Count != 0 ? topology->Indices.Count : topology->Indices16.Count;
}

SINEW_API int32_t SinewGetMeshTriangleCount(const SinewMesh* mesh)
{
    // Three indices make a triangle; the division drops an incomplete remainder, so 7 indices
    // count as 2 triangles.
    return SinewGetMeshIndexCount(mesh) / 3;
}

SINEW_API int32_t SinewGetMeshBytesPerIndex(const SinewMesh* mesh)
{
    const SinewTriTopology* topology = mesh->PrimaryTopology;
    if (topology == nullptr)
        return 0;
    if (topology->Indices.Count != 0)
        return 4;
    return topology->Indices16.Count != 0 ? 2 : 0;
}

SINEW_API void* SinewGetMeshIndices(const SinewMesh* mesh)
{
    const SinewTriTopology* topology = mesh->PrimaryTopology;
    if (topology == nullptr)
        return nullptr;
    if (topology->Indices.Count != 0)
        return topology->Indices.Items;
    return topology->Indices16.Items;
}

SINEW_API bool SinewMeshIsRigid(const SinewMesh* mesh)
{
    // No binding at all also counts as rigid, as does a single one.
    return mesh->BoneBindings.Count < 2;
}

SINEW_API void SinewCopyMeshVertices(
    const SinewMesh* mesh, const SinewDataTypeMember* destinationType, void* destination)
{
    CopyVertices(mesh, mesh->PrimaryVertexData, destinationType, destination);
}

SINEW_API void SinewCopyMeshMorphVertices(
    const SinewMesh* mesh, int32_t morphIndex, const SinewDataTypeMember* destinationType, void* destination)
{
    CopyVertices(mesh, MorphVertexData(mesh, morphIndex), destinationType, destination);
}

SINEW_API void SinewCopyMeshIndices(const SinewMesh* mesh, int32_t destinationBytesPerIndex, void* destination)
{
    const int32_t bytesPerIndex = SinewGetMeshBytesPerIndex(mesh);
    // Width 0 stands for both a missing topology and two empty index arrays, so this one test
    // covers them.
    if (bytesPerIndex == 0) {
        SINEW_LOG_ERROR(SinewMeshLogMessage, "Mesh \"%s\" has no indices.", mesh->Name ? mesh->Name : "");
        return;
    }
    SinewConvertIndices(
        SinewGetMeshIndexCount(mesh), bytesPerIndex, SinewGetMeshIndices(mesh), destinationBytesPerIndex, destination);
}

// The box is replaced in place by the smallest axis-aligned box around its eight transformed
// corners. linear3x3 is read row by row, and the translation is added after it.
SINEW_API void SinewTransformBoundingBox(
    const float* translation3, const float* linear3x3, float* minimum3, float* maximum3)
{
    // Both ends must be saved first, because the loops below overwrite the arrays they came from.
    const float corners[2][3]
        = { { minimum3[0], minimum3[1], minimum3[2] }, { maximum3[0], maximum3[1], maximum3[2] } };
    for (int axis = 0; axis < 3; ++axis) {
        // Starting inverted makes the first corner set both bounds.
        minimum3[axis] = FLT_MAX;
        maximum3[axis] = -FLT_MAX;
    }
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose the low or high end for x, y and z: corner 5 (binary
        // 101) takes maximum x, minimum y and maximum z.
        const float x = corners[corner & 1][0], y = corners[(corner >> 1) & 1][1], z = corners[corner >> 2][2];
        for (int axis = 0; axis < 3; ++axis) {
            const float value = linear3x3[axis * 3] * x + linear3x3[axis * 3 + 1] * y + linear3x3[axis * 3 + 2] * z
                + translation3[axis];
            if (value < minimum3[axis])
                minimum3[axis] = value;
            if (value > maximum3[axis])
                maximum3[axis] = value;
        }
    }
}

} // namespace sinew
