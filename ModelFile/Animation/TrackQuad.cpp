#include "ModelFile/Animation/TrackQuad.h"

#include "ModelFile/Animation/BSplineBasis.h"
#include "ModelFile/Objects/Rotation.h"

#include <algorithm>
#include <cstring>

namespace sinew {

namespace {

constexpr uint32_t LaneBit(int32_t lane)
{
    return 1u << lane;
}

} // namespace

void TrackQuad::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (TrackCursor& cursor : cursors_)
        cursor = TrackCursor();
}

template <int Dimension>
bool TrackQuad::BindChannel(Channel<Dimension>& channel, int32_t lane, const SinewCurve2& curve, int32_t kind,
    const float* identity, const float* knotZero)
{
    switch (kind) {
    case SinewBoundCurveIdentity:
    case SinewBoundCurveConstant: {
        // The knot-zero values lie in a packed record: copied, not read in place.
        float value[Dimension];
        std::memcpy(value, kind == SinewBoundCurveIdentity ? identity : knotZero, sizeof value);
        for (int32_t j = 0; j < Dimension; ++j)
            channel.Fixed[j][lane] = value[j];
        return true;
    }
    case SinewBoundCurveAnimated: {
        const int32_t degree = SinewCurveGetDegree(&curve);
        if (degree < 1 || degree > SinewMaximumDegree || CurveFormatOf(&curve).GetDimension(&curve) != Dimension
            || (channel.Degree != 0 && channel.Degree != degree))
            return false;
        channel.Degree = degree;
        channel.Windowed[lane] = -1;
        channel.First[lane] = -1;
        channel.Curves[lane] = &curve;
        channel.Formats[lane] = &CurveFormatOf(&curve);
        channel.KnotCount[lane] = channel.Formats[lane]->GetKnotCount(&curve);
        return true;
    }
    default:
        return false;
    }
}

void TrackQuad::Bind(int32_t lane, const SinewTransformTrack* track, const BoundTransformTrack* bound)
{
    tracks_[lane] = track;
    bounds_[lane] = bound;
    if (track == nullptr)
        return;
    tracked_ |= LaneBit(lane);
    const SinewTransform& knotZero = bound->KnotZeroTransform;
    const bool shared = BindChannel(position_, lane, track->PositionCurve, BoundCurveKind(bound, 0),
                            SinewCurveIdentityPosition, knotZero.Position)
        & BindChannel(orientation_, lane, track->OrientationCurve, BoundCurveKind(bound, 1),
            SinewCurveIdentityOrientation, knotZero.Orientation)
        & BindChannel(scaleShear_, lane, track->ScaleShearCurve, BoundCurveKind(bound, 2), SinewCurveIdentityScaleShear,
            &knotZero.ScaleShear[0][0]);
    if (!shared)
        oneByOne_ |= LaneBit(lane);
    const uint32_t flags = SampledTransformFlags(bound);
    std::memcpy(reinterpret_cast<unsigned char*>(&flags_) + lane * sizeof(float), &flags, sizeof flags);
}

// The lane's window one knot on (its First already so): every knot and
// control moves down a place and the new ones come from the run decoded
// ahead, which is decoded anew from the new control on when it falls short.
template <int Degree, int Dimension>
void TrackQuad::ShiftWindow(Channel<Dimension>& channel, int32_t lane, const float* identity)
{
    const int32_t newKnot = channel.First[lane] + 2 * Degree - 1;
    const int32_t newControl = channel.First[lane] + Degree;
    int32_t& runFirst = channel.RunFirst[lane];
    if (newControl < runFirst || newKnot >= runFirst + channel.RunCount[lane]) {
        runFirst = newControl;
        channel.RunCount[lane] = std::min(RunCapacity, channel.KnotCount[lane] - newControl);
        channel.Formats[lane]->ExtractKnotValues(channel.Curves[lane], runFirst, channel.RunCount[lane],
            channel.RunKnots[lane], channel.RunControls[lane], identity);
    }
    for (int32_t i = 0; i + 1 < 2 * Degree; ++i)
        channel.Knots[i][lane] = channel.Knots[i + 1][lane];
    for (int32_t i = 0; i < Degree * Dimension; ++i)
        channel.Controls[i][lane] = channel.Controls[i + Dimension][lane];
    channel.Knots[2 * Degree - 1][lane] = channel.RunKnots[lane][newKnot - runFirst];
    const float* control = &channel.RunControls[lane][(newControl - runFirst) * Dimension];
    for (int32_t j = 0; j < Dimension; ++j)
        channel.Controls[Degree * Dimension + j][lane] = control[j];
}

