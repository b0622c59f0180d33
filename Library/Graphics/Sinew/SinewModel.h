// SinewModel: an animated, skinned Model made from a SinewModelTemplate: the
// library's model instance, one tracker per animation of the template,
// optional animation layers, and a world pose its meshes are skinned from.
//
// Contract:
// - Update (while visible) advances the clock, samples and blends the
//   animations into the world pose, and moves the attached models onto
//   their bones; a hidden model costs nothing and its animations stand.
// - Render skins at most once per sampled pose, then draws opaque meshes in
//   entry order and meshes with alpha textures in reverse entry order.
// - A mesh entry's filled flag means rigid (not skinned), its index is the
//   bone a rigid mesh hangs on and its data block that bone's matrix.
// - The model keeps the files of its template and animations in use until
//   it is deleted.
#pragma once

#include "Library/Graphics/Models/Model.h"

#include <vector>

struct SinewModelInstance;
struct SinewWorldPose;

namespace Anim {

class AnimationLayer;
class AnimationTracker;
class SinewFile;
class SinewMesh;
class SinewModelTemplate;
class SinewSkeleton;

class SinewModel : public Model, public Uncopyable
{
public:
    SinewModel(SinewModelInstance* instance, SinewModelTemplate* modelTemplate);
    ~SinewModel() override;

    void Update(float dt) override;
    void Render() override;
    void UpdateSkinning();
    void RebuildRenderOrder();
    void ReverseRenderOrder();
    int GetRenderOrderSlot(int i) const { return renderOrder[size_t(i)]; }

    AnimationLayer* AddLayer(float maskZeroWeight, float maskOneWeight);
    void RemoveLastLayer();
    int GetLayerCount() const { return int(layers.size()); }
    AnimationLayer* GetLayer(int i) const { return layers[size_t(i)]; }

    AnimationTracker* GetTracker(int index) const { return trackers[size_t(index)]; }
    int GetTrackerCount() const { return int(trackers.size()); }
    AnimationTracker* FindTracker(const char* name) const;
    bool HasTracker(const char* name) const { return FindTracker(name) != nullptr; }
    bool HasActiveTracker(int lowestTarget) const;

    float GetClock() const { return clock; }
    void SetRootMotion(bool on) { rootMotion = on; }
    bool GetRootMotion() const { return rootMotion; }
    void SetDeformationDisabled(bool on) { deformationDisabled = on; }
    bool GetDeformationDisabled() const { return deformationDisabled; }
    bool IsSampled() const { return sampled; }
    bool IsSkinningDone() const { return skinningDone; }

    void GetBoneMatrix(int bone, Matrix4& out) const;
    void GetBoneCompositeMatrix(int bone, Matrix4& out) const;
    void SetBoneMatrix(int bone, const Matrix4& m);

    void AddMesh(SinewMesh* mesh);
    void ReplaceMesh(int index, Mesh* mesh, bool rigid);
    int FindMesh(const char* name) const;
    SinewMesh* GetSinewMesh(int index) const;

    SinewModelTemplate* GetTemplate() const { return modelTemplate; }
    SinewModelInstance* GetInstance() const { return instance; }
    SinewSkeleton* GetSkeleton() const { return skeleton; }
    SinewWorldPose* GetWorldPose() const { return worldPose; }

    void DumpMeshes() const;
    void DumpTrackers() const;

private:
    void SetSkeleton(SinewSkeleton* newSkeleton);
    void BindEntry(MeshEntry& entry);
    void SampleLayers(int boneCount);
    void ApplyAdditive(AnimationLayer& layer, int boneCount);

    SinewModelTemplate* modelTemplate;
    SinewModelInstance* instance;
    std::vector<AnimationLayer*> layers;
    std::vector<int> renderOrder;
    std::vector<AnimationTracker*> trackers;
    std::vector<SinewFile*> usedFiles;
    SinewSkeleton* skeleton = nullptr;
    SinewWorldPose* worldPose = nullptr;
    float clock = 0.0f;
    bool rootMotion = false;
    bool skinningDone = true;
    bool deformationDisabled = false;
    bool worldPoseEdited = false;
    bool sampled = false;
};

} // namespace Anim
