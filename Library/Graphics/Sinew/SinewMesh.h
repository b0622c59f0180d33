// SinewMesh: a Mesh whose vertices are skinned on the CPU from a model's
// world pose, always starting from the rest vertices of the file.
//
// Contract:
// - Skinning writes straight into the locked vertex buffer when the library
//   can produce the render format; otherwise through a deformation buffer
//   and a converting write (announced once per mesh), or not at all when the
//   library has no deformer for either format.
// - The mesh binding and deformer are the library's, owned here; the vertex
//   type a deformer writes is kept as long as the deformer, which reads it
//   at every skinning.
#pragma once

#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <vector>

struct SinewMeshBinding;
struct SinewMeshDeformer;
struct SinewDataTypeMember;
struct SinewWorldPose;

namespace Anim {

class SinewMeshTemplate;
class SinewSkeleton;

class SinewMesh : public Mesh
{
public:
    explicit SinewMesh(SinewMeshTemplate* meshTemplate);
    ~SinewMesh() override;

    void Bind(SinewSkeleton* skeleton, bool rigid);
    void Deform(SinewWorldPose* worldPose);

    SinewMeshTemplate* GetTemplate() const { return meshTemplate; }
    int GetBoneBindingCount() const;
    const char* GetFirstBoneBindingName() const;
    SinewSkeleton* GetBoundSkeleton() const { return boundSkeleton; }
    bool HasDeformer() const { return deformer != nullptr; }
    bool UsesDeformationBuffer() const { return !deformationBuffer.empty(); }

private:
    void CreateDeformer(VertexFormat& renderFormat);

    SinewMeshTemplate* meshTemplate;
    SinewMeshBinding* meshBinding = nullptr;
    SinewSkeleton* boundSkeleton = nullptr;
    VertexFormat sourceFormat;
    SinewMeshDeformer* deformer = nullptr;
    SinewDataTypeMember* deformedType = nullptr;
    std::vector<unsigned char> deformationBuffer;
};

} // namespace Anim
