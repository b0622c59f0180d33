// Mesh deformers: linear blend skinning from the rest vertices. The deformer
// works out once where every member lies and how it is carried over, so the
// per-vertex loop only reads offsets; the common layout of normalised byte
// weights with byte indices has its own loop, and with four of them the
// wide kernel of ModelFile/Runtime/SkinningKernel.h where the processor has
// it.
#include "ModelFile/Api/SinewRuntime.h"

#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/ValueConversion.h"
#include "ModelFile/Runtime/SkinningKernel.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Turns rest vertices into posed ones by blending bone matrices per vertex, and fills the
// remaining destination members by copying, converting or defaulting. SinewNewMeshDeformer matches
// the two vertex types by member name and records offsets, element kinds and a list of copy steps.
// SinewDeformVertices then reads that plan without changing it and picks one of three routes: the
// wide kernel in blocks, the byte-weight loop, or the loop for other element kinds. In each route
// a slot that names no usable bone gets the identity matrix, and a vertex whose weights are all
// zero stays at rest.
enum class CopyMode : uint8_t
{
    Copy, // same kind and size
    Convert, // numeric conversion by name
    Empty, // no source member: the default value
};

// How one destination member that is not deformed gets its value. Offsets are bytes from the start
// of a vertex, and Bytes is the size of the whole member, not of one element.
struct CopyStep
{
    CopyMode Mode;
    int32_t SourceOffset;
    int32_t DestinationOffset;
    int32_t Bytes;
    // Null in Empty mode, where no source member has the name.
    const SinewDataTypeMember* SourceMember;
    // Points into the caller's destination type, which must outlive the deformer because Convert
    // and Empty steps read it for each vertex.
    const SinewDataTypeMember* DestinationMember;
};

// Upper limit on the index slots of a vertex; SinewNewMeshDeformer refuses a layout that needs
// more.
constexpr int32_t kMaximumBoneSlots = 256;

} // namespace

// The finished plan. Offsets and strides are in bytes; it owns Steps and nothing else.
struct SinewMeshDeformer
{
    SinewDeformationType DeformationType;
    int32_t SourceStride;
    int32_t DestinationStride;
    int32_t SourcePosition;
    // Stays -1, like DestinationNormal, when only positions are deformed.
    int32_t SourceNormal;
    int32_t SourceWeights; // -1: rigid, one index of full weight
    int32_t SourceIndices;
    int32_t DestinationPosition;
    int32_t DestinationNormal;
    uint32_t WeightKind;
    uint32_t IndexKind;
    // Bytes from one weight to the next; IndexUnit is the same for indices.
    int32_t WeightUnit;
    int32_t IndexUnit;
    // The smaller of the weight and index widths, so a slot has both: four indices with three
    // weights make three slots.
    int32_t BoneSlots;
    bool ByteWeights; // NormalUInt8 weights with UInt8 indices
    int32_t StepCount;
    CopyStep* Steps;
};

