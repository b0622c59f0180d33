// Four transform tracks sampled together, as playback samples four bones of
// a skeleton at a time: each channel keeps, lane by lane, the window of
// knots and controls around the playback time, and the four windows are
// blended in one pass of ModelFile/Base/Lanes.h. A window stays while the
// time is in the span of its knot. Beside it each lane keeps the knot and
// control the window takes in when playback goes on to the next knot, and
// that knot's span: moving on is then a shift of the lanes that move, and
// the lanes' next knots are decoded by their formats four at a time
// (CurveFormat's KnotLanes), so that a quantised key is decoded once, in
// vector arithmetic, and playback never searches for a knot.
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

    // The lanes that have a track, a bit each.
    uint32_t TrackedLanes() const { return tracked_; }

    // Writes transforms[lane] for each lane in [firstLane, endLane) that has
    // a track. Answers the lanes whose transform is also in the result's
    // lanes (which hold nothing of use in the others), so that the caller
    // can build matrices without reading the transforms back.
    uint32_t Sample(const SampleContext& context, SinewTransform* transforms, int32_t firstLane, int32_t endLane,
        TransformLanes* result);

private:
    // One channel of the four tracks: where each lane's value comes from and
    // the lanes' windows, Knots[i] holding knot i - Degree of the window and
    // Controls[i * Dimension + j] component j of control i.
    template <int Dimension> struct Channel
    {
        Lanes Knots[SinewWindowKnotCapacity];
        Lanes Controls[(SinewMaximumDegree + 1) * Dimension];
        // What a window takes in on moving a knot on: the knot and control
        // after its own, and where the next knot's span ends. Kept for the
        // lanes of Steppable.
        Lanes NextKnot, NextControl[Dimension], NextHigh;
        Lanes Fixed[Dimension]; // the value of lanes not sampled from a window
        // A lane's window holds while time x Scale lies in [Low, High).
        Lanes Scale, Low, High;
        LaneMask Windowed; // the lanes sampled from their window
        LaneMask Steppable; // the lanes whose window can move on a knot
        LaneIntegers Knot; // each window's knot, where a search starts
        LaneIntegers First; // each window's first knot, -1 while it holds none
        LaneIntegers KnotCount;
        int32_t Degree; // the degree every window has, 0 while none is kept
        bool OneFormat; // whether every windowed lane's curve has the same format
        const SinewCurve2* Curves[LaneCount];
        const CurveFormat* Formats[LaneCount];
        KnotLanes Decoder; // the windowed lanes' curves, to decode four knots at once
    };

    template <int Dimension>
    static bool BindChannel(Channel<Dimension>& channel, int32_t lane, const SinewCurve2& curve, int32_t kind,
        const float* identity, const float* knotZero);
    template <int Dimension> static void ForgetWindows(Channel<Dimension>& channel);
    template <int Dimension>
    static uint32_t ReloadStaleWindows(
        Channel<Dimension>& channel, const SampleContext& context, const float* identity);
    template <int Degree, int Dimension, typename Take>
    static void ShiftWindows(Channel<Dimension>& channel, Take take);
    template <int Degree, int Dimension>
    static void MoveWindowsOn(Channel<Dimension>& channel, LaneMask moving, bool loop);
    template <int Degree, int Dimension>
    static void DecodeNextKnots(Channel<Dimension>& channel, LaneMask lanes, bool loop);
    template <int Dimension>
    static void DecodeNextKnotsAtDegree(Channel<Dimension>& channel, LaneMask lanes, bool loop);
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
