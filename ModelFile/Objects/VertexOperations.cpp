/*
 * Works on vertices whose layout is known only at run time, through a list of member descriptions.
 * Bulk operations step through the array by the layout's total size, convert each vertex to a
 * fixed working record, change that and merge it back, so the arithmetic is written once for all
 * layouts. Weights take a further step after the merge, since rounding to integers can spoil their
 * sum. The remaining functions look up, count or name members, or read and write single vertices
 * by the same conversions.
 */
#include "ModelFile/Api/SinewVertices.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StringComparison.h"
#include "ModelFile/Objects/VertexLayouts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace sinew {

namespace {

// The bone members are listed too, so that SinewGetVertexChannelCount counts neither as a channel.
constexpr const char* kSpatialNames[]
    = { "Position", "Normal", "Tangent", "Binormal", "TangentBinormalCross", "BoneIndices", "BoneWeights" };

// Gives null for a null layout or a name not found, and then leaves *offset as it was.
const SinewDataTypeMember* FindMember(const SinewDataTypeMember* type, const char* name, int32_t* offset = nullptr)
{
    // The search runs against a null object, so the address it finds is the member's byte offset
    // from the start of a vertex.
    SinewVariant found;
    if (type == nullptr || !SinewFindMatchingMember(type, nullptr, name, &found))
        return nullptr;
    if (offset)
        *offset = int32_t(reinterpret_cast<intptr_t>(found.Object));
    return found.Type;
}

uint8_t* VertexAt(void* vertices, int32_t stride, int32_t index)
{
    // Widened before multiplying: with a stride of 64, index 40,000,000 lies 2,560,000,000 bytes
    // in, beyond 32 bits.
    return static_cast<uint8_t*>(vertices) + intptr_t(stride) * index;
}

// Scales three floats to length one: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
void Normalize(float* v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A vector this short has no dependable direction and dividing by zero must not happen, so it
    // becomes exactly zero. A NaN length fails the test and ends there too.
    if (length > 0.00001f) {
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
    } else {
        v[0] = v[1] = v[2] = 0.0f;
    }
}

// Leaves the position alone, as its length carries meaning.
void NormalizeDirections(SpatialVertex& vertex)
{
    Normalize(vertex.Normal);
    Normalize(vertex.Tangent);
    Normalize(vertex.Binormal);
    Normalize(vertex.TangentBinormalCross);
}

// Row-major L times v.
void Apply(const float* linear, float* v)
{
    // Copied first, because v is overwritten row by row while later rows still need the old
    // values.
    const float x = v[0], y = v[1], z = v[2];
    for (int row = 0; row < 3; ++row)
        v[row] = linear[row * 3] * x + linear[row * 3 + 1] * y + linear[row * 3 + 2] * z;
}

// The transpose of a row-major M times v.
void ApplyTransposed(const float* matrix, float* v)
{
    const float x = v[0], y = v[1], z = v[2];
    // Steps through the matrix by columns, elements 0, 3 and 6 first, which saves building the
    // transpose.
    for (int column = 0; column < 3; ++column)
        v[column] = matrix[column] * x + matrix[3 + column] * y + matrix[6 + column] * z;
}

// Change receives the working record by reference and may alter it freely. The record has no room
// for weights, colours or texture coordinates, so the result is merged into the vertex rather than
// replacing it.
template <typename Change>
void ForEachSpatialVertex(int32_t count, const SinewDataTypeMember* vertexType, void* vertices, Change change)
{
    const int32_t stride = SinewGetTotalObjectSize(vertexType);
    for (int32_t index = 0; index < count; ++index) {
        uint8_t* vertex = VertexAt(vertices, stride, index);
        SpatialVertex spatial;
        SinewConvertSingleObject(vertexType, vertex, SpatialVertexType, &spatial);
        change(spatial);
        SinewMergeSingleObject(SpatialVertexType, &spatial, vertexType, vertex);
    }
}

// Describes the three floats at values as a one-member object called name and merges that into the
// vertex, which leaves the format of the stored member to the conversion.
void SetComponent(const SinewDataTypeMember* vertexType, void* vertex, const char* name, const float* values)
{
    const SinewDataTypeMember source[] = { { SinewReal32Member, name, nullptr, 3, { 0, 0, 0 }, nullptr }, {} };
    SinewMergeSingleObject(source, values, vertexType, vertex);
}

// The buffer must hold 64 bytes; a longer name would be cut and still end in a zero.
void FormatIndexedName(const char* prefix, int32_t index, char* buffer)
{
    std::snprintf(buffer, 64, "%s%d", prefix, index);
}

// Makes integer weights add up to fullValue by steps of one. Shortfalls are filled from the front,
// so {127, 127} becomes {128, 127} for 255; excess is taken from the back, so {128, 128} becomes
// {128, 127}.
template <typename T> void CorrectToFullValue(T* elements, int32_t count, int32_t fullValue)
{
    // 64 bits keep the sum from overflowing whatever the element type and count.
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += elements[i];
    int64_t missing = fullValue - sum;
    // Each pass moves every element that still can by one; a pass that moves
    // nothing would never end, so it stops the correction.
    while (missing > 0) {
        const int64_t before = missing;
        // Stops in mid-pass once the sum is right. Four zero weights and a full value of 255 end
        // as 64, 64, 64 and 63.
        for (int32_t i = 0; i < count && missing > 0; ++i) {
            if (elements[i] < fullValue) {
                ++elements[i];
                --missing;
            }
        }
        // Happens when there are no elements to raise.
        if (missing == before)
            return;
    }
    while (missing < 0) {
        const int64_t before = missing;
        for (int32_t i = count - 1; i >= 0 && missing < 0; --i) {
            // Elements at zero are passed over, so an unused weight never turns negative or wraps
            // round.
            if (elements[i] > 0) {
                --elements[i];
                ++missing;
            }
        }
        if (missing == before)
            return;
    }
}

} // namespace

