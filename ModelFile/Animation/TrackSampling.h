// The library's own track-sampling helper, beside the exported samplers of
// ModelFile/Api/SinewAnimation.h.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"

namespace sinew {

using SampleContext = SinewSampleContext;
using BoundTransformTrack = SinewBoundTransformTrack;

// The sampler a table entry names, for tests and tools that report it.
const char* TrackSamplerName(SinewTrackSampler* sampler);

// What the last sample of one channel found: its knot (or -1), where the
// next sample's knot search starts, so that playback rarely searches; and
// the window of knots and controls it decoded (up to degree 2), kept while
// samples stay in its span so that a quantised window is decoded once. The
// samples are those of a fresh sampling, bit for bit.
struct ChannelCursor
{
    static constexpr int32_t WindowKnotCapacity = 4;

    int32_t Knot = -1;
    int32_t WindowFirst = -1; // the window's first knot, -1 when none is kept
    const void* WindowCurve = nullptr; // the curve data the window came from
    float Knots[WindowKnotCapacity];
    float Controls[WindowKnotCapacity * SinewMaximumDimension];
};

// The cursors of a track's position, orientation and scale-shear. One per
// track and player; the player's thread only.
struct TrackCursor
{
    ChannelCursor Channels[3];
};

// A track sampler that keeps its knots in a cursor; otherwise exactly the
// exported sampler it stands for.
using CursorTrackSampler = void(const SampleContext* context, const SinewTransformTrack* track,
    const BoundTransformTrack* bound, TrackCursor* cursor, const SinewTransform* restTransform,
    const float* inverseWorld4x4, const float* parentWorld4x4, float* world4x4, float* composite4x4);

// The cursor-keeping form of an exported sampler; null for any other
// function.
CursorTrackSampler* CursorTrackSamplerFor(SinewTrackSampler* sampler);

// The kind (SinewBoundCurveKind) of a bound track's channel: 0 position, 1
// orientation, 2 scale-shear.
int32_t BoundCurveKind(const BoundTransformTrack* bound, int32_t channel);

// The flags of a transform sampled from a bound track: a part for each
// channel that is not the identity.
uint32_t SampledTransformFlags(const BoundTransformTrack* bound);

// The first knot of the window that sampling at the knot reads, when the
// window lies wholly inside the curve's knots; -1 when it needs padding
// (near either end) and so the general window construction.
int32_t InteriorWindowFirst(int32_t knotCount, bool loopForwards, int32_t degree, int32_t knotIndex);

// SinewSampleTrackUUULocal, keeping its knots in the cursor.
void SampleTrackLocal(const SampleContext* context, const SinewTransformTrack* track, const BoundTransformTrack* bound,
    TrackCursor* cursor, SinewTransform* result);

} // namespace sinew
