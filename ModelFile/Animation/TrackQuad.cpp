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
        const CurveFormat& format = CurveFormatOf(&curve);
        if (degree < 1 || degree > SinewMaximumDegree || format.GetDimension(&curve) != Dimension
            || format.BindKnotLane == nullptr || (channel.Degree != 0 && channel.Degree != degree))
            return false;
        channel.OneFormat = MaskBits(channel.Windowed) == 0
            || (channel.OneFormat && channel.Formats[__builtin_ctz(MaskBits(channel.Windowed))] == &format);
        channel.Degree = degree;
        channel.Windowed[lane] = -1;
        channel.First[lane] = -1;
        channel.Curves[lane] = &curve;
        channel.Formats[lane] = &format;
        channel.KnotCount[lane] = format.GetKnotCount(&curve);
        format.BindKnotLane(&curve, lane, channel.Decoder);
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

// For the lanes of lanes, whose windows have just been set, what moving on
// a knot takes in: the knot after the window, the control after it and
// where the next knot's span ends, decoded by the lanes' format for all of
// them at once. A window at the end of its curve's interior cannot move on.
template <int Degree, int Dimension>
void TrackQuad::DecodeNextKnots(Channel<Dimension>& channel, LaneMask lanes, bool loop)
{
    // Looping forwards, the last knot is the first of the next loop (as
    // InteriorWindowFirst has it).
    const LaneIntegers windowKnots = loop ? channel.KnotCount + (channel.KnotCount > 1) : channel.KnotCount;
    const LaneMask ready = lanes & (channel.First + (2 * Degree + 1) <= windowKnots);
    channel.Steppable = (channel.Steppable & ~lanes) | ready;
    const uint32_t readyBits = MaskBits(ready);
    if (readyBits == 0)
        return;
    const LaneIntegers controlIndex = channel.First + (Degree + 1);
    int32_t knots[LaneCount], controls[LaneCount];
    std::memcpy(knots, &channel.First, sizeof knots);
    for (int32_t& knot : knots)
        knot += 2 * Degree;
    std::memcpy(controls, &controlIndex, sizeof controls);
    for (uint32_t left = readyBits; left != 0;) {
        const CurveFormat* format = channel.Formats[__builtin_ctz(left)];
        uint32_t same = left;
        if (!channel.OneFormat)
            for (uint32_t others = left; others != 0; others &= others - 1)
                if (channel.Formats[__builtin_ctz(others)] != format)
                    same &= ~LaneBit(__builtin_ctz(others));
        // Degree 1 takes in the knot of the control it takes in.
        if constexpr (Degree == 1) {
            format->ExtractKnotLanes(
                channel.Decoder, knots, same, Dimension, &channel.NextKnot, &channel.NextHigh, channel.NextControl);
        } else {
            format->ExtractKnotLanes(channel.Decoder, knots, same, Dimension, &channel.NextKnot, nullptr, nullptr);
            format->ExtractKnotLanes(
                channel.Decoder, controls, same, Dimension, nullptr, &channel.NextHigh, channel.NextControl);
        }
        left &= ~same;
    }
    const LaneMask lastKnot = ready & (controlIndex == channel.KnotCount - 1);
    channel.NextHigh = Select(lastKnot, channel.Decoder.HighestKey, channel.NextHigh);
}

template <int Dimension> void TrackQuad::DecodeNextKnotsAtDegree(Channel<Dimension>& channel, LaneMask lanes, bool loop)
{
    (channel.Degree == 1          ? DecodeNextKnots<1, Dimension>
            : channel.Degree == 2 ? DecodeNextKnots<2, Dimension>
                                  : DecodeNextKnots<3, Dimension>)(channel, lanes, loop);
}

// The windows move down a place and take in the knot and control kept for
// them and the next span, in the lanes where take(from, to) gives from.
template <int Degree, int Dimension, typename Take> void TrackQuad::ShiftWindows(Channel<Dimension>& channel, Take take)
{
    for (int32_t i = 0; i + 1 < 2 * Degree; ++i)
        channel.Knots[i] = take(channel.Knots[i + 1], channel.Knots[i]);
    channel.Knots[2 * Degree - 1] = take(channel.NextKnot, channel.Knots[2 * Degree - 1]);
    for (int32_t i = 0; i < Degree * Dimension; ++i)
        channel.Controls[i] = take(channel.Controls[i + Dimension], channel.Controls[i]);
    for (int32_t j = 0; j < Dimension; ++j)
        channel.Controls[Degree * Dimension + j]
            = take(channel.NextControl[j], channel.Controls[Degree * Dimension + j]);
    channel.Low = take(channel.High, channel.Low);
    channel.High = take(channel.NextHigh, channel.High);
}