namespace {

// Searches with a null object, so the address that comes back is the member's byte offset from
// zero. When the name is not found the result is null and offset keeps its old value.
const SinewDataTypeMember* Find(const SinewDataTypeMember* type, const char* name, int32_t* offset)
{
    SinewVariant found;
    if (!SinewFindMatchingMember(type, nullptr, name, &found))
        return nullptr;
    *offset = int32_t(reinterpret_cast<intptr_t>(found.Object));
    return found.Type;
}

// Accepts null, so the result of Find can be tested directly. The deforming code moves exactly
// twelve bytes and relies on this check.
bool IsFloat3(const SinewDataTypeMember* member)
{
    return member && member->Type == SinewReal32Member && member->ArrayWidth == 3;
}

// A member that is not an array has no positive width and counts as one element.
int32_t Width(const SinewDataTypeMember* member)
{
    return member->ArrayWidth > 0 ? member->ArrayWidth : 1;
}

// Compares by destination offset. With positions only, DestinationNormal is -1 and matches no
// member, so a destination normal is carried over like any other member.
bool IsDeformed(const SinewMeshDeformer& deformer, int32_t offset)
{
    return offset == deformer.DestinationPosition || offset == deformer.DestinationNormal;
}

// Needs the destination offsets of position and normal to be set, since those members get no step.
// Returns false just when the allocation fails. The type must end with a SinewEndMember entry,
// which stops both walks.
bool PlanCopies(
    SinewMeshDeformer& deformer, const SinewDataTypeMember* sourceType, const SinewDataTypeMember* destinationType)
{
    int32_t count = 0;
    for (const SinewDataTypeMember* member = destinationType; member->Type != SinewEndMember; ++member)
        ++count;
    // One step more than there are members, so an empty type does not ask for zero bytes.
    deformer.Steps = static_cast<CopyStep*>(sinew::AllocateSize(sizeof(CopyStep) * size_t(count + 1)));
    if (deformer.Steps == nullptr)
        return false;
    int32_t offset = 0;
    for (const SinewDataTypeMember* member = destinationType; member->Type != SinewEndMember; ++member) {
        const int32_t bytes = SinewGetMemberTypeSize(member);
        if (!IsDeformed(deformer, offset)) {
            int32_t sourceOffset = 0;
            const SinewDataTypeMember* source = member->Name ? Find(sourceType, member->Name, &sourceOffset) : nullptr;
            CopyMode mode = CopyMode::Empty;
            // Equal kind and equal total size allow a plain byte copy. A float pair feeding three
            // floats has the same kind but 8 against 12 bytes, so it is converted. A member
            // without a name finds no source and gets its default.
            if (source && source->Type == member->Type && SinewGetMemberTypeSize(source) == bytes)
                mode = CopyMode::Copy;
            else if (source)
                mode = CopyMode::Convert;
            deformer.Steps[deformer.StepCount++] = { mode, sourceOffset, offset, bytes, source, member };
        }
        // Advances past deformed members too, or later offsets would be wrong: after a 12-byte
        // position and a 12-byte normal the next member lies at 24.
        offset += bytes;
    }
    return true;
}

// Four floats, one row of a matrix, added and scaled as one.
typedef float Row __attribute__((vector_size(16)));

constexpr float kIdentity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

// Maps a vertex's slot through the bone table to a matrix. The slot is unsigned, so a negative
// index converted to it becomes huge and fails the range test. An identity result leaves that
// share of the vertex at rest. The matrix count is not known here, so the caller must supply a
// matrix for each non-negative table entry.
const float* BoneMatrix(const int32_t* table, int32_t tableCount, const float* matrices, uint32_t slot)
{
    if (slot >= uint32_t(tableCount) || table[slot] < 0)
        return kIdentity;
    return matrices + intptr_t(table[slot]) * 16;
}

Row LoadRow(const float* values)
{
    // Copied through memcpy because a caller's floats need not lie on the 16-byte boundary a Row
    // requires.
    Row row;
    std::memcpy(&row, values, sizeof row);
    return row;
}

// The weighted sum of the bones' matrices (rows of a row-vector matrix).
struct Blended
{
    // Starts at zero because AddWeighted adds to what is there.
    Row rows[4] = {};
};

void AddWeighted(Blended& blended, const float* matrix, float weight)
{
    for (int row = 0; row < 4; ++row)
        blended.rows[row] += weight * LoadRow(matrix + row * 4);
}

void StoreThree(uint8_t* destination, Row row)
{
    // Drops the fourth lane, so just twelve bytes are written and the member behind them stays
    // intact.
    const float values[3] = { row[0], row[1], row[2] };
    std::memcpy(destination, values, sizeof values);
}

// Applies the blended matrix to one vertex. A position counts as having a fourth component of 1
// and takes the translation in row 3; a normal does not. With a pure move by (5, 0, 0), position
// (1, 2, 3) becomes (6, 2, 3) and the normal is unchanged. The normal is stored at whatever length
// the blend gives it.
void Deform(const SinewMeshDeformer& deformer, const Blended& blended, const uint8_t* source, uint8_t* destination)
{
    float position[3];
    std::memcpy(position, source + deformer.SourcePosition, sizeof position);
    StoreThree(destination + deformer.DestinationPosition,
        position[0] * blended.rows[0] + position[1] * blended.rows[1] + position[2] * blended.rows[2]
            + blended.rows[3]);
    if (deformer.DeformationType == SinewDeformPositionNormal) {
        float normal[3];
        std::memcpy(normal, source + deformer.SourceNormal, sizeof normal);
        StoreThree(destination + deformer.DestinationNormal,
            normal[0] * blended.rows[0] + normal[1] * blended.rows[1] + normal[2] * blended.rows[2]);
    }
}

// Byte indices reach at most 256 bones: their matrices are looked up once per
// call, so a vertex's slots index straight into this table.
using ByteIndexMatrices = const float* [256];

// All 256 entries are filled even for a shorter table: with 40 bones, slots 40 to 255 hold the
// identity, so a byte index needs no range check in the vertex loop.
void LookUpByteIndexMatrices(const int32_t* table, int32_t tableCount, const float* matrices, ByteIndexMatrices& out)
{
    for (uint32_t slot = 0; slot < 256; ++slot)
        out[slot] = BoneMatrix(table, tableCount, matrices, slot);
}

// A byte weight of 255 stands for 1, so 128 and 127 blend two bones at about 0.502 and 0.498. The
// weights are used as they come, without rescaling by their sum.
Blended BlendByteWeights(const SinewMeshDeformer& deformer, const ByteIndexMatrices& bones, const uint8_t* vertex)
{
    Blended blended;
    const uint8_t* weights = vertex + deformer.SourceWeights;
    const uint8_t* indices = vertex + deformer.SourceIndices;
    // Summed as an integer so the test for all-zero weights is exact.
    int32_t total = 0;
    // A zero weight is still multiplied and added here; for finite matrices it contributes
    // nothing.
    if (deformer.BoneSlots == 4) {
        // The common four weights, without a branch per slot.
        for (int32_t slot = 0; slot < 4; ++slot) {
            total += weights[slot];
            AddWeighted(blended, bones[indices[slot]], float(weights[slot]) * (1.0f / 255.0f));
        }
    } else {
        for (int32_t slot = 0; slot < deformer.BoneSlots; ++slot) {
            if (weights[slot] == 0)
                continue;
            total += weights[slot];
            AddWeighted(blended, bones[indices[slot]], float(weights[slot]) * (1.0f / 255.0f));
        }
    }
    // Without this the blended matrix would be all zeros and the vertex would collapse to the
    // origin.
    if (total == 0)
        AddWeighted(blended, kIdentity, 1.0f);
    return blended;
}

// Does the work of BlendByteWeights for other element kinds, converting each weight and index as
// it is read. Here the bone table is consulted per slot, as indices may exceed 255.
Blended BlendAnyWeights(const SinewMeshDeformer& deformer, const int32_t* table, int32_t tableCount,
    const float* matrices, const uint8_t* vertex)
{
    Blended blended;
    // A vertex without weights follows its first index completely, even when the index member is
    // wider.
    if (deformer.SourceWeights < 0) {
        const uint32_t bone = uint32_t(sinew::ElementAsInteger(deformer.IndexKind, vertex + deformer.SourceIndices));
        AddWeighted(blended, BoneMatrix(table, tableCount, matrices, bone), 1.0f);
        return blended;
    }
    float total = 0.0f;
    for (int32_t slot = 0; slot < deformer.BoneSlots; ++slot) {
        const float weight
            = sinew::ElementAsReal(deformer.WeightKind, vertex + deformer.SourceWeights + slot * deformer.WeightUnit);
        // Skipped before the index is read, so an unused slot may hold any index.
        if (weight == 0.0f)
            continue;
        const uint32_t bone = uint32_t(
            sinew::ElementAsInteger(deformer.IndexKind, vertex + deformer.SourceIndices + slot * deformer.IndexUnit));
        AddWeighted(blended, BoneMatrix(table, tableCount, matrices, bone), weight);
        total += weight;
    }
    if (total == 0.0f)
        AddWeighted(blended, kIdentity, 1.0f);
    return blended;
}

// Vertex members are a few bytes long; fixed-size copies stay inline.
void CopyBytes(uint8_t* destination, const uint8_t* source, int32_t bytes)
{
    switch (bytes) {
    case 4:
        std::memcpy(destination, source, 4);
        break;
    case 8:
        std::memcpy(destination, source, 8);
        break;
    case 12:
        std::memcpy(destination, source, 12);
        break;
    case 16:
        std::memcpy(destination, source, 16);
        break;
    default:
        std::memcpy(destination, source, size_t(bytes));
        break;
    }
}

void CarryOver(const CopyStep& step, const uint8_t* source, uint8_t* destination)
{
    uint8_t* target = destination + step.DestinationOffset;
    switch (step.Mode) {
    case CopyMode::Copy:
        CopyBytes(target, source + step.SourceOffset, step.Bytes);
        break;
    case CopyMode::Convert:
        // The default goes in first, so anything the conversion leaves unwritten still has a
        // defined value.
        SinewMakeEmptyDataTypeMember(step.DestinationMember, target);
        sinew::ConvertMemberValue(step.SourceMember, source + step.SourceOffset, step.DestinationMember, target, true);
        break;
    case CopyMode::Empty:
        SinewMakeEmptyDataTypeMember(step.DestinationMember, target);
        break;
    }
}

// The steps leave out the deformed members, so running this after Deform does not undo its result.
void CopyMembers(const SinewMeshDeformer& deformer, const uint8_t* source, uint8_t* destination)
{
    for (int32_t index = 0; index < deformer.StepCount; ++index)
        CarryOver(deformer.Steps[index], source, destination);
}

// Four vertices a turn: a copy is a load and a store, and counting and
// stepping around each one would cost as much again.
template <int32_t Bytes>
void CopyMemberOfVertices(
    int32_t count, int32_t sourceStride, int32_t destinationStride, const uint8_t* source, uint8_t* destination)
{
    // Shared by both loops: for 10 vertices the first handles 0 to 7 in two turns and the second
    // finishes 8 and 9.
    int32_t vertex = 0;
    for (; vertex + 4 <= count; vertex += 4, source += 4 * sourceStride, destination += 4 * destinationStride) {
        std::memcpy(destination, source, Bytes);
        std::memcpy(destination + destinationStride, source + sourceStride, Bytes);
        std::memcpy(destination + 2 * destinationStride, source + 2 * sourceStride, Bytes);
        std::memcpy(destination + 3 * destinationStride, source + 3 * sourceStride, Bytes);
    }
    for (; vertex < count; ++vertex, source += sourceStride, destination += destinationStride)
        std::memcpy(destination, source, Bytes);
}

// One member of count vertices, the step read once: vertex stores may alias
// anything, so a step read per vertex would be loaded again every time.
void CarryOverMember(const CopyStep& shared, int32_t count, int32_t sourceStride, int32_t destinationStride,
    const uint8_t* source, uint8_t* destination)
{
    const CopyStep step = shared;
    const uint8_t* from = source + step.SourceOffset;
    uint8_t* to = destination + step.DestinationOffset;
    // Convert and Empty steps select 0 and fall to the default branch, along with copies of other
    // sizes such as 6 bytes.
    switch (step.Mode == CopyMode::Copy ? step.Bytes : 0) {
    case 4:
        CopyMemberOfVertices<4>(count, sourceStride, destinationStride, from, to);
        break;
    case 8:
        CopyMemberOfVertices<8>(count, sourceStride, destinationStride, from, to);
        break;
    case 12:
        CopyMemberOfVertices<12>(count, sourceStride, destinationStride, from, to);
        break;
    case 16:
        CopyMemberOfVertices<16>(count, sourceStride, destinationStride, from, to);
        break;
    default:
        // Passes the vertex starts rather than from and to, because CarryOver adds the member
        // offsets itself.
        for (int32_t vertex = 0; vertex < count; ++vertex)
            CarryOver(
                step, source + intptr_t(vertex) * sourceStride, destination + intptr_t(vertex) * destinationStride);
        break;
    }
}

// Whether the four bytes at offset in a destination vertex are copied from
// the source after the wide kernel's stores of the deformed members.
bool CarriedOverAfter(const SinewMeshDeformer& plan, int32_t offset)
{
    // A single copy step must cover all four bytes. For offset 12, an 8-byte member at 12
    // qualifies, but a 2-byte one does not, since it would leave half of the overwritten float
    // unrestored. Converted and defaulted members do not count.
    for (int32_t index = 0; index < plan.StepCount; ++index) {
        const CopyStep& step = plan.Steps[index];
        if (step.Mode == CopyMode::Copy && step.DestinationOffset <= offset
            && offset + 4 <= step.DestinationOffset + step.Bytes)
            return true;
    }
    return false;
}

// The copied member of eight bytes the wide kernel carries itself, or -1.
int32_t KernelCarriedStep(const SinewMeshDeformer& plan)
{
    // Takes the first match; further 8-byte members go through CarryOverMember.
    for (int32_t index = 0; index < plan.StepCount; ++index)
        if (plan.Steps[index].Mode == CopyMode::Copy && plan.Steps[index].Bytes == 8)
            return index;
    return -1;
}

// The wide kernel deforms a block of vertices (and copies one member), then
// the block's other members are carried over while its vertices are still in
// the cache. A deformed member may be stored four floats wide where the float
// after it is written later anyway: by the normal the kernel stores after the
// position, or by a copied member.
void DeformFourByteWeightsWide(const SinewMeshDeformer& plan, const ByteIndexMatrices& bones, int32_t vertexCount,
    const uint8_t* source, uint8_t* destination)
{
    const bool normals = plan.DeformationType == SinewDeformPositionNormal;
    // Where a four-float store of the position would spill: right behind its three floats.
    const int32_t afterPosition = plan.DestinationPosition + 12;
    const int32_t carried = KernelCarriedStep(plan);
    // The two flags permit the wide stores. With position at 0, normal at 12 and a copied 8-byte
    // member at 24, both hold. If the normal ends the vertex, its flag is false, because a fourth
    // float would reach into the next vertex or past the buffer. An offset of -1 tells the kernel
    // there is no normal or no member to carry.
    const sinew::FourWeightLayout layout = { plan.SourceStride, plan.DestinationStride, plan.SourcePosition,
        normals ? plan.SourceNormal : -1, plan.SourceWeights, plan.SourceIndices, plan.DestinationPosition,
        plan.DestinationNormal, (normals && plan.DestinationNormal == afterPosition) || CarriedOverAfter(plan, afterPosition),
        normals && CarriedOverAfter(plan, plan.DestinationNormal + 12), carried >= 0 ? plan.Steps[carried].SourceOffset : -1,
        carried >= 0 ? plan.Steps[carried].DestinationOffset : -1 };
    constexpr int32_t kBlock = 256;
    // 600 vertices run as blocks of 256, 256 and 88.
    for (int32_t first = 0; first < vertexCount; first += kBlock) {
        const int32_t count = std::min(kBlock, vertexCount - first);
        // Widened before multiplying: at a stride of 64, vertex 33554432 already lies 2^31 bytes
        // in, beyond int32_t.
        const uint8_t* from = source + intptr_t(first) * plan.SourceStride;
        uint8_t* to = destination + intptr_t(first) * plan.DestinationStride;
        // Must come before the copy steps, which write the proper bytes over the float a wide
        // store spilled.
        sinew::SkinFourByteWeights(layout, bones, count, from, to);
        // The carried step is already done. When there is none, carried is -1 and equals no index,
        // so all steps run.
        for (int32_t index = 0; index < plan.StepCount; ++index)
            if (index != carried)
                CarryOverMember(plan.Steps[index], count, plan.SourceStride, plan.DestinationStride, from, to);
    }
}

} // namespace

