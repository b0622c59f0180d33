// SinewMeshTemplate: one mesh of a loaded model file, prepared for drawing:
// primitive groups with materials, an index stream and vertices in the
// engine's vertex formats. It makes skinned SinewMeshes and static Meshes.
//
// Contract:
// - The library's mesh lives in the file; the materials are owned.
// - Groups follow each other in the index list; a group starts a material
//   run when its material index differs from the group before.
// - A mesh is only made a template when IsUsable accepts it: it exists, and
//   its groups' index counts, reckoned in 64 bits, fit its index data, so no
//   group reaches past the indices and every count fits an int.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Uncopyable.h"
#include "Library/Core/Math/Vector3.h"

#include <cstdint>
#include <vector>

struct SinewMesh;
class AttributeStream;
class Mesh;
class VertexBuffer;
class VertexFormat;

namespace Anim {

class SinewMaterial;
class SinewMesh;

struct TriangleGroupInfo
{
    int primitiveType = 0;
    int firstIndex = 0;
    int indexCount = 0;
    int primitiveCount = 0;
    int materialSlot = 0;
    int runStart = -1;
};

class SinewMeshTemplate : public Object, public Uncopyable
{
public:
    explicit SinewMeshTemplate(const ::SinewMesh* mesh);
    ~SinewMeshTemplate() override;

    // Whether a template can be made of the mesh; logs why not, naming the file.
    static bool IsUsable(const ::SinewMesh* mesh, const char* filePath);

    SinewMesh* CreateMesh();
    Mesh* CreateStaticMesh(bool withIndexStream, bool withPrimitiveGroups, bool withMaterials);
    AttributeStream* CreateIndexStream() const;
    void GetVertexFormat(VertexFormat& format) const;
    VertexBuffer* CreateVertexBuffer(const VertexFormat& format) const;
    // The mesh in its full format, stripped with colours packed.
    VertexBuffer* CreateFullVertexBuffer() const;
    // Adds the template's primitive groups to the mesh.
    void AddPrimitiveGroups(Mesh& mesh, bool withMaterials) const;

    void AddMaterial(SinewMaterial* material) { materials.push_back(material); }
    int GetMaterialCount() const { return int(materials.size()); }
    SinewMaterial* GetMaterial(int slot) const { return materials[size_t(slot)]; }
    int GetGroupCount() const { return int(groups.size()); }
    const TriangleGroupInfo& GetGroup(int index) const { return groups[size_t(index)]; }

    int GetBoneBindingCount() const;
    const char* GetBoneBindingName(int index) const;
    Vector3 GetBoneBindingMin(int index) const;
    Vector3 GetBoneBindingMax(int index) const;

    int GetIndexCount() const;
    int GetIndexElementType() const;
    const void* GetIndices() const;
    static int64_t IndexCountFor(int primitiveType, int primitiveCount);

    const ::SinewMesh* GetMesh() const { return mesh; }

private:
    const ::SinewMesh* mesh;
    std::vector<SinewMaterial*> materials;
    std::vector<TriangleGroupInfo> groups;
};

} // namespace Anim
