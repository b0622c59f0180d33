// Loads any bytes as a model file. A load either fails with its log lines or
// yields a checked tree; the file info of an accepted file is then walked the
// way the game walks it, so that every pointer it follows is exercised, and
// every track of its animations is bound and sampled as the runtime plays it.
// Its models are then run as the game runs them: instanced, played by every
// animation of the file, their meshes read, bound and skinned, and every
// embedded texture level copied. The file must get the same verdict with the
// library's blocks packed end to end and spaced apart.
#include "ModelFile/Api/Sinew.h"
#include "tests/ModelFile/Support/PlacingAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copies the pointer out byte by byte, so the array may start at any address, even one not aligned
// for a pointer. With 8-byte pointers, index 3 copies bytes 24 to 31. The entry may be null, and
// each caller decides what to do then.
template <typename T> T* Item(T* const* items, int32_t index)
{
    T* item;
    std::memcpy(&item, reinterpret_cast<const uint8_t*>(items) + sizeof(T*) * size_t(index), sizeof item);
    return item;
}

// The answers of the lookups are thrown away, as making the calls is the point. A null material
// goes to the lookups as it is, while a null model is skipped because its bindings are read here.
void WalkLikeTheGame(const SinewFileInfo* info)
{
    for (int32_t m = 0; m < info->Materials.Count; ++m) {
        const SinewMaterial* material = Item(info->Materials.Items, m);
        // Counts through the enumerators as integers, both ends included, so it relies on the
        // texture types between these two being consecutive.
        for (int32_t type = SinewAmbientColorTexture; type <= SinewDisplacementTexture; ++type)
            SinewGetMaterialTextureByType(material, SinewMaterialTextureType(type));
        SinewGetMaterialTextureByChannelName(material, "Diffuse Color");
    }
    for (int32_t m = 0; m < info->Models.Count; ++m) {
        const SinewModel* model = Item(info->Models.Items, m);
        if (model == nullptr)
            continue;
        float placement[16];
        SinewGetModelInitialPlacement4x4(model, placement);
        for (int32_t b = 0; b < model->MeshBindings.Count; ++b) {
            const SinewMesh* mesh = model->MeshBindings.Items[b].Mesh;
            // The count test keeps the index from becoming -1; a topology with one index names
            // entry 0.
            if (mesh && mesh->PrimaryTopology && mesh->PrimaryTopology->Indices16.Count > 0)
                (void)mesh->PrimaryTopology->Indices16.Items[mesh->PrimaryTopology->Indices16.Count - 1];
        }
    }
}

