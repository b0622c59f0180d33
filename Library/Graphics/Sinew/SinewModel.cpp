/*
 * Plays animations on one instance of a model and draws its meshes. Update advances the clock,
 * samples the trackers into the skeleton's local pose and from there the world pose, and passes
 * bone matrices to attached models. Render then skins the meshes from that world pose, at most
 * once for each new pose, and draws them in renderOrder. The flags sampled, worldPoseEdited and
 * skinningDone carry the state between the two, so bone edits belong after Update and before
 * Render.
 */
#include "Library/Graphics/Sinew/SinewModel.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationLayer.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewMesh.h"
#include "Library/Graphics/Sinew/SinewMeshTemplate.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include "ModelFile/Api/Sinew.h"

#include <algorithm>
#include <cstring>

namespace Anim {

SinewModel::SinewModel(SinewModelInstance* instance, SinewModelTemplate* modelTemplate)
    : modelTemplate(modelTemplate)
    , instance(instance)
    , usedFiles(Sinew::Instance()->AcquireFilesOf(*modelTemplate))
{
    transform = modelTemplate->GetInitialMatrix();
    for (int i = 0; i < modelTemplate->GetMeshTemplateCount(); ++i)
        GetEntries().push_back(MeshEntry { modelTemplate->GetMeshTemplate(i)->CreateMesh(), false, -1, nullptr });
    RebuildRenderOrder();
    // The mesh entries must exist by now, because SetSkeleton binds each of them.
    SetSkeleton(modelTemplate->GetSkeleton());
    for (int i = 0; i < modelTemplate->GetAnimationCount(); ++i)
        trackers.push_back(new AnimationTracker(this, modelTemplate->GetAnimation(i)));
    SetName(modelTemplate->GetName());
}

SinewModel::~SinewModel()
{
    SinewFreeWorldPose(worldPose);
    // Trackers go before the instances their controls play on.
    for (AnimationTracker* tracker : trackers)
        delete tracker;
    for (AnimationLayer* layer : layers)
        delete layer;
    SinewFreeModelInstance(instance);
    RemoveAllMeshes();
    // Released last, since the meshes and the model instance refer to data inside these files.
    Sinew::Instance()->ReleaseFiles(usedFiles);
}

void SinewModel::SetSkeleton(SinewSkeleton* newSkeleton)
{
    // Until the next sampling the bone getters answer from the new skeleton's rest pose.
    sampled = false;
    // The world pose is kept when the bone count stays the same. The test needs the old skeleton,
    // so the member is assigned after it. The new skeleton must not be null.
    if (skeleton == nullptr || skeleton->GetBoneCount() != newSkeleton->GetBoneCount()) {
        SinewFreeWorldPose(worldPose);
        worldPose = SinewNewWorldPose(newSkeleton->GetBoneCount());
    }
    skeleton = newSkeleton;
    for (MeshEntry& entry : GetEntries())
        BindEntry(entry);
}

void SinewModel::BindEntry(MeshEntry& entry)
{
    auto* mesh = dynamic_cast<SinewMesh*>(entry.mesh);
    // A plain Mesh has no bones to bind. Marking it rigid with index -1 makes UpdateSkinning pass
    // over it.
    if (mesh == nullptr) {
        entry.filled = true;
        entry.index = -1;
        return;
    }
    mesh->Bind(skeleton, entry.filled);
    // This matrix belonged to the former bone; UpdateSkinning makes a new one when it is needed.
    delete entry.data;
    entry.data = nullptr;
    entry.index = -1;
    // A rigid mesh follows the bone of its first binding only.
    if (entry.filled && mesh->GetBoneBindingCount() > 0)
        entry.index = skeleton->FindBone(mesh->GetFirstBoneBindingName());
}

void SinewModel::Update(float dt)
{
    // The clock stands still while the model is hidden, so its animations resume where they
    // stopped.
    if (!visible)
        return;
    clock += dt;
    if (!trackers.empty()) {
        // Root motion and sampling both read the instance's clock, so it is set before them.
        SinewSetModelClock(instance, clock);
        if (rootMotion)
            SinewUpdateModelMatrix(instance, dt, transform.m, transform.m, false);
        // With no tracker playing at a weight above zero, the last sampled pose stays.
        if (HasActiveTracker(0)) {
            sampled = true;
            const int boneCount = skeleton->GetBoneCount();
            // Without layers one call samples and builds the world pose. With layers the local
            // poses have to be blended before a world pose can be built.
            if (layers.empty())
                SinewSampleModelAnimationsAccelerated(
                    instance, boneCount, nullptr, skeleton->GetLocalPose(), worldPose);
            else
                SampleLayers(boneCount);
            // The new pose overwrites matrices set with SetBoneMatrix, and the meshes have to be
            // skinned again.
            worldPoseEdited = false;
            skinningDone = false;
        }
    }
    // Done after sampling, so attached models get the bones of this update. Records with an index
    // outside the skeleton keep their matrix.
    for (int i = 0; i < GetAttachedCount(); ++i) {
        AttachedModel* record = GetAttached(i);
        if (record->attachIndex >= 0 && record->attachIndex < skeleton->GetBoneCount())
            GetBoneMatrix(record->attachIndex, record->adjust);
    }
    Model::Update(dt);
}

void SinewModel::SampleLayers(int boneCount)
{
    SinewLocalPose* pose = skeleton->GetLocalPose();
    SinewSampleModelAnimations(instance, 0, boneCount, pose);
    for (size_t k = 0; k < layers.size(); ++k) {
        AnimationLayer& layer = *layers[k];
        // Set even when the layer is skipped below, so its instance stays in step with the model's
        // clock.
        SinewSetModelClock(layer.GetInstance(), clock);
        // Target 0 is the model itself, so the layer at position k answers to target k + 1.
        if (!HasActiveTracker(int(k) + 1))
            continue;
        SinewSampleModelAnimations(layer.GetInstance(), 0, boneCount, layer.GetPose());
        if (layer.IsAdditive())
            ApplyAdditive(layer, boneCount);
        // The result goes back into pose, so each layer is blended over the outcome of the layers
        // before it.
        SinewModulationCompositeLocalPose(
            pose, layer.GetMaskZeroWeight(), layer.GetMaskOneWeight(), layer.GetTrackMask(), layer.GetPose());
    }
    SinewBuildWorldPose(skeleton->GetSkeleton(), 0, boneCount, pose, nullptr, worldPose);
}

// Replaces the layer's pose by the base pose plus the layer's change since clock 0. For a bone
// without rotation or scale at x = 2 at clock 0 and x = 5 now, the first loop leaves 3; over a
// base of x = 10 the second gives 13. The base already contains the earlier layers.
void SinewModel::ApplyAdditive(AnimationLayer& layer, int boneCount)
{
    SinewLocalPose* base = skeleton->GetLocalPose();
    SinewLocalPose* reference = SinewNewLocalPose(boneCount);
    // Without a reference pose the layer is blended as it was sampled.
    if (reference == nullptr)
        return;
    SinewSetModelClock(layer.GetInstance(), 0.0f);
    SinewSampleModelAnimations(layer.GetInstance(), 0, boneCount, reference);
    for (int j = 0; j < boneCount; ++j) {
        SinewTransform* inverse = SinewGetLocalPoseTransform(reference, j);
        SinewBuildInverse(inverse, inverse);
        SinewTransform* layered = SinewGetLocalPoseTransform(layer.GetPose(), j);
        SinewMultiply(layered, inverse, layered);
    }
    SinewFreeLocalPose(reference);
    for (int j = 0; j < boneCount; ++j) {
        SinewTransform* layered = SinewGetLocalPoseTransform(layer.GetPose(), j);
        SinewMultiply(layered, SinewGetLocalPoseTransform(base, j), layered);
    }
    // Puts back the clock that was set to 0 for the reference pose.
    SinewSetModelClock(layer.GetInstance(), clock);
}

void SinewModel::Render()
{
    if (!visible)
        return;
    // When disabled, the meshes are drawn with the vertices and bone matrices they last had.
    if (!deformationDisabled)
        UpdateSkinning();
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MatrixStack::World);
    graphics->MultiplyMatrix(transform, MatrixStack::World);
    for (const int index : renderOrder) {
        const MeshEntry& entry = GetEntry(index);
        if (entry.mesh == nullptr)
            continue;
        // A rigid mesh adds its bone's matrix on top of the model's transform, inside its own push
        // and pop so that the next mesh is not affected.
        if (entry.data != nullptr) {
            graphics->PushMatrix(MatrixStack::World);
            graphics->MultiplyMatrix(*entry.data, MatrixStack::World);
            entry.mesh->Render();
            graphics->PopMatrix(MatrixStack::World);
        } else {
            entry.mesh->Render();
        }
    }
    graphics->PopMatrix(MatrixStack::World);
}

