/*
 * Sets up a mesh for skinning on the CPU and rewrites its vertices for a given world pose. The
 * constructor picks the formats and the deformer, then creates the vertex buffer and the primitive
 * groups. Bind must come before Deform, as it makes the binding that maps the mesh's bones to the
 * skeleton's; without binding, deformer or vertex buffer Deform leaves the vertices as they are.
 */
#include "Library/Graphics/Sinew/SinewMesh.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include "ModelFile/Api/Sinew.h"

namespace Anim {

// The base class gets no vertex buffer yet, because its format is only known once the file's
// format has been stripped in the body.
SinewMesh::SinewMesh(SinewMeshTemplate* meshTemplate)
    : Mesh(nullptr, meshTemplate->CreateIndexStream())
    , meshTemplate(meshTemplate)
{
    meshTemplate->GetVertexFormat(sourceFormat);
    VertexFormat renderFormat;
    StripVertexFormat(sourceFormat, renderFormat, false);
    CreateDeformer(renderFormat);
    SetVertexBuffer(meshTemplate->CreateVertexBuffer(renderFormat));
    meshTemplate->AddPrimitiveGroups(*this, meshTemplate->GetMaterialCount() > 0);
}

SinewMesh::~SinewMesh()
{
    SinewFreeMeshBinding(meshBinding);
    SinewFreeMeshDeformer(deformer);
    Sinew::FreeVertexType(deformedType);
}

void SinewMesh::CreateDeformer(VertexFormat& renderFormat)
{
    Sinew* sinew = Sinew::Instance();
    const ::SinewMesh* mesh = meshTemplate->GetMesh();
    const SinewDataTypeMember* vertexType = SinewGetMeshVertexType(mesh);
    // Normals are only deformed when the render format has them.
    const SinewDeformationType type
        = renderFormat.HasUsage(VertexUsage::Normal) ? SinewDeformPositionNormal : SinewDeformPosition;
    deformedType = sinew->BuildVertexType(renderFormat);
    deformer = SinewNewMeshDeformer(vertexType, deformedType, type, 0);
    if (deformer != nullptr)
        return;
    // The render format was refused, so a second try uses the file's own format, stripped with the
    // other setting. sourceFormat is changed in place because Deform later needs it to describe
    // the contents of the deformation buffer.
    Sinew::FreeVertexType(deformedType);
    StripVertexFormat(sourceFormat, sourceFormat, true);
    deformedType = sinew->BuildVertexType(sourceFormat);
    deformer = SinewNewMeshDeformer(vertexType, deformedType, type, 0);
    // With neither format accepted the mesh still draws, in its rest shape.
    if (deformer == nullptr) {
        Sinew::FreeVertexType(deformedType);
        deformedType = nullptr;
        return;
    }
    Debug::Print("!!Warning!! Mesh '%s' uses a deformation buffer to transform the vertices! !!Warning!!\n",
        meshTemplate->GetName());
    // Room for each vertex at the deformed type's size, so 1000 vertices of 32 bytes take 32000
    // bytes. Deform chooses its path by whether this buffer is empty.
    deformationBuffer.resize(size_t(SinewGetMeshVertexCount(mesh)) * size_t(SinewGetTotalObjectSize(deformedType)));
}

void SinewMesh::Bind(SinewSkeleton* skeleton, bool rigid)
{
    if (skeleton == boundSkeleton)
        return;
    SinewFreeMeshBinding(meshBinding);
    meshBinding = nullptr;
    // The same skeleton is both source and target. A rigid mesh gets no binding, since it is moved
    // whole by one bone's matrix.
    if (skeleton != nullptr && !rigid)
        meshBinding = SinewNewMeshBinding(meshTemplate->GetMesh(), skeleton->GetSkeleton(), skeleton->GetSkeleton());
    boundSkeleton = skeleton;
}

void SinewMesh::Deform(SinewWorldPose* worldPose)
{
    if (boundSkeleton == nullptr || meshBinding == nullptr || deformer == nullptr || GetVertexBuffer() == nullptr)
        return;
    const ::SinewMesh* mesh = meshTemplate->GetMesh();
    const int32_t* boneTable = SinewGetMeshBindingFromBoneIndices(meshBinding);
    const int32_t boneCount = SinewGetMeshBindingBoneCount(meshBinding);
    const float* matrices = SinewGetWorldPoseComposite4x4Array(worldPose);
    VertexBuffer* buffer = GetVertexBuffer();
    const int vertexCount = buffer->GetVertexCount();
    if (deformationBuffer.empty()) {
        if (!buffer->LockStream(0, 0, vertexCount, 0))
            return;
        if (uint8_t* locked = buffer->GetLockedData())
            SinewDeformVertices(
                deformer, boneTable, boneCount, matrices, vertexCount, SinewGetMeshVertices(mesh), locked);
        // The unlock also runs when the lock gave no data pointer, so lock and unlock stay paired.
        buffer->UnlockStream();
    } else {
        SinewDeformVertices(deformer, boneTable, boneCount, matrices, vertexCount, SinewGetMeshVertices(mesh),
            deformationBuffer.data());
        // This write converts from sourceFormat to the format of the vertex buffer.
        buffer->WriteElements(deformationBuffer.data(), sourceFormat, 0, vertexCount, 0);
    }
    // The vertices have moved, so the old bounds no longer fit.
    SetBoundsDirty();
}

int SinewMesh::GetBoneBindingCount() const
{
    return meshTemplate->GetBoneBindingCount();
}

const char* SinewMesh::GetFirstBoneBindingName() const
{
    return GetBoneBindingCount() > 0 ? meshTemplate->GetBoneBindingName(0) : "";
}

} // namespace Anim