// Returns null for a missing type, another deformation type, a position or requested normal that
// is not three floats, missing bone indices, too many slots or a failed allocation. The last
// parameter is ignored.
SINEW_API SinewMeshDeformer* SinewNewMeshDeformer(const SinewDataTypeMember* sourceVertexType,
    const SinewDataTypeMember* destinationVertexType, SinewDeformationType deformationType, int32_t)
{
    if (sourceVertexType == nullptr || destinationVertexType == nullptr
        || (deformationType != SinewDeformPosition && deformationType != SinewDeformPositionNormal))
        return nullptr;
    // Built on the stack, so the refusals before the allocation have nothing to release. Zeroing
    // also sets StepCount to 0, from which PlanCopies counts up.
    SinewMeshDeformer plan = {};
    plan.DeformationType = deformationType;
    plan.SourceNormal = plan.DestinationNormal = -1;
    plan.SourceStride = SinewGetTotalObjectSize(sourceVertexType);
    plan.DestinationStride = SinewGetTotalObjectSize(destinationVertexType);
    const SinewDataTypeMember* sourcePosition = Find(sourceVertexType, "Position", &plan.SourcePosition);
    const SinewDataTypeMember* destinationPosition = Find(destinationVertexType, "Position", &plan.DestinationPosition);
    if (!IsFloat3(sourcePosition) || !IsFloat3(destinationPosition))
        return nullptr;
    if (deformationType == SinewDeformPositionNormal
        && (!IsFloat3(Find(sourceVertexType, "Normal", &plan.SourceNormal))
            || !IsFloat3(Find(destinationVertexType, "Normal", &plan.DestinationNormal))))
        return nullptr;
    const SinewDataTypeMember* indices = Find(sourceVertexType, "BoneIndices", &plan.SourceIndices);
    const SinewDataTypeMember* weights = Find(sourceVertexType, "BoneWeights", &plan.SourceWeights);
    // Indices are required, while missing weights mean rigid vertices.
    if (indices == nullptr)
        return nullptr;
    plan.IndexKind = indices->Type;
    plan.IndexUnit = SinewGetMemberUnitSize(indices);
    plan.BoneSlots = Width(indices);
    if (weights) {
        plan.WeightKind = weights->Type;
        plan.WeightUnit = SinewGetMemberUnitSize(weights);
        plan.BoneSlots = Width(weights) < plan.BoneSlots ? Width(weights) : plan.BoneSlots;
        // Both kinds must match, since the byte loops read weights and indices as plain bytes
        // without conversion.
        plan.ByteWeights = weights->Type == SinewNormalUInt8Member && indices->Type == SinewUInt8Member;
    } else {
        plan.SourceWeights = -1;
    }
    if (plan.BoneSlots > kMaximumBoneSlots)
        return nullptr;
    auto* deformer = static_cast<SinewMeshDeformer*>(sinew::AllocateSize(sizeof(SinewMeshDeformer)));
    if (deformer == nullptr)
        return nullptr;
    *deformer = plan;
    // Runs on the allocated deformer so that Steps belongs to it. On failure there are no steps,
    // and freeing the deformer alone is enough.
    if (!PlanCopies(*deformer, sourceVertexType, destinationVertexType)) {
        sinew::Free(deformer);
        return nullptr;
    }
    return deformer;
}