void SinewModel::UpdateSkinning()
{
    const int boneCount = skeleton->GetBoneCount();
    // SetBoneMatrix changes only world matrices, while skinning reads the composites, so these are
    // rebuilt first.
    if (worldPoseEdited) {
        SinewBuildWorldPoseComposites(skeleton->GetSkeleton(), 0, boneCount, worldPose);
        worldPoseEdited = false;
        skinningDone = false;
    }
    // Rendering several times between updates skins only once.
    if (skinningDone)
        return;
    for (MeshEntry& entry : GetEntries()) {
        if (entry.filled) {
            if (entry.index < 0 || entry.index >= boneCount)
                continue;
            if (entry.data == nullptr)
                entry.data = new Matrix4();
            GetBoneCompositeMatrix(entry.index, *entry.data);
            continue;
        }
        // Skinned vertices already contain the bone movement, so a matrix left from a time as a
        // rigid mesh would move them twice.
        delete entry.data;
        entry.data = nullptr;
        if (auto* mesh = dynamic_cast<SinewMesh*>(entry.mesh))
            mesh->Deform(worldPose);
    }
    skinningDone = true;
}

// Meshes without alpha fill the list from the front and those with alpha from the back, so blended
// surfaces are drawn over the opaque ones. With four meshes of which 1 and 2 have alpha the order
// is 0, 3, 2, 1: the alpha meshes end up in reverse.
void SinewModel::RebuildRenderOrder()
{
    const int count = GetMeshCount();
    renderOrder.assign(size_t(count), 0);
    int front = 0;
    int back = count - 1;
    for (int i = 0; i < count; ++i) {
        const Mesh* mesh = GetMesh(i);
        if (mesh != nullptr && mesh->HasAlphaTexture())
            renderOrder[size_t(back--)] = i;
        else
            renderOrder[size_t(front++)] = i;
    }
}

