/*
 * Samples a template's animations on its own model instance and hands out bone matrices. The
 * constructor makes one tracker for each animation; Update advances the clock and, while a tracker
 * is active, fills the world pose that GetBoneMatrix reads. Before the first sample, and again
 * after SetSkeleton, the matrices come from the skeleton's rest pose.
 */
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"

#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include "ModelFile/Api/SinewRuntime.h"

#include <algorithm>
#include <cstring>

namespace Anim {

SinewAnimationSampler::SinewAnimationSampler(SinewModelInstance* instance, SinewModelTemplate* modelTemplate)
    : instance(instance)
    , usedFiles(Sinew::Instance()->AcquireFilesOf(*modelTemplate))
{
    SetSkeleton(modelTemplate->GetSkeleton());
    for (int i = 0; i < modelTemplate->GetAnimationCount(); ++i)
        trackers.push_back(new AnimationTracker(instance, modelTemplate->GetAnimation(i)));
}

SinewAnimationSampler::~SinewAnimationSampler()
{
    // The trackers' controls are bound to the instance and their animations live in the files, so
    // trackers go first and files last.
    for (AnimationTracker* tracker : trackers)
        delete tracker;
    SinewFreeWorldPose(worldPose);
    SinewFreeModelInstance(instance);
    Sinew::Instance()->ReleaseFiles(usedFiles);
}

void SinewAnimationSampler::SetSkeleton(SinewSkeleton* newSkeleton)
{
    sampled = false;
    // The pose buffer is kept when the bone counts match, but it still holds the old skeleton's
    // matrices, hence the cleared flag.
    if (skeleton == nullptr || skeleton->GetBoneCount() != newSkeleton->GetBoneCount()) {
        SinewFreeWorldPose(worldPose);
        worldPose = SinewNewWorldPose(newSkeleton->GetBoneCount());
    }
    skeleton = newSkeleton;
}

bool SinewAnimationSampler::Update(float dt)
{
    clock += dt;
    if (trackers.empty())
        return false;
    SinewSetModelClock(instance, clock);
    const bool anyActive
        = std::any_of(trackers.begin(), trackers.end(), [](const AnimationTracker* t) { return t->IsActive(); });
    // The last sampled pose stays in place, so bones hold still once all trackers stop.
    if (!anyActive)
        return false;
    sampled = true;
    SinewSampleModelAnimationsAccelerated(
        instance, skeleton->GetBoneCount(), nullptr, skeleton->GetLocalPose(), worldPose);
    return true;
}

void SinewAnimationSampler::GetBoneMatrix(int bone, Matrix4& out) const
{
    if (sampled)
        std::memcpy(out.m, SinewGetWorldPose4x4(worldPose, bone), sizeof out.m);
    else
        skeleton->GetRestPoseMatrix(bone, out);
}

AnimationTracker* SinewAnimationSampler::FindTracker(const String& name) const
{
    for (AnimationTracker* tracker : trackers)
        if (name == tracker->GetAnimationName())
            return tracker;
    return nullptr;
}

} // namespace Anim
