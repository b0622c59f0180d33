// The library's own track-sampling helper, beside the exported samplers of
// ModelFile/Api/SinewAnimation.h.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"

namespace sinew {

// The sampler a table entry names, for tests and tools that report it.
const char* TrackSamplerName(SinewTrackSampler* sampler);

// The knots the last sampling of a track found, per channel (position,
// orientation, scale-shear), or -1: the next sample's knot search starts
// there, so that playback rarely searches. The answers are those of a fresh
// search. One cursor per track and player; the player's thread only.
struct TrackCursor
{
    int32_t Knots[3] = { -1, -1, -1 };
};

// A track sampler that keeps its knots in a cursor; otherwise exactly the
// exported sampler it stands for.
using CursorTrackSampler = void(const SinewSampleContext* context, const SinewTransformTrack* track,
    const SinewBoundTransformTrack* bound, TrackCursor* cursor, const SinewTransform* restTransform,
    const float* inverseWorld4x4, const float* parentWorld4x4, float* world4x4, float* composite4x4);

// The cursor-keeping form of an exported sampler; null for any other
// function.
CursorTrackSampler* CursorTrackSamplerFor(SinewTrackSampler* sampler);

// SinewSampleTrackUUULocal, keeping its knots in the cursor.
void SampleTrackLocal(const SinewSampleContext* context, const SinewTransformTrack* track,
    const SinewBoundTransformTrack* bound, TrackCursor* cursor, SinewTransform* result);

} // namespace sinew