void SinewModel::ReverseRenderOrder()
{
    std::reverse(renderOrder.begin(), renderOrder.end());
}

AnimationLayer* SinewModel::AddLayer(float maskZeroWeight, float maskOneWeight)
{
    // The layer gets an instance of its own, so its animations are sampled apart from the model's.
    SinewModelInstance* layerInstance = SinewInstantiateModel(modelTemplate->GetModel());
    if (layerInstance == nullptr)
        return nullptr;
    auto* layer = new AnimationLayer(this, layerInstance);
    layer->SetWeights(maskZeroWeight, maskOneWeight);
    layers.push_back(layer);
    return layer;
}

void SinewModel::RemoveLastLayer()
{
    if (layers.empty())
        return;
    // Taking layers from the end only keeps the target numbers of the others unchanged.
    delete layers.back();
    layers.pop_back();
}

AnimationTracker* SinewModel::FindTracker(const char* name) const
{
    // Case is ignored, and the first match wins when names repeat.
    for (AnimationTracker* tracker : trackers)
        if (String(tracker->GetAnimationName()).EqualsNoCase(name))
            return tracker;
    return nullptr;
}

// The target test is "at least": 0 covers the model and its layers, and 2 is also met by a tracker
// on target 3.
bool SinewModel::HasActiveTracker(int lowestTarget) const
{
    return std::any_of(trackers.begin(), trackers.end(), [lowestTarget](const AnimationTracker* tracker) {
        return tracker->GetTargetIndex() >= lowestTarget && tracker->IsActive() && tracker->GetWeight() > 0.0f;
    });
}

void SinewModel::GetBoneMatrix(int bone, Matrix4& out) const
{
    // The world pose holds no animation before the first sampling, so the rest pose stands in.
    if (sampled)
        std::memcpy(out.m, SinewGetWorldPose4x4(worldPose, bone), sizeof out.m);
    else
        skeleton->GetRestPoseMatrix(bone, out);
}

void SinewModel::GetBoneCompositeMatrix(int bone, Matrix4& out) const
{
    if (sampled)
        std::memcpy(out.m, SinewGetWorldPoseComposite4x4(worldPose, bone), sizeof out.m);
    else
        skeleton->GetRestPoseMatrix(bone, out);
}

void SinewModel::SetBoneMatrix(int bone, const Matrix4& m)
{
    // Only this bone's matrix is written; bones below it in the skeleton do not follow.
    std::memcpy(SinewGetWorldPose4x4(worldPose, bone), m.m, sizeof m.m);
    worldPoseEdited = true;
}

void SinewModel::AddMesh(SinewMesh* mesh)
{
    GetEntries().push_back(MeshEntry { mesh, false, -1, nullptr });
    mesh->Bind(skeleton, false);
    // The order is a list of mesh indices and must grow with the entries.
    RebuildRenderOrder();
}

void SinewModel::ReplaceMesh(int index, Mesh* mesh, bool rigid)
{
    MeshEntry& entry = GetEntry(index);
    // Passing the mesh already in place keeps it alive and just applies the rigid flag.
    if (entry.mesh != mesh)
        DeleteMeshUnlessShared(entry.mesh);
    entry.mesh = mesh;
    entry.filled = rigid;
    BindEntry(entry);
}

int SinewModel::FindMesh(const char* name) const
{
    for (int i = 0; i < GetMeshCount(); ++i)
        if (const SinewMesh* mesh = GetSinewMesh(i); mesh != nullptr && mesh->GetTemplate()->IsNamed(name))
            return i;
    return -1;
}

SinewMesh* SinewModel::GetSinewMesh(int index) const
{
    // Gives null for a plain Mesh, which ReplaceMesh can put in an entry.
    return dynamic_cast<SinewMesh*>(GetMesh(index));
}

void SinewModel::DumpMeshes() const
{
    Debug::Print("--- Mesh Info - %s ---\n", GetName());
    // Plain meshes are left out but keep their index, so the printed numbers can have gaps.
    for (int i = 0; i < GetMeshCount(); ++i)
        if (const SinewMesh* mesh = GetSinewMesh(i))
            Debug::Print("Mesh %i: name:%s\n", i, mesh->GetTemplate()->GetName());
}

void SinewModel::DumpTrackers() const
{
    Debug::Print("--- Animation Info - %s ---\n", GetName());
    for (int i = 0; i < GetTrackerCount(); ++i)
        Debug::Print("Animation %i: name:%s\n", i, trackers[size_t(i)]->GetAnimationName());
}

} // namespace Anim
