// The runtime's objects behind the opaque handles of
// ModelFile/Api/SinewRuntime.h, shared by its parts. Process-wide state: the
// list of every control (for recentring clocks); main thread only.
#pragma once

#include "ModelFile/Animation/TrackQuad.h"
#include "ModelFile/Api/SinewRuntime.h"

#include <cstdint>

struct ControlBinding;

struct SinewModelInstance
{
    const SinewModel* Model;
    const SinewSkeleton* Skeleton;
    float Clock;
    ControlBinding* FirstBinding; // the controls that play on this instance
};

// One track group of a control bound to one instance's skeleton.
struct ControlBinding
{
    SinewControl* Control;
    SinewModelInstance* Instance; // null once the instance is freed
    const SinewTrackGroup* TrackGroup;
    SinewAccumulationMode AccumulationMode;
    int32_t BoneCount;
    const SinewTransformTrack** TrackForBone; // null where the group has no track for the bone
    SinewBoundTransformTrack* Bound;
    sinew::TrackQuad* Quads; // bones 4q to 4q + 3 sampled together by quad q, keeping their knots
    SinewTransform* Sampled; // the binding's own samples while several controls blend
    ControlBinding* NextOnInstance;
};

struct EaseCurve
{
    float StartClock, EndClock;
    float StartValue, StartTangent, EndTangent, EndValue;
};

struct SinewControl
{
    const SinewAnimation* Animation;
    float Clock;
    float RawClockAtBase;
    float ClockAtBase;
    float Speed;
    float Weight;
    int32_t LoopCount;
    bool Active;
    bool EaseInEnabled;
    bool EaseOutEnabled;
    EaseCurve EaseIn;
    EaseCurve EaseOut;
    int32_t BindingCount;
    ControlBinding* Bindings;
    SinewControl* Previous;
    SinewControl* Next;
};

struct SinewLocalPose
{
    int32_t BoneCount;
    SinewTransform* Transforms;
};

struct SinewWorldPose
{
    int32_t BoneCount;
    float* World; // 16 floats per bone
    float* Composite; // 16 floats per bone
};

struct SinewTrackMask
{
    int32_t BoneCount;
    float* Weights;
};

struct SinewMeshBinding
{
    int32_t BoneCount;
    int32_t* FromBoneIndices;
};

namespace sinew {

// A control's sampling state at its current clock: the time into the loop
// and the sample context tracks are sampled with.
SampleContext ControlSampleContext(const SinewControl* control);
SampleContext ControlSampleContextAt(const SinewControl* control, float rawLocalClock);
float ControlRawClockAt(const SinewControl* control, float clock);

void IdentityMatrix(float* matrix4x4);

} // namespace sinew
