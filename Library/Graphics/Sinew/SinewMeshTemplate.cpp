/*
 * Turns one mesh of a model file into what the renderer needs. The constructor unpacks the
 * triangle groups into a list with running index offsets and material slots, and
 * AddPrimitiveGroups later replays that list into a Mesh. The Create methods copy indices and
 * vertices from the file into device streams, converting vertices to the format asked for.
 * IsUsable has to be asked before construction, because the constructor itself checks neither the
 * mesh pointer nor the counts.
 */
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"

#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMaterial.h"
#include "Library/Graphics/Sinew/SinewMesh.h"

#include "Library/Core/Base/Debug.h"

#include "ModelFile/Api/Sinew.h"

namespace Anim {

SinewMeshTemplate::SinewMeshTemplate(const ::SinewMesh* mesh)
    : mesh(mesh)
{
    SetName(mesh->Name != nullptr ? mesh->Name : "");
    const int count = SinewGetMeshTriangleGroupCount(mesh);
    const SinewTriMaterialGroup* source = SinewGetMeshTriangleGroups(mesh);
    int firstIndex = 0;
    int slot = 0;
    int runStart = 0;
    for (int i = 0; i < count; ++i) {
        TriangleGroupInfo info;
        // The word packs two values: the low 16 bits are the material index and the high 16 bits
        // the primitive type, so 0x00020005 means type 2 with material 5.
        const uint32_t word = uint32_t(source[i].MaterialIndex);
        info.primitiveType = int16_t(word >> 16);
        info.primitiveCount = source[i].TriCount;
        info.indexCount = int(IndexCountFor(info.primitiveType, info.primitiveCount));
        info.firstIndex = firstIndex;
        firstIndex += info.indexCount;
        // Slots number the runs, not the material indices. Materials 5, 5, 7 give slots 0, 0, 1
        // and runStart -1, 0, -1, where -1 marks the first group of a run and other values name
        // that first group. Materials 5, 7, 5 give three slots, so materials have to be added in
        // run order, one for each run.
        const bool startsRun = i == 0 || (word & 0xFFFF) != (uint32_t(source[i - 1].MaterialIndex) & 0xFFFF);
        if (i > 0 && startsRun)
            ++slot;
        if (startsRun)
            runStart = i;
        info.materialSlot = slot;
        info.runStart = startsRun ? -1 : runStart;
        groups.push_back(info);
    }
}

SinewMeshTemplate::~SinewMeshTemplate()
{
    for (SinewMaterial* material : materials)
        delete material;
}

// Ten primitives need 20 indices for type 1, 12 for types 2 and 3, 10 for type 4 and 30 otherwise.
// The 64-bit result matters for large counts: 1,000,000,000 triangles need 3,000,000,000 indices,
// more than an int holds.
int64_t SinewMeshTemplate::IndexCountFor(int primitiveType, int primitiveCount)
{
    const int64_t count = primitiveCount;
    switch (primitiveType) {
    case 1:
        return count * 2;
    case 2:
    case 3:
        return count + 2;
    case 4:
        return count;
    default:
        return count * 3;
    }
}

bool SinewMeshTemplate::IsUsable(const ::SinewMesh* mesh, const char* filePath)
{
    if (mesh == nullptr) {
        Debug::Error("Model file %s lists a mesh that is missing; the file is not used\n", filePath);
        return false;
    }
    const int count = SinewGetMeshTriangleGroupCount(mesh);
    const SinewTriMaterialGroup* source = SinewGetMeshTriangleGroups(mesh);
    const int64_t available = SinewGetMeshIndexCount(mesh);
    int64_t used = 0;
    for (int i = 0; i < count; ++i) {
        const int primitiveType = int16_t(uint32_t(source[i].MaterialIndex) >> 16);
        const int64_t indexCount = IndexCountFor(primitiveType, source[i].TriCount);
        // With 300 indices, a group of 60 triangles uses 180 and leaves 120, so a second of 50,
        // needing 150, is refused. Comparing with what is left keeps used from passing available.
        // Negative counts need their own test, as their index count would pass the comparison.
        if (source[i].TriCount < 0 || indexCount > available - used) {
            Debug::Error(
                "Mesh %s of %s has triangle groups that need more than its %lld indices; the mesh is not used\n",
                mesh->Name != nullptr ? mesh->Name : "", filePath, static_cast<long long>(available));
            return false;
        }
        used += indexCount;
    }
    return true;
}

SinewMesh* SinewMeshTemplate::CreateMesh()
{
    return new SinewMesh(this);
}

int SinewMeshTemplate::GetIndexCount() const
{
    return SinewGetMeshIndexCount(mesh);
}

int SinewMeshTemplate::GetIndexElementType() const
{
    switch (SinewGetMeshBytesPerIndex(mesh)) {
    case 1:
        return ElementType::UInt8;
    case 4:
        return ElementType::UInt32;
    // Covers two-byte indices and any other width reported.
    default:
        return ElementType::UInt16;
    }
}

const void* SinewMeshTemplate::GetIndices() const
{
    return SinewGetMeshIndices(mesh);
}

AttributeStream* SinewMeshTemplate::CreateIndexStream() const
{
    const int type = GetIndexElementType();
    const int count = GetIndexCount();
    AttributeStream* stream = GraphicsManager::Instance()->CreateIndexStream(type, count);
    // A mesh without indices still gets its stream, just with nothing written to it.
    if (stream != nullptr && count > 0 && GetIndices() != nullptr)
        stream->WriteElements(GetIndices(), VertexElement(VertexUsage::Index, type, 1), 0, count, 0);
    return stream;
}

void SinewMeshTemplate::GetVertexFormat(VertexFormat& format) const
{
    Sinew::Instance()->BuildVertexFormat(SinewGetMeshVertexType(mesh), format);
}

VertexBuffer* SinewMeshTemplate::CreateVertexBuffer(const VertexFormat& format) const
{
    const int count = SinewGetMeshVertexCount(mesh);
    VertexBuffer* buffer = GraphicsManager::Instance()->CreateVertexBuffer(format, count);
    // A failed creation is passed on as null, and an empty mesh gets its buffer unfilled.
    if (buffer == nullptr || count == 0)
        return buffer;
    VertexFormat full;
    GetVertexFormat(full);
    // The data is described in the file's full format, and the write picks out and converts what
    // the buffer's format holds.
    buffer->WriteElements(SinewGetMeshVertices(mesh), full, 0, count, 0);
    return buffer;
}

VertexBuffer* SinewMeshTemplate::CreateFullVertexBuffer() const
{
    VertexFormat format;
    GetVertexFormat(format);
    // Source and target are the same object, so the format is stripped in place.
    StripVertexFormat(format, format, false);
    return CreateVertexBuffer(format);
}

Mesh* SinewMeshTemplate::CreateStaticMesh(bool withIndexStream, bool withPrimitiveGroups, bool withMaterials)
{
    auto* result = new Mesh(CreateFullVertexBuffer(), withIndexStream ? CreateIndexStream() : nullptr);
    // Without primitive groups withMaterials has no effect.
    if (withPrimitiveGroups)
        AddPrimitiveGroups(*result, withMaterials);
    return result;
}

void SinewMeshTemplate::AddPrimitiveGroups(Mesh& target, bool withMaterials) const
{
    const VertexBuffer* buffer = target.GetVertexBuffer();
    const int vertexCount = buffer != nullptr ? buffer->GetVertexCount() : 0;
    for (const TriangleGroupInfo& group : groups) {
        Material* material = nullptr;
        // Only the first group of a run gets a material; the groups after it get null. So does a
        // run whose slot has no material added.
        if (withMaterials && group.runStart == -1 && group.materialSlot < GetMaterialCount()) {
            material = new Material();
            const SinewMaterial* source = GetMaterial(group.materialSlot);
            // The textures go over in binding order; their usage names are dropped.
            for (int t = 0; t < source->GetTextureCount(); ++t)
                material->AddTexture(source->GetTextureBinding(t).second);
        }
        target.AddPrimitiveGroup(
            0, 0, vertexCount, group.firstIndex, group.primitiveCount, material, group.primitiveType);
    }
}

int SinewMeshTemplate::GetBoneBindingCount() const
{
    return mesh->BoneBindings.Count;
}

const char* SinewMeshTemplate::GetBoneBindingName(int index) const
{
    // The index is not checked here or in the two bounds getters, so keep it from 0 to below
    // GetBoneBindingCount.
    const char* name = mesh->BoneBindings.Items[index].BoneName;
    return name != nullptr ? name : "";
}

Vector3 SinewMeshTemplate::GetBoneBindingMin(int index) const
{
    const float* v = mesh->BoneBindings.Items[index].OBBMin;
    return Vector3(v[0], v[1], v[2]);
}

Vector3 SinewMeshTemplate::GetBoneBindingMax(int index) const
{
    const float* v = mesh->BoneBindings.Items[index].OBBMax;
    return Vector3(v[0], v[1], v[2]);
}

} // namespace Anim