// Converts count vertices one by one, each array advancing by its own layout's size. The
// destination needs room for count vertices of destinationType.
SINEW_API void SinewConvertVertexLayouts(int32_t count, const SinewDataTypeMember* sourceType,
    const void* sourceVertices, const SinewDataTypeMember* destinationType, void* destinationVertices)
{
    const int32_t sourceStride = SinewGetTotalObjectSize(sourceType);
    const int32_t destinationStride = SinewGetTotalObjectSize(destinationType);
    for (int32_t index = 0; index < count; ++index) {
        SinewConvertSingleObject(sourceType, VertexAt(const_cast<void*>(sourceVertices), sourceStride, index),
            destinationType, VertexAt(destinationVertices, destinationStride, index));
    }
}

// Expects weights already close to a sum of one, as the correction moves one unit at a time.
// weights points at the first weight itself, not at the vertex.
SINEW_API void SinewEnsureExactOneNorm(const SinewDataTypeMember* weightsMember, void* weights)
{
    const int32_t count = weightsMember->ArrayWidth;
    switch (weightsMember->Type) {
    // Floating-point weights have no exact integer total to meet and stay as they are.
    case SinewReal32Member:
    case SinewReal16Member:
        return;
    case SinewNormalUInt8Member:
        // The full value is the integer that stands for 1.0, the largest of the element type.
        CorrectToFullValue(static_cast<uint8_t*>(weights), count, 255);
        return;
    case SinewBinormalInt8Member:
        CorrectToFullValue(static_cast<int8_t*>(weights), count, 127);
        return;
    case SinewNormalUInt16Member:
        CorrectToFullValue(static_cast<uint16_t*>(weights), count, 65535);
        return;
    case SinewBinormalInt16Member:
        CorrectToFullValue(static_cast<int16_t*>(weights), count, 32767);
        return;
    default:
        SINEW_LOG_ERROR(
            SinewMeshLogMessage, "EnsureExactOneNorm called on unsupported type %d\n", int32_t(weightsMember->Type));
    }
}

