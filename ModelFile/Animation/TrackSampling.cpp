/*
 * Turns the position, orientation and scale-shear curves of a track into a local transform at the
 * context's clock, and from that into world and composite matrices. Binding comes first: it sorts
 * each curve into a kind and copies the knot-zero values, so that sampling evaluates a curve only
 * where its value can change. The general path takes each channel by its bound kind, while the
 * specialised samplers have their combination of kinds fixed in the code and are picked from a
 * table. A cursor passed from sample to sample keeps each channel's last knot and decoded window.
 */
#include "ModelFile/Animation/TrackSampling.h"

#include "ModelFile/Animation/Animation.h"
#include "ModelFile/Animation/BSpline.h"
#include "ModelFile/Animation/BSplineBasis.h"
#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Animation/CurveFormat.h"
#include "ModelFile/Api/SinewObjects.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace sinew {

namespace {

// These values index the cursor's Channels and also give the place of each two-bit kind in
// CurveKinds, so they must agree with the shifts in SinewBindTransformTrack.
enum Channel
{
    PositionChannel = 0,
    OrientationChannel = 1,
    ScaleShearChannel = 2,
};

// The whole-curve evaluation at the context's clock, looping as it says.
void SampleCurve(const SampleContext* context, const SinewCurve2* curve, int32_t dimension, bool normalise,
    const float* identity, float* result)
{
    // The knot is searched for afresh on each call, as there is no cursor here to start from.
    SinewEvaluateCurveAtKnotIndex(dimension, normalise, context->UnderflowLoop, curve, context->OverflowLoop,
        context->LocalDuration, SinewCurveFindKnot(curve, context->LocalClock), context->LocalClock, result, identity);
}

// Keyframed curves are stepped, not blended: the control of the context's frame is taken as it is.
// With 10 frames, a FrameIndex of 12 gives control 9 and one of -1 gives control 0.
void KeyframedControl(
    const SampleContext* context, const SinewCurve2* curve, int32_t dimension, const float* identity, float* result)
{
    const int32_t frames = SinewCurveGetKnotCount(curve);
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound
    // of 0.
    if (frames == 0) {
        std::copy_n(identity, dimension, result);
        return;
    }
    SinewCurveExtractKnotValue(curve, std::clamp(context->FrameIndex, 0, frames - 1), result, identity);
}

// Most samples fall where the curve's own knots fill the whole window: its
// knots and controls then come straight from the format, as the general
// window construction would copy them. Plain float curves are read in
// place; the other formats decode into the channel's cursor, where the
// window stays while samples fall in its span (a cubic's window is decoded
// into the caller's buffers). False when the window needs padding (near
// either end) and so the general construction.
bool InteriorWindow(const CurveFormat& format, const SinewCurve2* curve, bool loopForwards, int32_t degree,
    int32_t dimension, int32_t knotIndex, ChannelCursor& cursor, float* knots, float* controls, const float* identity,
    const float** ti, const float** pi)
{
    // The first knot of the 2 x degree knots the basis reads, or -1 when they do not all lie
    // within the curve.
    const int32_t first = InteriorWindowFirst(format.GetKnotCount(curve), loopForwards, degree, knotIndex);
    if (first < 0)
        return false;
    // The pointers go straight into the curve's own arrays, so the cursor's window and the
    // caller's buffers stay untouched. Since first has degree taken off, first + degree is the
    // knot being sampled, with degree knots before it.
    if (CurveHeader(curve)->Format == SinewCurveFormatDaK32fC32f) {
        const auto* plain = CurveRecord<SinewCurveDataDaK32fC32f>(curve);
        *ti = plain->Knots.Items + first + degree;
        *pi = plain->Controls.Items + (first + degree) * dimension;
        return true;
    }
    // A window of degree d takes 2d knots, so degree 2 needs 4 and a cubic 6; only windows that
    // fit are kept in the cursor.
    if (2 * degree <= ChannelCursor::WindowKnotCapacity) {
        // Both the place and the curve data are compared, because a cursor moved to another curve
        // could meet the same first knot there and would give back the old curve's values.
        if (cursor.WindowFirst != first || cursor.WindowCurve != curve->CurveData) {
            format.ExtractKnotValues(curve, first, 2 * degree, cursor.Knots, cursor.Controls, identity);
            cursor.WindowFirst = first;
            cursor.WindowCurve = curve->CurveData;
        }
        // From here on the names mean the cursor's arrays, so the pointers handed back stay good
        // only while the cursor lives and its window is not decoded again.
        knots = cursor.Knots;
        controls = cursor.Controls;
    } else {
        format.ExtractKnotValues(curve, first, 2 * degree, knots, controls, identity);
    }
    *ti = knots + degree;
    *pi = controls + degree * dimension;
    return true;
}

// The window sampled by the basis arithmetic the exported samplers use,
// inlined here for the channels' dimensions.
void SampleBasis(
    int32_t degree, int32_t dimension, bool normalise, const float* ti, const float* pi, float time, float* result)
{
    // Packs dimension and normalise into one number: the orientation case, 4 with normalising, is
    // 9, and a scale-shear, 9 without, is 18. Each case fixes the dimension at compile time.
    switch (dimension * 2 + (normalise ? 1 : 0)) {
    case 3 * 2:
        bspline::SampleAtDegree<3, false>(degree, ti, pi, time, result);
        break;
    case 4 * 2:
        bspline::SampleAtDegree<4, false>(degree, ti, pi, time, result);
        break;
    case 4 * 2 + 1:
        bspline::SampleAtDegree<4, true>(degree, ti, pi, time, result);
        break;
    case 9 * 2:
        bspline::SampleAtDegree<9, false>(degree, ti, pi, time, result);
        break;
    // Other pairings, such as 3 with normalising (7), take the dimension at run time.
    default:
        (normalise ? SinewUncheckedSampleBSplineN : SinewUncheckedSampleBSpline)(
            degree, dimension, ti, pi, time, result);
        break;
    }
}

// The window of an animated curve at the context's clock, sampled exactly as
// the whole-curve evaluation samples it but without its checks: the binding
// has told identity and constant curves apart already, and the format's
// degree is checked here once. A degree no sampler has gives the identity.
void SampleAnimated(const SampleContext* context, const SinewCurve2* curve, int32_t dimension, bool normalise,
    const float* identity, ChannelCursor& cursor, float* result)
{
    // The degree sizes the windows below, so it is checked before a buffer is filled; one out of
    // range would run past the fixed arrays.
    const int32_t degree = SinewCurveGetDegree(curve);
    if (degree < 0 || degree > SinewMaximumDegree) {
        std::copy_n(identity, dimension, result);
        return;
    }
    float knots[SinewWindowKnotCapacity];
    float controls[SinewWindowControlCapacity];
    const float* ti;
    const float* pi;
    const CurveFormat& format = CurveFormatOf(curve);
    // The search starts at the knot the last sample found, and the new knot is stored for the next
    // one. The cursor is a hint for the search here, while the window is checked separately in
    // InteriorWindow.
    const int32_t knotIndex = format.FindKnotSpan(curve, context->LocalClock, cursor.Knot).Knot;
    cursor.Knot = knotIndex;
    bool padded = false;
    // Degree 0 has no window to read, so it goes straight to the general construction, as do knots
    // too near an end of the curve.
    if (degree == 0
        || !InteriorWindow(format, curve, context->OverflowLoop, degree, dimension, knotIndex, cursor, knots, controls,
            identity, &ti, &pi)) {
        std::fill_n(knots, SinewWindowKnotCapacity, 0.0f);
        const float duration = context->LocalDuration;
        // The curve itself stands in as its own previous or next neighbour where the context loops
        // on that side; null means there is no neighbour there.
        padded = SinewConstructBSplineBuffers(dimension, context->UnderflowLoop ? curve : nullptr, curve,
            context->OverflowLoop ? curve : nullptr, duration, duration, duration, knotIndex, knots, controls, &ti, &pi,
            identity);
    }
    // A quaternion and its negative are the same rotation, but blending two controls of opposite
    // sign passes close to zero. The degree + 1 controls the basis reads are therefore brought to
    // matching signs first.
    if (normalise && padded && dimension == 4)
        MakeQuaternionsContinuous(controls, degree + 1);
    SampleBasis(degree, dimension, normalise, ti, pi, context->LocalClock, result);
}

// A position as sampled, or an orientation brought to unit length.
void SampleWindow(const SampleContext* context, const SinewCurve2* curve, int32_t dimension, const float* identity,
    ChannelCursor& cursor, float* result)
{
    // Dimension 4 stands for an orientation and asks for the normalising basis. Only 3 and 4 may
    // be passed, since what follows reads four components of whatever is not a position.
    SampleAnimated(context, curve, dimension, dimension == 4, identity, cursor, result);
    if (dimension == 3)
        return;
    const float lengthSquared
        = result[0] * result[0] + result[1] * result[1] + result[2] * result[2] + result[3] * result[3];
    // A zero length cannot be scaled, and a NaN fails this test too, so both end as the identity
    // orientation. A result of (0, 0, 0, 2) has a squared length of 4 and is scaled by 0.5 to (0,
    // 0, 0, 1).
    if (lengthSquared > 0.0f) {
        const float scale = 1.0f / std::sqrt(lengthSquared);
        for (int32_t c = 0; c < 4; ++c)
            result[c] *= scale;
    } else {
        std::copy_n(SinewCurveIdentityOrientation, 4, result);
    }
}

// Adds its flag to those already in local, so local must be initialised beforehand, as
// EmptyTransform does. Only the position channel of the cursor is touched.
void SampledPosition(
    const SampleContext* context, const SinewTransformTrack* track, TrackCursor* cursor, SinewTransform* local)
{
    float position[3];
    SampleWindow(
        context, &track->PositionCurve, 3, SinewCurveIdentityPosition, cursor->Channels[PositionChannel], position);
    std::memcpy(local->Position, position, sizeof position);
    local->Flags |= SinewHasPosition;
}

// Works on the orientation channel of the cursor alone, so it can follow SampledPosition with the
// same cursor without disturbing that window.
void SampledOrientation(
    const SampleContext* context, const SinewTransformTrack* track, TrackCursor* cursor, SinewTransform* local)
{
    float orientation[4];
    SampleWindow(context, &track->OrientationCurve, 4, SinewCurveIdentityOrientation,
        cursor->Channels[OrientationChannel], orientation);
    std::memcpy(local->Orientation, orientation, sizeof orientation);
    local->Flags |= SinewHasOrientation;
}

// Reads the copy made at binding and not the curve, so bound must have been filled by
// SinewBindTransformTrack for this track.
void KnotZeroPosition(const BoundTransformTrack* bound, SinewTransform* local)
{
    std::memcpy(local->Position, bound->KnotZeroTransform.Position, sizeof local->Position);
    local->Flags |= SinewHasPosition;
}

// Copied as bound, without the scaling to unit length that SampleWindow gives a sampled
// orientation.
void KnotZeroOrientation(const BoundTransformTrack* bound, SinewTransform* local)
{
    std::memcpy(local->Orientation, bound->KnotZeroTransform.Orientation, sizeof local->Orientation);
    local->Flags |= SinewHasOrientation;
}

// Gives the specialised samplers a fully set transform, in which the channels they leave alone
// hold the identity.
SinewTransform EmptyTransform()
{
    SinewTransform transform;
    SinewMakeIdentityTransform(&transform);
    return transform;
}

// The samplers, named by how they get position, orientation and scale-shear:
// U by the bound kinds, S the rest transform, I identity, C the knot-0
// value, A sampled from the curve. Each is written once, keeping its knots
// in a cursor; the exported form samples with a fresh cursor.
#define SINEW_TRACK_SAMPLER(name)                                                                                      \
    void name##Cursor(const SampleContext* context, const SinewTransformTrack* track,                                  \
        const BoundTransformTrack* bound, TrackCursor* cursor, const SinewTransform* rest, const float* inverseWorld,  \
        const float* parentWorld, float* world, float* composite);                                                     \
    void name(const SampleContext* context, const SinewTransformTrack* track, const BoundTransformTrack* bound,        \
        const SinewTransform* rest, const float* inverseWorld, const float* parentWorld, float* world,                 \
        float* composite)                                                                                              \
    {                                                                                                                  \
        TrackCursor fresh;                                                                                             \
        name##Cursor(context, track, bound, &fresh, rest, inverseWorld, parentWorld, world, composite);                \
    }                                                                                                                  \
    void name##Cursor(const SampleContext* context, const SinewTransformTrack* track,                                  \
        const BoundTransformTrack* bound, TrackCursor* cursor, const SinewTransform* rest, const float* inverseWorld,  \
        const float* parentWorld, float* world, float* composite)