// Playback gone on to the next knot in the lanes of moving: their windows
// move down a place, take in the knot and control kept for them and the
// next span, and decode what they take in next. Most often every lane
// moves on together, which needs no blending.
template <int Degree, int Dimension>
void TrackQuad::MoveWindowsOn(Channel<Dimension>& channel, LaneMask moving, bool loop)
{
    if (MaskBits(moving) == (1u << LaneCount) - 1)
        ShiftWindows<Degree>(channel, [](Lanes from, Lanes) { return from; });
    else
        ShiftWindows<Degree>(channel, [moving](Lanes from, Lanes to) { return Select(moving, from, to); });
    channel.Knot -= moving; // the mask's lanes are -1
    channel.First -= moving;
    DecodeNextKnots<Degree>(channel, moving, loop);
}

// The window of knots and controls that sampling at the context reads, as
// SampleTrackLocal decodes it, put into the lane after a search, with what
// moving on takes in. False when the window needs padding, which the lane
// then gets by sampling alone.
template <int Dimension>
bool TrackQuad::ReloadWindow(
    Channel<Dimension>& channel, int32_t lane, const SampleContext& context, const float* identity)
{
    const SinewCurve2* curve = channel.Curves[lane];
    const CurveFormat& format = *channel.Formats[lane];
    const KnotSpan span = format.FindKnotSpan(curve, context.LocalClock, channel.Knot[lane]);
    const int32_t degree = channel.Degree;
    const int32_t first = InteriorWindowFirst(channel.KnotCount[lane], context.OverflowLoop, degree, span.Knot);
    channel.Knot[lane] = span.Knot;
    channel.First[lane] = first;
    channel.Steppable[lane] = 0;
    if (first < 0) {
        channel.Low[lane] = channel.High[lane] = 0.0f; // looked at again next time
        return false;
    }
    float knots[SinewWindowKnotCapacity];
    float controls[SinewWindowKnotCapacity * Dimension];
    format.ExtractKnotValues(curve, first, 2 * degree, knots, controls, identity);
    for (int32_t i = 0; i < 2 * degree; ++i)
        channel.Knots[i][lane] = knots[i];
    for (int32_t i = 0; i < (degree + 1) * Dimension; ++i)
        channel.Controls[i][lane] = controls[i];
    channel.Scale[lane] = span.Scale;
    channel.Low[lane] = span.Low;
    channel.High[lane] = span.High;
    // An empty next span (no next knot, or knots out of order) never moves on.
    if (span.NextHigh > span.High)
        DecodeNextKnotsAtDegree(channel, LaneMaskOf(LaneBit(lane)), context.OverflowLoop);
    return true;
}

template <int Dimension> void TrackQuad::ForgetWindows(Channel<Dimension>& channel)
{
    channel.High = channel.Low;
    channel.Steppable = LaneMask {};
    channel.First = LaneIntegers {} - 1;
}

// Brings the windows the time has left up to date: moved on a knot where
// playback has gone on to the next, else reloaded. Answers the lanes that
// must be sampled alone this time.
template <int Dimension>
uint32_t TrackQuad::ReloadStaleWindows(Channel<Dimension>& channel, const SampleContext& context, const float* identity)
{
    if (channel.Degree == 0)
        return 0;
    const Lanes key = Splat(context.LocalClock) * channel.Scale;
    const LaneMask stale = channel.Windowed & ~((key >= channel.Low) & (key < channel.High));
    uint32_t staleBits = MaskBits(stale);
    if (staleBits == 0)
        return 0;
    const LaneMask moving = stale & channel.Steppable & (key >= channel.High) & (key < channel.NextHigh);
    const uint32_t movingBits = MaskBits(moving);
    if (movingBits != 0)
        (channel.Degree == 1          ? MoveWindowsOn<1, Dimension>
                : channel.Degree == 2 ? MoveWindowsOn<2, Dimension>
                                      : MoveWindowsOn<3, Dimension>)(channel, moving, context.OverflowLoop);
    uint32_t alone = 0;
    for (staleBits &= ~movingBits; staleBits != 0; staleBits &= staleBits - 1) {
        const int32_t lane = __builtin_ctz(staleBits);
        if (!ReloadWindow(channel, lane, context, identity))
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