// Scales each vertex's weights to a sum of one, in floating point whatever their stored type.
SINEW_API void SinewOneNormalizeWeights(int32_t count, const SinewDataTypeMember* vertexType, void* vertices)
{
    int32_t weightsOffset = 0;
    const SinewDataTypeMember* weightsMember = FindMember(vertexType, "BoneWeights", &weightsOffset);
    if (weightsMember == nullptr)
        return;
    const int32_t width = weightsMember->ArrayWidth;
    if (width > MaximumVertexBoneCount) {
        // The working record holds 256 weights; a wider member would be read
        // past it.
        SINEW_LOG_ERROR(SinewMeshLogMessage, "BoneWeights member of %d weights is wider than the %d supported", width,
            MaximumVertexBoneCount);
        return;
    }
    const int32_t stride = SinewGetTotalObjectSize(vertexType);
    for (int32_t index = 0; index < count; ++index) {
        uint8_t* vertex = VertexAt(vertices, stride, index);
        VertexWeightArrays record;
        SinewConvertSingleObject(vertexType, vertex, SinewVertexWeightArraysType, &record);
        float sum = 0.0f;
        for (int32_t slot = 0; slot < width; ++slot)
            sum += record.BoneWeights[slot];
        // Weights that add up to zero can't be scaled and go on unchanged.
        if (sum != 0.0f) {
            const float scale = 1.0f / sum;
            for (int32_t slot = 0; slot < width; ++slot)
                record.BoneWeights[slot] *= scale;
        }
        // Unused slots repeat the first bone, so that a unit the final correction may add to one
        // still goes to a bone the vertex uses.
        for (int32_t slot = 1; slot < width; ++slot) {
            if (record.BoneWeights[slot] == 0.0f)
                record.BoneIndices[slot] = record.BoneIndices[0];
        }
        SinewMergeSingleObject(SinewVertexWeightArraysType, &record, vertexType, vertex);
        // Must follow the merge, since it corrects the stored integers. Weights 0.5 and 0.5 stored
        // as 128 and 128 would add up to 256; the second drops to 127.
        SinewEnsureExactOneNorm(weightsMember, vertex + weightsOffset);
    }
}

// inverseLinear3x3 must be the inverse of linear3x3; it is used as given.
SINEW_API void SinewTransformVertices(int32_t count, const SinewDataTypeMember* vertexType, void* vertices,
    const float* translation3, const float* linear3x3, const float* inverseLinear3x3, bool renormalize)
{
    ForEachSpatialVertex(count, vertexType, vertices, [&](SpatialVertex& vertex) {
        Apply(linear3x3, vertex.Position);
        for (int i = 0; i < 3; ++i)
            vertex.Position[i] += translation3[i];
        Apply(linear3x3, vertex.Tangent);
        Apply(linear3x3, vertex.Binormal);
        // Keeps normals perpendicular to the surface. With x doubled, tangent (1, -1, 0) becomes
        // (2, -1, 0) and normal (1, 1, 0) becomes (0.5, 1, 0), whose dot product is still 0. The
        // cross product is perpendicular in the same way.
        ApplyTransposed(inverseLinear3x3, vertex.Normal);
        ApplyTransposed(inverseLinear3x3, vertex.TangentBinormalCross);
        if (renormalize)
            NormalizeDirections(vertex);
    });
}

SINEW_API void SinewNormalizeVertices(int32_t count, const SinewDataTypeMember* vertexType, void* vertices)
{
    ForEachSpatialVertex(count, vertexType, vertices, NormalizeDirections);
}

// Index 0 gives "TextureCoordinates0", the spelling in the published layouts. The buffer needs 64
// bytes.
SINEW_API void SinewGetVertexTextureCoordinatesName(int32_t index, char* buffer)
{
    FormatIndexedName("TextureCoordinates", index, buffer);
}

SINEW_API void SinewGetVertexDiffuseColorName(int32_t index, char* buffer)
{
    FormatIndexedName("DiffuseColor", index, buffer);
}

SINEW_API void SinewGetVertexSpecularColorName(int32_t index, char* buffer)
{
    FormatIndexedName("SpecularColor", index, buffer);
}

SINEW_API bool SinewIsSpatialVertexMember(const char* name)
{
    for (const char* spatial : kSpatialNames) {
        if (CompareExactly(name, spatial) == 0)
            return true;
    }
    return false;
}

// Weights decide when present. Layouts with one bone have only indices, and those without either
// give 0.
SINEW_API int32_t SinewGetVertexBoneCount(const SinewDataTypeMember* vertexType)
{
    const SinewDataTypeMember* member = FindMember(vertexType, "BoneWeights");
    if (member == nullptr)
        member = FindMember(vertexType, "BoneIndices");
    return member ? member->ArrayWidth : 0;
}