// The one sampler here that copes with every mixture of bound kinds, which is why the table falls
// back on it.
SINEW_TRACK_SAMPLER(TrackSamplerUUU)
{
    SinewTransform local;
    // Writes the flags and all three channels, so local needs no initialising before the call.
    SampleTrackLocal(context, track, bound, cursor, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

// Uses the caller's rest transform and reads nothing from the context, track, bound record or
// cursor.
SINEW_TRACK_SAMPLER(TrackSamplerSSS)
{
    SinewBuildWorldMatrix4x4(rest, inverseWorld, parentWorld, world, composite);
}

// Needs neither curves nor clock: with no local transform to pass on, only the two matrices given
// by the caller matter.
SINEW_TRACK_SAMPLER(TrackSamplerIII)
{
    SinewBuildWorldMatrix4x4(nullptr, inverseWorld, parentWorld, world, composite);
}

// Looks at the scale-shear curve alone; whatever the position and orientation curves hold is left
// out of the result.
SINEW_TRACK_SAMPLER(TrackSamplerIIU)
{
    // An identity scale-shear ends here with the same call as TrackSamplerIII, so no flag is set
    // and no curve is evaluated.
    const int32_t kind = BoundCurveKind(bound, ScaleShearChannel);
    if (kind == SinewBoundCurveIdentity) {
        SinewBuildWorldMatrix4x4(nullptr, inverseWorld, parentWorld, world, composite);
        return;
    }
    SinewTransform local = EmptyTransform();
    // Assigned, not added, so that scale-shear is the only channel marked as present.
    local.Flags = SinewHasScaleShear;
    float scaleShear[9];
    // Keyframed curves go by frame index. Constant and animated ones both take the whole-curve
    // evaluation, which leaves the cursor unused.
    if (kind == SinewBoundCurveKeyframed)
        KeyframedControl(context, &track->ScaleShearCurve, 9, SinewCurveIdentityScaleShear, scaleShear);
    else
        SampleCurve(context, &track->ScaleShearCurve, 9, false, SinewCurveIdentityScaleShear, scaleShear);
    std::memcpy(local.ScaleShear, scaleShear, sizeof scaleShear);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

SINEW_TRACK_SAMPLER(TrackSamplerCII)
{
    SinewTransform local = EmptyTransform();
    KnotZeroPosition(bound, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

SINEW_TRACK_SAMPLER(TrackSamplerCCI)
{
    SinewTransform local = EmptyTransform();
    KnotZeroPosition(bound, &local);
    KnotZeroOrientation(bound, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

// Suits bones that only turn: the position comes from the bound copy and the curve work is limited
// to the orientation.
SINEW_TRACK_SAMPLER(TrackSamplerCAI)
{
    SinewTransform local = EmptyTransform();
    KnotZeroPosition(bound, &local);
    SampledOrientation(context, track, cursor, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

SINEW_TRACK_SAMPLER(TrackSamplerAII)
{
    SinewTransform local = EmptyTransform();
    SampledPosition(context, track, cursor, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

SINEW_TRACK_SAMPLER(TrackSamplerACI)
{
    SinewTransform local = EmptyTransform();
    SampledPosition(context, track, cursor, &local);
    KnotZeroOrientation(bound, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

// The two sampled channels keep separate windows in the cursor, so their curves may differ in
// knots, degree and format.
SINEW_TRACK_SAMPLER(TrackSamplerAAI)
{
    SinewTransform local = EmptyTransform();
    SampledPosition(context, track, cursor, &local);
    SampledOrientation(context, track, cursor, &local);
    SinewBuildWorldMatrix4x4(&local, inverseWorld, parentWorld, world, composite);
}

#undef SINEW_TRACK_SAMPLER

// Ties an exported sampler to its cursor form and its name, so that a caller holding only the
// exported pointer can find the other two.
struct NamedSampler
{
    SinewTrackSampler* Sampler;
    CursorTrackSampler* WithCursor;
    const char* Name;
};

// Makes all three entries from one token, so pointer, cursor form and name cannot drift apart.
#define SINEW_NAMED_SAMPLER(name)                                                                                      \
    {                                                                                                                  \
        name, name##Cursor, #name                                                                                      \
    }

// Searched from front to back by pointer, so the order carries no meaning. A sampler left out
// would get null from both TrackSamplerName and CursorTrackSamplerFor.
const NamedSampler samplerNames[] = {
    SINEW_NAMED_SAMPLER(TrackSamplerUUU),
    SINEW_NAMED_SAMPLER(TrackSamplerSSS),
    SINEW_NAMED_SAMPLER(TrackSamplerIII),
    SINEW_NAMED_SAMPLER(TrackSamplerIIU),
    SINEW_NAMED_SAMPLER(TrackSamplerCII),
    SINEW_NAMED_SAMPLER(TrackSamplerCCI),
    SINEW_NAMED_SAMPLER(TrackSamplerCAI),
    SINEW_NAMED_SAMPLER(TrackSamplerAII),
    SINEW_NAMED_SAMPLER(TrackSamplerACI),
    SINEW_NAMED_SAMPLER(TrackSamplerAAI),
};

#undef SINEW_NAMED_SAMPLER

// Indexed by 9 x position kind + 3 x orientation kind + scale-shear kind
// (0 identity, 1 constant, 2 animated). Only identity scale-shear has
// specialised samplers, and only with a position that is not the identity.
SinewTrackSampler* const samplerTable[27] = {
    TrackSamplerIII, TrackSamplerUUU, TrackSamplerUUU, // position identity
    TrackSamplerUUU, TrackSamplerUUU, TrackSamplerUUU, //
    TrackSamplerUUU, TrackSamplerUUU, TrackSamplerUUU, //
    TrackSamplerCII, TrackSamplerUUU, TrackSamplerUUU, // position constant
    TrackSamplerCCI, TrackSamplerUUU, TrackSamplerUUU, //
    TrackSamplerCAI, TrackSamplerUUU, TrackSamplerUUU, //
    TrackSamplerAII, TrackSamplerUUU, TrackSamplerUUU, // position animated
    TrackSamplerACI, TrackSamplerUUU, TrackSamplerUUU, //
    TrackSamplerAAI, TrackSamplerUUU, TrackSamplerUUU, //
};

// Gives the digits of the table index. Identity is tested first because the second test accepts
// identity curves as well. Keyframed curves have no digit of their own, so SinewGetTrackSamplerFor
// turns them away beforehand.
int32_t ChoiceKind(const SinewCurve2* curve)
{
    if (SinewCurveIsIdentity(curve))
        return 0;
    return SinewCurveIsConstantOrIdentity(curve) ? 1 : 2;
}

// Unlike ChoiceKind this tells keyframed curves from animated ones, as SampleChannel reads the two
// in different ways. The result must fit in two bits to be packed.
uint8_t BoundKindOf(const SinewCurve2* curve)
{
    if (SinewCurveIsIdentity(curve))
        return SinewBoundCurveIdentity;
    if (SinewCurveIsConstantNotIdentity(curve))
        return SinewBoundCurveConstant;
    return SinewCurveIsKeyframed(curve) ? SinewBoundCurveKeyframed : SinewBoundCurveAnimated;
}

// One channel of the general sampling, by its bound kind.
void SampleChannel(const SampleContext* context, const SinewCurve2* curve, int32_t kind, int32_t dimension,
    bool normalise, const float* identity, const float* knotZero, ChannelCursor& cursor, float* result)
{
    switch (kind) {
    case SinewBoundCurveIdentity:
        std::copy_n(identity, dimension, result);
        break;
    // The value was copied at binding, so the curve is not read.
    case SinewBoundCurveConstant:
        std::copy_n(knotZero, dimension, result);
        break;
    case SinewBoundCurveKeyframed:
        KeyframedControl(context, curve, dimension, identity, result);
        break;
    // Animated curves land here, the only kind that uses the cursor.
    default:
        SampleAnimated(context, curve, dimension, normalise, identity, cursor, result);
        break;
    }
}

} // namespace

// Each channel has two bits. With CurveKinds at 0x24, binary 100100, channel 0 gives 0, channel 1
// gives 1 and channel 2 gives 2.
int32_t BoundCurveKind(const BoundTransformTrack* bound, int32_t channel)
{
    return (bound->CurveKinds >> (2 * channel)) & 3;
}

// A channel is marked as present when its kind is not zero, whatever the sampled value turns out
// to be. The flags thus depend on the binding alone and stay the same at every clock.
uint32_t SampledTransformFlags(const BoundTransformTrack* bound)
{
    return (BoundCurveKind(bound, PositionChannel) ? SinewHasPosition : 0u)
        | (BoundCurveKind(bound, OrientationChannel) ? SinewHasOrientation : 0u)
        | (BoundCurveKind(bound, ScaleShearChannel) ? SinewHasScaleShear : 0u);
}

// Answers -1 for a window that would reach past either end, which tells callers to pad. Callers
// pass a degree of at least 1; an empty curve then always gives -1.
int32_t InteriorWindowFirst(int32_t knotCount, bool loopForwards, int32_t degree, int32_t knotIndex)
{
    // Looping forwards, the last knot is the first of the next loop.
    const int32_t windowKnots = loopForwards && knotCount > 1 ? knotCount - 1 : knotCount;
    // With 10 knots and degree 3, knot 5 gives first 2 and the window ends at 8, which fits. Knot
    // 2 gives -1. Knot 7 gives first 4 and ends at 10, which fits without looping but not with it,
    // where only 9 knots count.
    const int32_t first = std::clamp(knotIndex, 0, windowKnots) - degree;
    return first < 0 || first + 2 * degree > windowKnots ? -1 : first;
}

// Must run before any sampler that reads bound. The knot-zero values are a snapshot, so a track
// whose curves change has to be bound again.
SINEW_API void SinewBindTransformTrack(const SinewTransformTrack* track, BoundTransformTrack* bound)
{
    // Position takes bits 0 and 1, orientation bits 2 and 3, scale-shear bits 4 and 5, the layout
    // BoundCurveKind reads back.
    bound->CurveKinds = static_cast<uint8_t>(BoundKindOf(&track->PositionCurve)
        | BoundKindOf(&track->OrientationCurve) << 2 | BoundKindOf(&track->ScaleShearCurve) << 4);
    TrackKnotZeroTransform(track, &bound->KnotZeroTransform);
}

SINEW_API SinewTrackSampler* SinewGetTrackSamplerFor(const SinewTransformTrack* track)
{
    // Has to come before the table, whose samplers for changing curves would blend between knots;
    // TrackSamplerUUU picks the frame's control by bound kind.
    if (SinewTransformTrackHasKeyframedCurves(track))
        return TrackSamplerUUU;
    // A constant position, animated orientation and identity scale-shear give 9 + 6 + 0 = 15,
    // which is TrackSamplerCAI. The largest index is 18 + 6 + 2 = 26, the table's last entry.
    return samplerTable[9 * ChoiceKind(&track->PositionCurve) + 3 * ChoiceKind(&track->OrientationCurve)
        + ChoiceKind(&track->ScaleShearCurve)];
}

SINEW_API SinewTrackSampler* SinewGetTrackSamplerUUU()
{
    return TrackSamplerUUU;
}

// The table has no entry for this sampler, so it must be asked for by name; the choice of the rest
// pose is the caller's and not the track's.
SINEW_API SinewTrackSampler* SinewGetTrackSamplerSSS()
{
    return TrackSamplerSSS;
}

SINEW_API SinewTrackSampler* SinewGetTrackSamplerIII()
{
    return TrackSamplerIII;
}

// Also absent from the table: a track with identity position and orientation but a changing
// scale-shear is given TrackSamplerUUU by SinewGetTrackSamplerFor.
SINEW_API SinewTrackSampler* SinewGetTrackSamplerIIU()
{
    return TrackSamplerIIU;
}

// For single samples: the cursor ends with the call, so nothing found or decoded is kept for the
// next one.
SINEW_API void SinewSampleTrackUUULocal(const SampleContext* context, const SinewTransformTrack* track,
    const BoundTransformTrack* bound, SinewTransform* result)
{
    TrackCursor fresh;
    SampleTrackLocal(context, track, bound, &fresh, result);
}

// The bound record must belong to this track, and the cursor should stay with the track between
// calls for its kept knots and windows to be of use.
void SampleTrackLocal(const SampleContext* context, const SinewTransformTrack* track, const BoundTransformTrack* bound,
    TrackCursor* cursor, SinewTransform* result)
{
    const SinewTransform& knotZero = bound->KnotZeroTransform;
    // The channels are sampled into these arrays first, and result is written only once all three
    // are done.
    float position[3], orientation[4], scaleShear[9];
    const int32_t positionKind = BoundCurveKind(bound, PositionChannel);
    const int32_t orientationKind = BoundCurveKind(bound, OrientationChannel);
    const int32_t scaleShearKind = BoundCurveKind(bound, ScaleShearChannel);
    SampleChannel(context, &track->PositionCurve, positionKind, 3, false, SinewCurveIdentityPosition, knotZero.Position,
        cursor->Channels[PositionChannel], position);
    // Asks for the normalising basis but does not scale the result to unit length afterwards as
    // SampleWindow does; callers such as TrackQuad do that themselves.
    SampleChannel(context, &track->OrientationCurve, orientationKind, 4, true, SinewCurveIdentityOrientation,
        knotZero.Orientation, cursor->Channels[OrientationChannel], orientation);
    SampleChannel(context, &track->ScaleShearCurve, scaleShearKind, 9, false, SinewCurveIdentityScaleShear,
        &knotZero.ScaleShear[0][0], cursor->Channels[ScaleShearChannel], scaleShear);
    result->Flags = SampledTransformFlags(bound);
    std::memcpy(result->Position, position, sizeof position);
    std::memcpy(result->Orientation, orientation, sizeof orientation);
    std::memcpy(result->ScaleShear, scaleShear, sizeof scaleShear);
}

// Needs no bound record or cursor: both curves take the whole-curve evaluation whatever their
// kind, and no flags are reported.
SINEW_API void SinewSampleTrackPOLocal(
    const SampleContext* context, const SinewTransformTrack* track, float* position, float* orientation)
{
    SampleCurve(context, &track->PositionCurve, 3, false, SinewCurveIdentityPosition, position);
    SampleCurve(context, &track->OrientationCurve, 4, true, SinewCurveIdentityOrientation, orientation);
}

// Answers null for a pointer that is not one of the samplers above. The name is a string literal,
// so the caller never frees it.
const char* TrackSamplerName(SinewTrackSampler* sampler)
{
    for (const NamedSampler& named : samplerNames)
        if (named.Sampler == sampler)
            return named.Name;
    return nullptr;
}

// Lets a caller that was handed an exported sampler keep a cursor from sample to sample. Null
// means the sampler has no cursor form here, so test the result before calling it.
CursorTrackSampler* CursorTrackSamplerFor(SinewTrackSampler* sampler)
{
    for (const NamedSampler& named : samplerNames)
        if (named.Sampler == sampler)
            return named.WithCursor;
    return nullptr;
}

} // namespace sinew