SINEW_API void SinewFreeMeshDeformer(SinewMeshDeformer* deformer)
{
    if (deformer) {
        sinew::Free(deformer->Steps);
        sinew::Free(deformer);
    }
}

// The buffers must hold vertexCount vertices at the strides of the types given to
// SinewNewMeshDeformer. A table count of zero is allowed: no table entry is read and all slots use
// the identity matrix.
SINEW_API void SinewDeformVertices(const SinewMeshDeformer* deformer, const int32_t* boneTable, int32_t boneTableCount,
    const float* matrices4x4, int32_t vertexCount, const void* sourceVertices, void* destinationVertices)
{
    // The copy shares Steps with the deformer, so it must not be freed here.
    const SinewMeshDeformer plan = *deformer; // a local copy the compiler can keep in registers
    const uint8_t* source = static_cast<const uint8_t*>(sourceVertices);
    uint8_t* destination = static_cast<uint8_t*>(destinationVertices);
    // Filled just for byte weights; BlendAnyWeights looks its matrices up itself.
    ByteIndexMatrices bones;
    if (plan.ByteWeights)
        LookUpByteIndexMatrices(boneTable, boneTableCount, matrices4x4, bones);
    // The kernel handles exactly four byte weights and needs processor support, so other layouts
    // and processors go on to the loop below.
    if (plan.ByteWeights && plan.BoneSlots == 4 && sinew::FourWeightKernelAvailable()) {
        DeformFourByteWeightsWide(plan, bones, vertexCount, source, destination);
        return;
    }
    for (int32_t vertex = 0; vertex < vertexCount;
         ++vertex, source += plan.SourceStride, destination += plan.DestinationStride) {
        const Blended blended = plan.ByteWeights
            ? BlendByteWeights(plan, bones, source)
            : BlendAnyWeights(plan, boneTable, boneTableCount, matrices4x4, source);
        Deform(plan, blended, source, destination);
        if (plan.StepCount)
            CopyMembers(plan, source, destination);
    }
}
