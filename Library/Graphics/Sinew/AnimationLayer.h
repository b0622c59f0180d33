// AnimationLayer: a second instance of a model's skeleton with its own local
// pose, which the model's update blends over the base pose (optionally as a
// difference to its pose at time 0). Trackers are moved onto it by index.
//
// The instance, pose and track mask are the library's, owned here.
#pragma once

#include "Library/Core/Base/Uncopyable.h"

struct SinewModelInstance;
struct SinewLocalPose;
struct SinewTrackMask;

namespace Anim {

class SinewModel;

class AnimationLayer : public Uncopyable
{
public:
    AnimationLayer(SinewModel* owner, SinewModelInstance* instance);
    ~AnimationLayer() override;

    void SetWeights(float maskZero, float maskOne);
    float GetMaskZeroWeight() const { return maskZeroWeight; }
    float GetMaskOneWeight() const { return maskOneWeight; }
    // Takes the mask over and frees the one held.
    void SetTrackMask(SinewTrackMask* mask);
    SinewTrackMask* GetTrackMask() const { return trackMask; }
    void SetAdditive(bool on) { additive = on; }
    bool IsAdditive() const { return additive; }

    SinewModel* GetOwner() const { return owner; }
    SinewModelInstance* GetInstance() const { return instance; }
    SinewLocalPose* GetPose() const { return pose; }

private:
    SinewModel* owner;
    SinewModelInstance* instance;
    SinewLocalPose* pose;
    SinewTrackMask* trackMask = nullptr;
    float maskZeroWeight = 0.0f;
    float maskOneWeight = 1.0f;
    bool additive = false;
};

} // namespace Anim
