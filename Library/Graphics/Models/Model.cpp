/*
 * Draws a list of meshes under one transform and carries other models along with it. Render
 * multiplies the transform onto the world matrix stack for the length of the mesh loop. Update
 * only places the attached models; it calls neither their Update nor their Render.
 */
#include "Library/Graphics/Models/Model.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <algorithm>

Model::Model() = default;

Model::~Model()
{
    RemoveAllMeshes();
    for (AttachedModel* record : attached)
        delete record;
}

void Model::Serialize(Serializer& serializer, const char*)
{
    serializer.SerializeMatrix4("Matrix", transform);
}

void Model::Update(float)
{
    if (!visible)
        return;
    // In a chain of attachments the parent must be updated first, or its child passes on a
    // transform from before the parent moved.
    for (AttachedModel* record : attached) {
        if (record->model == nullptr || !record->model->IsVisible())
            continue;
        Matrix4 m;
        ComputeAttachedTransform(*record, m);
        record->model->SetTransform(m);
    }
}

void Model::Render()
{
    if (!visible)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MatrixStack::World);
    graphics->MultiplyMatrix(transform, MatrixStack::World);
    for (const MeshEntry& entry : meshes)
        if (entry.mesh != nullptr)
            entry.mesh->Render();
    graphics->PopMatrix(MatrixStack::World);
}

void Model::ComputeAttachedTransform(const AttachedModel& record, Matrix4& out) const
{
    out = transform * record.adjust * record.offset;
}

void Model::DeleteMeshUnlessShared(Mesh* mesh)
{
    if (mesh != nullptr && !mesh->IsShared())
        delete mesh;
}

// An unshared mesh may stand in the list only once, since each entry deletes its mesh on removal.
void Model::AddMesh(Mesh* mesh)
{
    meshes.push_back(MeshEntry { mesh, true, -1, nullptr });
}

int Model::FindMesh(const Mesh* mesh) const
{
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].mesh == mesh)
            return int(i);
    return -1;
}

void Model::SetMesh(int i, Mesh* mesh)
{
    MeshEntry& entry = meshes[size_t(i)];
    // Setting the mesh already held must not delete it. The entry's index and data block are kept
    // either way.
    if (entry.mesh != mesh)
        DeleteMeshUnlessShared(entry.mesh);
    entry.mesh = mesh;
    entry.filled = true;
}

void Model::RemoveMeshAt(int i)
{
    MeshEntry& entry = meshes[size_t(i)];
    DeleteMeshUnlessShared(entry.mesh);
    delete entry.data;
    // Later entries move down by one, so indices held elsewhere, such as a level's meshIndex, then
    // name another mesh.
    meshes.erase(meshes.begin() + i);
}

void Model::RemoveMesh(Mesh* mesh)
{
    const int i = FindMesh(mesh);
    if (i >= 0)
        RemoveMeshAt(i);
}

void Model::RemoveAllMeshes()
{
    for (MeshEntry& entry : meshes) {
        DeleteMeshUnlessShared(entry.mesh);
        delete entry.data;
    }
    meshes.clear();
}

// The returned record belongs to this model and is valid until DetachModel or the destructor. The
// attached model is not moved before the next Update.
Model::AttachedModel* Model::AttachModel(Model* model, int attachIndex, const Matrix4& offset)
{
    auto* record = new AttachedModel(model, attachIndex, offset);
    attached.push_back(record);
    return record;
}

void Model::DetachModel(AttachedModel* record)
{
    // The record is looked up by address before it is used, so a null or unknown one is ignored.
    const auto it = std::find(attached.begin(), attached.end(), record);
    if (it == attached.end())
        return;
    attached.erase(it);
    delete record;
}
