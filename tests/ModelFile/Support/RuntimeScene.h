// The sample model and two animations of it, written with the library's
// builder and read back, as the game gets them: "trot" (the sample
// animation) and "sit", in which the root stands still at (0, 1, 0) and the
// other bones keep their trot tracks. Shared by the runtime's tests and
// benchmarks.
#pragma once

#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewRuntime.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <cstdint>
#include <vector>

namespace sample {

struct RuntimeScene
{
    SinewLoadedFile* modelFile = nullptr;
    SinewLoadedFile* trotFile = nullptr;
    SinewLoadedFile* sitFile = nullptr;
    const SinewModel* model = nullptr;
    const SinewMesh* mesh = nullptr;
    const SinewAnimation* trot = nullptr;
    const SinewAnimation* sit = nullptr;

    explicit RuntimeScene(int32_t vertexCount = 24)
    {
        Model source(vertexCount);
        modelFile = Read(source.Write());
        Animation trotSource;
        trotFile = Read(trotSource.Write());
        Animation sitSource;
        sitSource.animation.Name = "sit";
        sitSource.dogTracks[1].PositionCurve = *sitSource.spineStand;
        sitFile = Read(sitSource.Write());
        const SinewFileInfo* info = SinewGetFileInfo(modelFile);
        model = info->Models.Items[0];
        mesh = info->Meshes.Items[0];
        trot = SinewGetFileInfo(trotFile)->Animations.Items[0];
        sit = SinewGetFileInfo(sitFile)->Animations.Items[0];
    }

    ~RuntimeScene()
    {
        SinewFreeFile(modelFile);
        SinewFreeFile(trotFile);
        SinewFreeFile(sitFile);
    }

    RuntimeScene(const RuntimeScene&) = delete;
    RuntimeScene& operator=(const RuntimeScene&) = delete;

    // A control of the animation's group for the model on the instance, the
    // way the game builds one.
    static SinewControl* Play(const SinewAnimation* animation, SinewModelInstance* instance,
        SinewAccumulationMode accumulation = SinewRootMotionAccumulation)
    {
        SinewControlledAnimationBuilder* builder = SinewBeginControlledAnimation(0.0f, animation);
        int32_t group = -1;
        SinewFindTrackGroupForModel(animation, SinewGetSourceModel(instance)->Name, &group);
        SinewSetTrackGroupTarget(builder, group, instance);
        SinewSetTrackGroupAccumulation(builder, group, accumulation);
        return SinewEndControlledAnimation(builder);
    }

private:
    static SinewLoadedFile* Read(const std::vector<uint8_t>& bytes)
    {
        return SinewReadEntireFileFromMemory(int32_t(bytes.size()), bytes.data());
    }
};

} // namespace sample
