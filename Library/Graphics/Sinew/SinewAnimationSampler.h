// SinewAnimationSampler: the light animated variant for terrain elements: a
// model instance, its trackers and a world pose, sampled to give bone
// matrices; no meshes, no layers, no root motion.
//
// It keeps the files of its template and animations in use until deleted.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Base/Uncopyable.h"

#include <cstddef>
#include <vector>

struct SinewModelInstance;
struct SinewWorldPose;
class Matrix4;

namespace Anim {

class AnimationTracker;
class SinewFile;
class SinewModelTemplate;
class SinewSkeleton;

class SinewAnimationSampler : public Uncopyable
{
public:
    SinewAnimationSampler(SinewModelInstance* instance, SinewModelTemplate* modelTemplate);
    ~SinewAnimationSampler() override;

    bool Update(float dt);
    void GetBoneMatrix(int bone, Matrix4& out) const;
    AnimationTracker* GetTracker(int index) const { return trackers[size_t(index)]; }
    int GetTrackerCount() const { return int(trackers.size()); }
    // Names compare with case.
    AnimationTracker* FindTracker(const String& name) const;
    void SetSkeleton(SinewSkeleton* newSkeleton);
    bool IsSampled() const { return sampled; }
    float GetClock() const { return clock; }

private:
    SinewModelInstance* instance;
    SinewSkeleton* skeleton = nullptr;
    SinewWorldPose* worldPose = nullptr;
    std::vector<AnimationTracker*> trackers;
    std::vector<SinewFile*> usedFiles;
    float clock = 0.0f;
    bool sampled = false;
};

} // namespace Anim
