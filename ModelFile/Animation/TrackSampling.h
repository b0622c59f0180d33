// Track sampling: a bone's transform track at a time, as a local transform
// and as the bone's world matrix.
//
// A track is bound once (SinewBindTransformTrack): the kind of each of its
// three curves and their values at knot 0 are recorded, and a sampler is
// chosen for it (SinewGetTrackSamplerFor) so that identity and constant
// channels are neither decoded nor sampled at play time. Every frame the
// runtime calls the bound sampler for each bone: no allocation, the B-spline
// window on the stack, and no decoding at all for plain-float curves inside
// their knots.
//
// The samplers trust the binding: the track's curves must have passed
// SinewCurveIsWellFormed for dimensions 3, 4 and 9. A keyframed curve gives
// the control of the context's frame, clamped to the frames it has.
#pragma once

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

struct SinewSampleContext
{
    float LocalClock; // seconds into the animation
    float LocalDuration; // the animation's duration; the span of one loop
    bool UnderflowLoop; // before the start, wrap into the end of the same curve
    bool OverflowLoop; // past the end, wrap into the start of the same curve
    int32_t FrameIndex; // the sample frame a keyframed curve gives
};

// Curve kinds of a bound track, two bits per channel.
enum SinewBoundCurveKind : uint8_t
{
    SinewBoundCurveIdentity = 0,
    SinewBoundCurveConstant = 1,
    SinewBoundCurveKeyframed = 2,
    SinewBoundCurveAnimated = 3,
};

// What the runtime's binding keeps per bound transform track for sampling.
struct SinewBoundTransformTrack
{
    uint8_t CurveKinds; // bits 0-1 position, 2-3 orientation, 4-5 scale-shear
    SinewTransform KnotZeroTransform;
};

// Samples the track for one bone and builds its world matrix (16 floats, row
// vectors) from the parent's: world = local x parent. With a composite result
// it also writes inverseWorld x world, the bone's skinning matrix.
typedef void SinewTrackSampler(const SinewSampleContext* context, const SinewTransformTrack* track,
    const SinewBoundTransformTrack* bound, const SinewTransform* restTransform, const float* inverseWorld4x4,
    const float* parentWorld4x4, float* world4x4, float* composite4x4);

// Records the curve kinds and knot-0 values of a track.
SINEW_API void SinewBindTransformTrack(const SinewTransformTrack* track, SinewBoundTransformTrack* bound);

// The sampler for the kinds of the track's curves: the general one whenever a
// curve is keyframed, else the one specialised for the kinds.
SINEW_API SinewTrackSampler* SinewGetTrackSamplerFor(const SinewTransformTrack* track);
SINEW_API SinewTrackSampler* SinewGetTrackSamplerUUU();
// The bone's rest transform, for bones without a track.
SINEW_API SinewTrackSampler* SinewGetTrackSamplerSSS();
SINEW_API SinewTrackSampler* SinewGetTrackSamplerIII();
// Scale-shear only, for a root whose position and orientation move the model.
SINEW_API SinewTrackSampler* SinewGetTrackSamplerIIU();

// The general local sampling: every channel by its bound kind.
SINEW_API void SinewSampleTrackUUULocal(const SinewSampleContext* context, const SinewTransformTrack* track,
    const SinewBoundTransformTrack* bound, SinewTransform* result);
// Position and orientation straight from the curves, without a binding.
SINEW_API void SinewSampleTrackPOLocal(
    const SinewSampleContext* context, const SinewTransformTrack* track, float* position, float* orientation);

// The sampler a table entry names, for tests and tools that report it.
const char* SinewTrackSamplerName(SinewTrackSampler* sampler);