// Playback gone on to the next knot, whose span the last search gave: the
// window moves on without a search. False when that is not so.
template <int Dimension>
bool TrackQuad::StepWindow(
    Channel<Dimension>& channel, int32_t lane, const SampleContext& context, const float* identity)
{
    const int32_t next = channel.AheadNext[lane];
    if (channel.First[lane] < 0 || next >= channel.AheadCount[lane])
        return false;
    const float key = context.LocalClock * channel.Scale[lane];
    const float end = channel.Ahead[lane][next];
    const int32_t degree = channel.Degree;
    if (!(channel.High[lane] <= key && key < end)
        || InteriorWindowFirst(channel.KnotCount[lane], context.OverflowLoop, degree, channel.Knot[lane] + 1)
            != channel.First[lane] + 1)
        return false;
    channel.Knot[lane] += 1;
    channel.First[lane] += 1;
    channel.AheadNext[lane] = next + 1;
    channel.Low[lane] = channel.High[lane];
    channel.High[lane] = end;
    (degree == 1          ? ShiftWindow<1, Dimension>
            : degree == 2 ? ShiftWindow<2, Dimension>
                          : ShiftWindow<3, Dimension>)(channel, lane, identity);
    return true;
}

// The window of knots and controls that sampling at the context reads, as
// SampleTrackLocal decodes it, put into the lane: moved on a knot when the
// search finds playback at the next one, else decoded whole. False when the
// window needs padding, which the lane then gets by sampling alone.
template <int Dimension>
bool TrackQuad::ReloadWindow(
    Channel<Dimension>& channel, int32_t lane, const SampleContext& context, const float* identity)
{
    const SinewCurve2* curve = channel.Curves[lane];
    const CurveFormat& format = *channel.Formats[lane];
    const KnotSpan span = format.FindKnotSpan(curve, context.LocalClock, channel.Knot[lane]);
    channel.Knot[lane] = span.Knot;
    const int32_t degree = channel.Degree;
    const int32_t first = InteriorWindowFirst(channel.KnotCount[lane], context.OverflowLoop, degree, span.Knot);
    channel.Low[lane] = channel.High[lane] = 0.0f; // looked at again next time, unless it holds
    channel.AheadCount[lane] = 0;
    if (first < 0) {
        channel.First[lane] = -1;
        return false;
    }
    if (first == channel.First[lane] + 1 && channel.First[lane] >= 0) {
        channel.First[lane] = first;
        (degree == 1          ? ShiftWindow<1, Dimension>
                : degree == 2 ? ShiftWindow<2, Dimension>
                              : ShiftWindow<3, Dimension>)(channel, lane, identity);
    } else if (first != channel.First[lane]) {
        channel.First[lane] = first;
        float knots[SinewWindowKnotCapacity];
        float controls[SinewWindowControlCapacity];
        format.ExtractKnotValues(curve, first, 2 * degree, knots, controls, identity);
        for (int32_t i = 0; i < 2 * degree; ++i)
            channel.Knots[i][lane] = knots[i];
        for (int32_t i = 0; i < (degree + 1) * Dimension; ++i)
            channel.Controls[i][lane] = controls[i];
    }
    channel.Scale[lane] = span.Scale;
    channel.Low[lane] = span.Low;
    channel.High[lane] = span.High;
    std::copy_n(span.Ahead, span.AheadCount, channel.Ahead[lane]);
    channel.AheadCount[lane] = span.AheadCount;
    channel.AheadNext[lane] = 0;
    return true;
}