// Counts the members that are neither spatial nor bone data; a null layout gives 0.
SINEW_API int32_t SinewGetVertexChannelCount(const SinewDataTypeMember* vertexType)
{
    int32_t count = 0;
    for (const SinewDataTypeMember* member = vertexType; member && member->Type != SinewEndMember; ++member)
        count += !SinewIsSpatialVertexMember(member->Name);
    return count;
}

SINEW_API int32_t SinewGetVertexComponentCount(const SinewDataTypeMember* vertexType)
{
    int32_t count = 0;
    for (const SinewDataTypeMember* member = vertexType; member && member->Type != SinewEndMember; ++member)
        count += CompareExactly(member->Name, "BoneWeights") != 0;
    return count;
}

// Gives the position of the first match among all members, or -1. In SinewPWN343VertexType,
// "Normal" is 3.
SINEW_API int32_t SinewGetVertexComponentIndex(const char* name, const SinewDataTypeMember* vertexType)
{
    int32_t index = 0;
    for (const SinewDataTypeMember* member = vertexType; member && member->Type != SinewEndMember; ++member, ++index) {
        if (member->Name && CompareNames(member->Name, name) == 0)
            return index;
    }
    return -1;
}

// The name list runs parallel to the layout but may be shorter, in which case the result is null.
// The string stays the vertex data's own.
SINEW_API const char* SinewGetVertexComponentToolName(const char* name, const SinewVertexData* vertexData)
{
    const int32_t index = SinewGetVertexComponentIndex(name, vertexData->Vertices.Type);
    if (index < 0 || index >= vertexData->VertexComponentNames.Count)
        return nullptr;
    return vertexData->VertexComponentNames.Items[index];
}

// Reads one vertex in the layout the caller asks for. Destination must have room for one object of
// type as.
SINEW_API void SinewGetSingleVertex(
    const SinewVertexData* vertexData, int32_t vertexIndex, const SinewDataTypeMember* as, void* destination)
{
    if (as == nullptr) {
        SINEW_LOG_ERROR(SinewVertexLayoutLogMessage, "As is not allowed to be 0");
        return;
    }
    if (destination == nullptr) {
        SINEW_LOG_ERROR(SinewVertexLayoutLogMessage, "Dest is not allowed to be 0");
        return;
    }
    const int32_t count = vertexData->Vertices.Count;
    if (vertexIndex < 0 || vertexIndex >= count) {
        SINEW_LOG_ERROR(SinewVertexLayoutLogMessage, "VertexIndex %d is out of range [0, %d)", vertexIndex, count);
        // Gives the caller an empty vertex in place of whatever the memory held before.
        SinewMakeEmptyDataTypeObject(as, destination);
        return;
    }
    const SinewDataTypeMember* type = vertexData->Vertices.Type;
    SinewConvertSingleObject(
        type, VertexAt(vertexData->Vertices.Items, SinewGetTotalObjectSize(type), vertexIndex), as, destination);
}

SINEW_API void SinewSetVertexPosition(const SinewDataTypeMember* vertexType, void* vertex, const float* position3)
{
    SetComponent(vertexType, vertex, "Position", position3);
}

SINEW_API void SinewSetVertexNormal(const SinewDataTypeMember* vertexType, void* vertex, const float* normal3)
{
    SetComponent(vertexType, vertex, "Normal", normal3);
}

// Colour 0 goes to the member "DiffuseColor0".
SINEW_API void SinewSetVertexColor(
    const SinewDataTypeMember* vertexType, void* vertex, int32_t colorIndex, const float* color3)
{
    char name[64];
    SinewGetVertexDiffuseColorName(colorIndex, name);
    SetComponent(vertexType, vertex, name, color3);
}

// Reads three floats from uvw3 even if the layout's set has only two coordinates.
SINEW_API void SinewSetVertexUVW(
    const SinewDataTypeMember* vertexType, void* vertex, int32_t coordinateSetIndex, const float* uvw3)
{
    char name[64];
    SinewGetVertexTextureCoordinatesName(coordinateSetIndex, name);
    SetComponent(vertexType, vertex, name, uvw3);
}

} // namespace sinew
