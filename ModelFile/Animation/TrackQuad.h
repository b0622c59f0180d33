// Four transform tracks sampled together, as playback samples four bones of
// a skeleton at a time: each channel keeps, lane by lane, the window of
// knots and controls around the playback time, and the four windows are
// blended in one pass of ModelFile/Base/Lanes.h. A window stays while the
// time is in the span of its knot; when playback goes on to the next knot it
// moves on a place, taking the new knot's span from those the last search
// handed on and its knot and control from a few decoded ahead, so that a
// quantised key is decoded once and searches are rare.
//
// Each lane's transform is, bit for bit, what SampleTrackLocal gives for its
// track with its orientation then made unit length (NormaliseQuaternion of
// ModelFile/Objects/Rotation.h): the lanes run the same templates over four
// floats. Channels the lanes cannot share (keyframed ones, a degree other
// than the quad's, windows that need padding near the ends of a curve) are
// sampled one lane at a time by SampleTrackLocal itself.
//
// The player's thread only; holds no memory of its own. A quad lives in
// memory its owner allocates 16 bytes aligned and starts with Reset.
#pragma once

#include "ModelFile/Animation/CurveFormat.h"
#include "ModelFile/Animation/TrackSampling.h"
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Base/Lanes.h"
#include "ModelFile/Objects/TransformLanes.h"

#include <cstdint>

namespace sinew {

class TrackQuad
{
public:
    // Every lane without a track.
    void Reset();

    // Lane plays the track, bound by SinewBindTransformTrack; both must
    // outlive the quad. A lane left without a track is never written.
    void Bind(int32_t lane, const SinewTransformTrack* track, const BoundTransformTrack* bound);

    // Writes transforms[lane] for each lane in [firstLane, endLane) that has
    // a track. Answers the lanes whose transform is also in the result's
    // lanes (which hold nothing of use in the others), so that the caller
    // can build matrices without reading the transforms back.
    uint32_t Sample(const SampleContext& context, SinewTransform* transforms, int32_t firstLane, int32_t endLane,
        TransformLanes* result);

private:
    static constexpr int32_t RunCapacity = 4; // at least SinewMaximumDegree

    // One channel of the four tracks: where each lane's value comes from and
    // the lanes' windows, Knots[i] holding knot i - Degree of the window and
    // Controls[i * Dimension + j] component j of control i.
    template <int Dimension> struct Channel
    {
        Lanes Knots[SinewWindowKnotCapacity];
        Lanes Controls[(SinewMaximumDegree + 1) * Dimension];
        Lanes Fixed[Dimension]; // the value of lanes not sampled from a window
        // A lane's window holds while time x Scale lies in [Low, High).
        Lanes Scale, Low, High;
        LaneMask Windowed; // the lanes sampled from their window
        int32_t Degree; // the degree every window has, 0 while none is kept
        int32_t Knot[LaneCount]; // each window's knot, where the next search starts
        int32_t First[LaneCount]; // each window's first knot, -1 while it holds none
        int32_t KnotCount[LaneCount];
        const SinewCurve2* Curves[LaneCount];
        const CurveFormat* Formats[LaneCount];
        // Where the spans of the next knots end, as the last search handed
        // them on: Ahead[lane][AheadNext] on.
        float Ahead[LaneCount][KnotSpan::AheadCapacity];
        int32_t AheadNext[LaneCount], AheadCount[LaneCount];
        // Knots and controls decoded ahead of each window, RunCount from
        // knot RunFirst, so that moving on copies instead of decoding.
        float RunKnots[LaneCount][RunCapacity];
        float RunControls[LaneCount][RunCapacity * Dimension];
        int32_t RunFirst[LaneCount], RunCount[LaneCount];
    };

    template <int Dimension>
    static bool BindChannel(Channel<Dimension>& channel, int32_t lane, const SinewCurve2& curve, int32_t kind,
        const float* identity, const float* knotZero);
    template <int Dimension> static void ForgetWindows(Channel<Dimension>& channel);
    template <int Dimension>
    static uint32_t ReloadStaleWindows(
        Channel<Dimension>& channel, const SampleContext& context, const float* identity);
    template <int Degree, int Dimension>
    static void ShiftWindow(Channel<Dimension>& channel, int32_t lane, const float* identity);
    template <int Dimension>
    static bool StepWindow(
        Channel<Dimension>& channel, int32_t lane, const SampleContext& context, const float* identity);
    template <int Dimension>
    static bool ReloadWindow(
        Channel<Dimension>& channel, int32_t lane, const SampleContext& context, const float* identity);
    template <int Dimension, bool Normalise>
    static void SampleChannel(const Channel<Dimension>& channel, Lanes time, Lanes* result);

    Channel<3> position_;
    Channel<4> orientation_;
    Channel<9> scaleShear_;
    Lanes flags_; // each lane's SinewTransform flags, as bits
    const SinewTransformTrack* tracks_[LaneCount];
    const BoundTransformTrack* bounds_[LaneCount];
    TrackCursor cursors_[LaneCount]; // for the lanes sampled one at a time
    uint32_t tracked_; // lanes with a track, a bit each
    uint32_t oneByOne_; // lanes with a channel the lanes cannot share
    bool overflowLoop_; // the looping the windows were chosen for
};

} // namespace sinew