template <int Dimension> void TrackQuad::ForgetWindows(Channel<Dimension>& channel)
{
    channel.High = channel.Low;
    for (int32_t& first : channel.First)
        first = -1;
}

// Reloads the windows the time has left; answers the lanes that must be
// sampled alone this time.
template <int Dimension>
uint32_t TrackQuad::ReloadStaleWindows(Channel<Dimension>& channel, const SampleContext& context, const float* identity)
{
    if (channel.Degree == 0)
        return 0;
    const Lanes key = Splat(context.LocalClock) * channel.Scale;
    uint32_t stale = MaskBits(channel.Windowed & ~((key >= channel.Low) & (key < channel.High)));
    uint32_t alone = 0;
    for (; stale != 0; stale &= stale - 1) {
        const int32_t lane = __builtin_ctz(stale);
        if (!StepWindow(channel, lane, context, identity) && !ReloadWindow(channel, lane, context, identity))
            alone |= LaneBit(lane);
    }
    return alone;
}

template <int Dimension, bool Normalise>
void TrackQuad::SampleChannel(const Channel<Dimension>& channel, Lanes time, Lanes* result)
{
    switch (channel.Degree) {
    case 1:
        bspline::Sample<1, Dimension, Normalise>(channel.Knots + 1, channel.Controls + Dimension, time, result);
        break;
    case 2:
        bspline::Sample<2, Dimension, Normalise>(channel.Knots + 2, channel.Controls + 2 * Dimension, time, result);
        break;
    case 3:
        bspline::Sample<3, Dimension, Normalise>(channel.Knots + 3, channel.Controls + 3 * Dimension, time, result);
        break;
    default:
        for (int32_t j = 0; j < Dimension; ++j)
            result[j] = channel.Fixed[j];
        return;
    }
    if (MaskBits(channel.Windowed) != (1u << LaneCount) - 1)
        for (int32_t j = 0; j < Dimension; ++j)
            result[j] = Select(channel.Windowed, result[j], channel.Fixed[j]);
}

uint32_t TrackQuad::Sample(const SampleContext& context, SinewTransform* transforms, int32_t firstLane, int32_t endLane,
    TransformLanes* result)
{
    if (context.OverflowLoop != overflowLoop_) {
        // Whether a window needs padding depends on the looping.
        overflowLoop_ = context.OverflowLoop;
        ForgetWindows(position_);
        ForgetWindows(orientation_);
        ForgetWindows(scaleShear_);
    }
    const uint32_t alone = oneByOne_ | ReloadStaleWindows(position_, context, SinewCurveIdentityPosition)
        | ReloadStaleWindows(orientation_, context, SinewCurveIdentityOrientation)
        | ReloadStaleWindows(scaleShear_, context, SinewCurveIdentityScaleShear);
    const uint32_t written = tracked_ & ((1u << endLane) - 1) & ~((1u << firstLane) - 1);
    uint32_t sampled = 0;
    if (written & ~alone) {
        const Lanes time = Splat(context.LocalClock);
        TransformLanes& lanes = *result;
        lanes.Flags = flags_;
        SampleChannel<3, false>(position_, time, lanes.Position);
        SampleChannel<4, true>(orientation_, time, lanes.Orientation);
        SampleChannel<9, false>(scaleShear_, time, lanes.ScaleShear);
        NormaliseQuaternion(lanes.Orientation);
        sampled = written & ~alone;
        StoreTransformLanes(lanes, sampled, transforms);
    }
    for (uint32_t lanes = written & alone; lanes != 0; lanes &= lanes - 1) {
        const int32_t lane = __builtin_ctz(lanes);
        SampleTrackLocal(&context, tracks_[lane], bounds_[lane], &cursors_[lane], &transforms[lane]);
        NormaliseQuaternion(transforms[lane].Orientation);
    }
    return sampled;
}

} // namespace sinew