// Binds the track once, then samples it at the start, middle and end, each without and with
// looping. A duration of 2 gives clocks 0, 1 and 2, so six contexts, and each goes through both
// the sampler picked for the track and the local-only call.
void PlayTrack(const SinewTransformTrack& track, float duration)
{
    SinewBoundTransformTrack bound;
    SinewBindTransformTrack(&track, &bound);
    SinewTrackSampler* sampler = SinewGetTrackSamplerFor(&track);
    const float origin[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    float world[16], composite[16];
    for (const float clock : { 0.0f, duration / 2, duration }) {
        for (const bool loop : { false, true }) {
            const SinewSampleContext context = { clock, duration, loop, loop, 1 };
            sampler(&context, &track, &bound, nullptr, origin, origin, world, composite);
            SinewTransform local;
            SinewSampleTrackUUULocal(&context, &track, &bound, &local);
        }
    }
}

void PlayVectorTrack(const SinewVectorTrack& track, float duration)
{
    // A dimension of zero or below still gets one float. Without the max, a negative one would
    // turn into a huge size_t.
    std::vector<float> value(size_t(std::max(track.Dimension, 1)));
    const std::vector<float> identity(value.size());
    SinewEvaluateCurveAtT(
        track.Dimension, false, true, &track.ValueCurve, true, duration, duration / 2, value.data(), identity.data());
}

void PlayAnimations(const SinewFileInfo* info)
{
    for (int32_t a = 0; a < info->Animations.Count; ++a) {
        const SinewAnimation* animation = Item(info->Animations.Items, a);
        int32_t found = 0;
        // The lookup refuses a missing animation itself; the walk skips it.
        if (!SinewFindTrackGroupForModel(animation, "Dog", &found) && animation == nullptr)
            continue;
        // An animation with no group for "Dog" still gets here, since the test above skips only
        // when the animation is null as well.
        for (int32_t g = 0; g < animation->TrackGroups.Count; ++g) {
            const SinewTrackGroup* group = Item(animation->TrackGroups.Items, g);
            if (group == nullptr)
                continue;
            SinewFindTrackByName(group, "root", &found);
            for (int32_t t = 0; t < group->TransformTracks.Count; ++t)
                PlayTrack(group->TransformTracks.Items[t], animation->Duration);
            for (int32_t t = 0; t < group->VectorTracks.Count; ++t)
                PlayVectorTrack(group->VectorTracks.Items[t], animation->Duration);
        }
    }
}

// Skins the mesh to the world pose, and copies its indices and vertices.
void DeformMesh(const SinewMesh* mesh, const SinewSkeleton* skeleton, SinewWorldPose* world)
{
    const int32_t vertexCount = SinewGetMeshVertexCount(mesh);
    const int32_t indexCount = SinewGetMeshIndexCount(mesh);
    // Bounds the two buffers below: at most 1,048,576 vertices of 24 bytes, 24 MB, and 4,194,304
    // indices of 4 bytes, 16 MB.
    if (vertexCount > (1 << 20) || indexCount > (1 << 22))
        return;
    std::vector<uint32_t> indices(size_t(std::max(indexCount, 1)));
    // The 4 is the size of one index in bytes and must match the element type of the vector.
    SinewCopyMeshIndices(mesh, 4, indices.data());
    // Six floats a vertex is the room for SinewPN33VertexType. The deformer below writes the same
    // layout over the copied vertices, so both uses depend on this size.
    std::vector<float> vertices(size_t(std::max(vertexCount, 1)) * 6);
    SinewCopyMeshVertices(mesh, SinewPN33VertexType, vertices.data());
    SinewGetMeshTriangleGroups(mesh);
    SinewMeshBinding* binding = SinewNewMeshBinding(mesh, skeleton, skeleton);
    SinewMeshDeformer* deformer
        = SinewNewMeshDeformer(SinewGetMeshVertexType(mesh), SinewPN33VertexType, SinewDeformPositionNormal, 0);
    // Either creation may give null, and then only the skinning is left out; both are still handed
    // to their free calls.
    if (binding && deformer) {
        SinewDeformVertices(deformer, SinewGetMeshBindingFromBoneIndices(binding),
            SinewGetMeshBindingBoneCount(binding), SinewGetWorldPoseComposite4x4Array(world), vertexCount,
            SinewGetMeshVertices(mesh), vertices.data());
    }
    SinewFreeMeshDeformer(deformer);
    SinewFreeMeshBinding(binding);
}

void RunModels(const SinewFileInfo* info)
{
    for (int32_t m = 0; m < info->Models.Count; ++m) {
        const SinewModel* model = Item(info->Models.Items, m);
        if (model == nullptr || model->Skeleton == nullptr || model->Skeleton->Bones.Count > (1 << 12))
            continue;
        const int32_t bones = model->Skeleton->Bones.Count;
        SinewModelInstance* instance = SinewInstantiateModel(model);
        SinewLocalPose* pose = SinewNewLocalPose(bones);
        SinewWorldPose* world = SinewNewWorldPose(bones);
        // Kept until the sampling and skinning are done, then freed ahead of the instance they
        // were aimed at.
        std::vector<SinewControl*> controls;
        for (int32_t a = 0; a < info->Animations.Count; ++a) {
            const SinewAnimation* animation = Item(info->Animations.Items, a);
            int32_t group = -1;
            if (!SinewFindTrackGroupForModel(animation, model->Name, &group))
                continue;
            // The target and accumulation are set on the builder, so both calls must come before
            // the End call that turns it into a control.
            SinewControlledAnimationBuilder* builder = SinewBeginControlledAnimation(0.0f, animation);
            SinewSetTrackGroupTarget(builder, group, instance);
            SinewSetTrackGroupAccumulation(builder, group, SinewRootMotionAccumulation);
            controls.push_back(SinewEndControlledAnimation(builder));
            SinewSetControlLoopCount(controls.back(), 0);
        }
        float matrix[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        SinewSetModelClock(instance, 0.7f);
        SinewUpdateModelMatrix(instance, 0.7f, matrix, matrix, false);
        // The pose is computed twice, first by the combined call and then by sampling and building
        // in separate steps. Both write to the same world pose, and the meshes are skinned from
        // the second result.
        SinewSampleModelAnimationsAccelerated(instance, bones, nullptr, pose, world);
        SinewSampleModelAnimations(instance, 0, bones, pose);
        SinewBuildWorldPose(model->Skeleton, 0, bones, pose, nullptr, world);
        for (int32_t b = 0; b < model->MeshBindings.Count; ++b) {
            if (const SinewMesh* mesh = model->MeshBindings.Items[b].Mesh)
                DeformMesh(mesh, model->Skeleton, world);
        }
        for (SinewControl* control : controls)
            SinewFreeControl(control);
        SinewFreeWorldPose(world);
        SinewFreeLocalPose(pose);
        SinewFreeModelInstance(instance);
    }
}

// Copies every level of every embedded texture, as the game fills its own.
void CopyTextures(const SinewFileInfo* info)
{
    for (int32_t t = 0; t < info->Textures.Count; ++t) {
        const SinewTexture* texture = Item(info->Textures.Items, t);
        if (texture == nullptr || texture->Images.Count < 1)
            continue;
        // Only the first image is copied; the count test above makes sure it exists.
        const SinewTextureImage& image = texture->Images.Items[0];
        // The limit of 16 also keeps the shifts below the 32 bits of the sizes, past which a shift
        // is undefined.
        for (int32_t level = 0; level < image.MIPLevels.Count && level < 16; ++level) {
            // A side never drops below one pixel: a 256 by 64 texture has 2 by 1 at level 7, where
            // 64 >> 7 is 0.
            const int32_t width = std::max(1, texture->Width >> level);
            const int32_t height = std::max(1, texture->Height >> level);
            // Multiplied in 64 bits so that large sides cannot overflow. A level that is too big
            // is passed over without ending the loop: 4096 by 2048 is skipped, but its next level,
            // 2048 by 1024, is copied.
            if (int64_t(width) * height > (1 << 22))
                continue;
            std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
            SinewCopyTextureImage(texture, 0, level, SinewBGRA8888PixelFormat, width, height, width * 4, pixels.data());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader takes the size as an int32_t, so a larger one would not survive the cast.
    if (size > size_t(INT32_MAX))
        return 0;
    SinewLoadedFile* file = SinewReadEntireFileFromMemory(int32_t(size), data);
    // Comes before the null check so that refused files are compared too, not just accepted ones.
    PlacingAllocator::RequireVerdictEverywhere(data, size, file != nullptr);
    if (file == nullptr)
        return 0;
    if (const SinewFileInfo* info = SinewGetFileInfo(file)) {
        WalkLikeTheGame(info);
        PlayAnimations(info);
        RunModels(info);
        CopyTextures(info);
    }
    // Needs the file still loaded, as do the walks above, so the free comes last.
    SinewGetInMemoryFileCRC(file);
    SinewFreeFile(file);
    return 0;
}
