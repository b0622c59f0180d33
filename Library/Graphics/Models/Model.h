// Model: the positionable, renderable object of the engine: a transform, a
// list of meshes drawn with it, a visibility switch and the models attached
// to it, which follow its transform.
//
// Contract:
// - The model deletes the meshes it holds unless they are shared; attached
//   models are not owned (detaching or deleting the parent leaves them).
// - Update moves every visible attached model to transform x adjust x offset.
// - Render draws the meshes in list order under the model's transform.
// - Derived models read a mesh entry's filled flag, index and data block as
//   they need (the animated model: rigid flag, bone, bone matrix).
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Uncopyable.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/IPositionable.h"

#include <vector>

class Mesh;

struct MeshEntry
{
    Mesh* mesh = nullptr;
    bool filled = true;
    int index = -1;
    Matrix4* data = nullptr;
};

class Model : public Object, public IPositionable
{
public:
    class AttachedModel : public Uncopyable
    {
    public:
        AttachedModel(Model* model, int attachIndex, const Matrix4& offset)
            : model(model)
            , attachIndex(attachIndex)
            , offset(offset)
        {
        }

        Model* model;
        int attachIndex;
        Matrix4 offset;
        Matrix4 adjust;
    };

    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model() override;

    // One field, without a group.
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Model"; }
    virtual void Update(float dt);
    virtual void Render();
    virtual void ComputeAttachedTransform(const AttachedModel& record, Matrix4& out) const;

    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override { transform = m; }
    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }

    void AddMesh(Mesh* mesh);
    int GetMeshCount() const { return int(meshes.size()); }
    Mesh* GetMesh(int i) const { return meshes[size_t(i)].mesh; }
    int FindMesh(const Mesh* mesh) const;
    void SetMesh(int i, Mesh* mesh);
    void RemoveMeshAt(int i);
    void RemoveMesh(Mesh* mesh);
    void RemoveAllMeshes();

    AttachedModel* AttachModel(Model* model, int attachIndex, const Matrix4& offset);
    void DetachModel(AttachedModel* record);
    int GetAttachedCount() const { return int(attached.size()); }
    AttachedModel* GetAttached(int i) const { return attached[size_t(i)]; }

protected:
    MeshEntry& GetEntry(int i) { return meshes[size_t(i)]; }
    const MeshEntry& GetEntry(int i) const { return meshes[size_t(i)]; }
    std::vector<MeshEntry>& GetEntries() { return meshes; }
    static void DeleteMeshUnlessShared(Mesh* mesh);

    Matrix4 transform;
    bool visible = true;

private:
    std::vector<MeshEntry> meshes;
    std::vector<AttachedModel*> attached;
};
