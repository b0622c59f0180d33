// Moving curves, tracks and track groups into another coordinate basis
// (v' = L v + a), and the tests that tell whether a curve could be stored
// as a constant or the identity.
//
// When L only permutes the axes with signs and one common scale, stored
// values are rewritten in place without decoding; otherwise the curve is
// decoded, transformed knot by knot and encoded again in its own format.
// Every failure is logged and leaves the curve or track as it was.
#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewObjects.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Objects/Matrix3.h"
#include "ModelFile/Objects/Rotation.h"

#include <cmath>
#include <cstring>

namespace sinew {

namespace {

// Reported when the caller gives no identity, so that the "identityDifference < tolerance" test
// fails for any ordinary tolerance.
constexpr float kNoIdentityDifference = 1.9140881e38f;

// One entry for each row of L: output component r is Value[r] times input component Column[r].
// This describes L only after NeedsDecoding has returned false.
struct AxisPermutation
{
    int32_t Column[3];
    float Value[3];
};

// Strict comparison keeps the lowest column on a tie. Nothing here ensures that the three rows
// pick different columns; NeedsDecoding tests that.
void RowLargest(const float* linear, AxisPermutation* permutation)
{
    for (int32_t row = 0; row < 3; ++row) {
        int32_t column = 0;
        for (int32_t c = 1; c < 3; ++c)
            if (std::fabs(linear[3 * row + c]) > std::fabs(linear[3 * row + column]))
                column = c;
        permutation->Column[row] = column;
        permutation->Value[row] = linear[3 * row + column];
    }
}

// Returns false only when L is, within the tolerance, a signed axis permutation with one common
// scale, and when a given inverse really undoes it. The permutation may be relied on only after
// false: a failed inverse check returns before it is filled.
bool NeedsDecoding(const float* linear, const float* inverseLinear, float tolerance, AxisPermutation* permutation)
{
    if (inverseLinear) {
        Matrix3 product;
        Multiply3(
            reinterpret_cast<const float(*)[3]>(linear), reinterpret_cast<const float(*)[3]>(inverseLinear), product);
        for (int32_t i = 0; i < 9; ++i) {
            // Of the flat indices 0 to 8, the multiples of 4 (0, 4 and 8) are the diagonal, where
            // the product should hold 1.
            const float difference = product[i / 3][i % 3] - (i % 4 == 0 ? 1.0f : 0.0f);
            if (difference * difference > tolerance * tolerance)
                return true;
        }
    }
    RowLargest(linear, permutation);
    for (int32_t row = 0; row < 3; ++row) {
        // Comparing rows 0-1, 1-2 and 2-0 covers every pair. Two rows reading the same column
        // would drop one input axis, which no swizzle of stored values can stand for.
        if (permutation->Column[row] == permutation->Column[(row + 1) % 3])
            return true;
        for (int32_t c = 0; c < 3; ++c)
            if (c != permutation->Column[row] && std::fabs(linear[3 * row + c]) > tolerance)
                return true;
        // Signs are ignored and only magnitudes must agree: diag(1, -1, 1) passes, while diag(1,
        // 1, 2) has to be decoded. The quaternion and scale-shear shortcuts depend on this,
        // because a common scale cancels between L and its inverse.
        if (std::fabs(std::fabs(permutation->Value[row]) - std::fabs(permutation->Value[(row + 1) % 3])) > tolerance)
            return true;
    }
    return false;
}

const float (*AsMatrix(const float* values))[3]
{
    return reinterpret_cast<const float(*)[3]>(values);
}

// L S L^-1 for a row-major 3x3 S in place.
void Conjugate(const float* linear, const float* inverseLinear, float* matrix)
{
    Matrix3 result;
    Multiply3(AsMatrix(linear), AsMatrix(matrix), result);
    // The result is both an input and the output here, so Multiply3 has to cope with that; the
    // in-place callers below need the same.
    Multiply3(result, AsMatrix(inverseLinear), result);
    std::memcpy(matrix, result, sizeof result);
}

// The quaternion of L R(q) L^-1, scaled back to q's length.
void ConjugateQuaternion(const float* linear, const float* inverseLinear, float* q)
{
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // A zero quaternion has no direction to convert and would divide by zero, so it stays as it
    // is.
    if (length <= 0.0f)
        return;
    const float unit[4] = { q[0] / length, q[1] / length, q[2] / length, q[3] / length };
    Matrix3 rotation;
    RotationMatrix(unit, rotation);
    // The scale of L cancels against its inverse, and so does the reflection of a mirroring L, so
    // the product is again a rotation that QuaternionOf can read.
    Conjugate(linear, inverseLinear, &rotation[0][0]);
    QuaternionOf(rotation, q);
    for (int32_t i = 0; i < 4; ++i)
        q[i] *= length;
}

// An identity curve is refused before its dimension is looked at. Callers walking whole tracks
// skip such curves first, which keeps this error out of the log.
bool CurveIsUsable(const SinewCurve2* curve, int32_t dimension, const char* dimensionMessage)
{
    if (SinewCurveIsIdentity(curve)) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Curve is the identity value - can't transform it");
        return false;
    }
    if (SinewCurveGetDimension(curve) != dimension) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "%s", dimensionMessage);
        return false;
    }
    return true;
}

// The decoding path: every control decoded, transformed and encoded again
// in the curve's own format.
template <typename Transform> void TransformDecoded(SinewCurve2* curve, int32_t dimension, Transform transform)
{
    const int32_t knotCount = SinewCurveGetKnotCount(curve);
    float* controls
        = static_cast<float*>(AllocateAligned(4, sizeof(float) * size_t(knotCount) * size_t(dimension) + 4));
    // A keyframed curve gets no knot buffer, so null is expected for it. The test below therefore
    // has to tell this null from a failed allocation, which leaves the curve untouched.
    float* knots = SinewCurveIsKeyframed(curve)
        ? nullptr
        : static_cast<float*>(AllocateAligned(4, sizeof(float) * size_t(knotCount) + 4));
    if (controls && (knots || SinewCurveIsKeyframed(curve))) {
        SinewCurveExtractKnotValues(curve, 0, knotCount, knots, controls, nullptr);
        for (int32_t k = 0; k < knotCount; ++k)
            transform(controls + size_t(k) * size_t(dimension));
        SinewCurveSetAllKnotValues(curve, knotCount, dimension, knots, controls);
    }
    Free(knots);
    Free(controls);
}

// Fills the caller's own nine floats, either with the given inverse as it stands or with one
// computed from L.
void InverseOf(const float* linear, const float* given, float* inverse)
{
    if (given) {
        std::memcpy(inverse, given, 9 * sizeof(float));
        return;
    }
    Matrix3 computed;
    Invert3(AsMatrix(linear), computed);
    std::memcpy(inverse, computed, sizeof computed);
}

float Normalise(float* v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int32_t i = 0; i < 3; ++i)
        v[i] = length > 0.00001f ? v[i] / length : 0.0f;
    return length > 0.00001f ? length : 0.0f;
}

void ApplyLinear(const float* linear, float* v)
{
    Apply3(AsMatrix(linear), v, v);
}

// The Euclidean result is still squared; SinewGetVectorDifferences takes the root. The quaternion
// result is |1 - dot|, which is 0 for equal unit quaternions but 2 for q against -q, so opposite
// signs count as different. A null b is read as zeros, and any other type gives 0.
float Difference(int32_t dimension, const float* a, const float* b, SinewDifferenceType type)
{
    float sum = 0.0f;
    for (int32_t i = 0; i < dimension; ++i) {
        const float d = a[i] - (b ? b[i] : 0.0f);
        if (type == SinewEuclideanDifference)
            sum += d * d;
        else if (type == SinewQuaternionDifference)
            sum += a[i] * (b ? b[i] : 0.0f);
        else if (type == SinewAbsoluteDifference)
            sum += std::fabs(d);
    }
    if (type == SinewQuaternionDifference)
        return std::fabs(1.0f - sum);
    return type == SinewEuclideanDifference || type == SinewAbsoluteDifference ? sum : 0.0f;
}

// True when the controls can be edited in place as plain floats, or when the curve is the identity
// and has none to edit.
bool DecodedControlsOnly(const SinewCurve2& curve, const char* part)
{
    if (SinewCurveIsIdentity(&curve) || SinewCurveGetContentsOfDaK32fC32f(&curve))
        return true;
    SINEW_LOG_ERROR(
        SinewTrackGroupLogMessage, "Track contains compressed %s curve type - can't remove initial transform", part);
    return false;
}

} // namespace

// The affine part and its tolerance play no role in the answer. With rounding set and a false
// result, linear is overwritten by the exact permutation, and inverseLinear too if given; on true
// both stay as they were.
SINEW_API bool SinewBasisConversionRequiresCurveDecompression(const float* affine, float* linear, float* inverseLinear,
    float affineTolerance, float linearTolerance, bool rounding)
{
    (void)affine;
    (void)affineTolerance;
    AxisPermutation permutation;
    if (NeedsDecoding(linear, inverseLinear, linearTolerance, &permutation))
        return true;
    if (!rounding)
        return false;
    // Row 0 supplies the scale for all rows, which agree within the tolerance by now. Leading
    // values 1.0, -0.9999 and 1.0001 become 1, -1 and 1, and all other entries become 0.
    const float magnitude = std::fabs(permutation.Value[0]);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t c = 0; c < 3; ++c)
            linear[3 * row + c]
                = c == permutation.Column[row] ? std::copysign(magnitude, permutation.Value[row]) : 0.0f;
    // Computed again from the rounded matrix, so that the two remain an exact pair as far as
    // floats allow.
    Matrix3 inverse;
    Invert3(AsMatrix(linear), inverse);
    if (inverseLinear)
        std::memcpy(inverseLinear, inverse, sizeof inverse);
    return false;
}

SINEW_API void SinewTransformCurveVec3(
    const float* affine, const float* linear, float affineTolerance, float linearTolerance, SinewCurve2* curve)
{
    (void)affineTolerance;
    if (!CurveIsUsable(curve, 3, "Curve does not have dimension=3"))
        return;
    AxisPermutation permutation;
    if (!NeedsDecoding(linear, nullptr, linearTolerance, &permutation)) {
        // Scale, offset and source are given per output component. If row 0 of L is (0, 0, -2),
        // then Column[0] is 2 and Value[0] is -2, giving x' = -2z + affine[0].
        SinewCurveScaleOffsetSwizzle(curve, 3, permutation.Value, affine, permutation.Column);
        return;
    }
    // Moving the controls moves the whole curve: the basis weights at any time sum to 1, so the
    // offset passes through the blend unchanged.
    TransformDecoded(curve, 3, [&](float* v) {
        ApplyLinear(linear, v);
        for (int32_t i = 0; i < 3; ++i)
            v[i] += affine[i];
    });
}

// A position is a plain vector, L v + a, so the inverse has no part in it.
SINEW_API void SinewSimilarityTransformCurvePosition(const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance, SinewCurve2* curve)
{
    (void)inverseLinear;
    SinewTransformCurveVec3(affine, linear, affineTolerance, linearTolerance, curve);
}

// Turns each rotation R into L R L^-1. An offset does not affect a rotation, so the affine part is
// ignored.
SINEW_API void SinewSimilarityTransformCurveQuaternion(const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance, SinewCurve2* curve)
{
    (void)affine;
    (void)affineTolerance;
    if (!CurveIsUsable(curve, 4, "Curve does not have dimension=4"))
        return;
    float inverse[9];
    InverseOf(linear, inverseLinear, inverse);
    AxisPermutation permutation;
    if (NeedsDecoding(linear, inverse, linearTolerance, &permutation)) {
        TransformDecoded(curve, 4, [&](float* q) { ConjugateQuaternion(linear, inverse, q); });
        return;
    }
    // The swizzle is found by probing rather than read from L, because rotation axes do not take
    // the signs of L under a mirror. For L = diag(-1, 1, 1), x keeps its sign while y and z flip,
    // giving signs 1, -1, -1, 1. The last entry stays as set here, since the angle does not
    // change.
    float signs[4] = { 1, 1, 1, 1 };
    const float offsets[4] = {};
    int32_t swizzle[4] = { 0, 1, 2, 3 };
    for (int32_t axis = 0; axis < 3; ++axis) {
        // A unit quaternion, as 0.64 + 0.36 = 1. After conjugation the 0.8 sits on one axis with
        // either sign, and the 0.75 threshold picks it out.
        float q[4] = { 0, 0, 0, 0.6f };
        q[axis] = 0.8f;
        ConjugateQuaternion(linear, inverse, q);
        // q and -q give the same matrix, so the probe may come back negated. Its last component
        // went in positive, so a negative one shows that the flip must be undone.
        const float sign = q[3] < 0.0f ? -1.0f : 1.0f;
        for (int32_t target = 0; target < 3; ++target) {
            if (std::fabs(q[target]) > 0.75f) {
                swizzle[target] = axis;
                signs[target] = q[target] * sign < 0.0f ? -1.0f : 1.0f;
            }
        }
    }
    SinewCurveScaleOffsetSwizzle(curve, 4, signs, offsets, swizzle);
}

// Turns each 3x3 matrix S into L S L^-1, with the nine elements as the curve's components and no
// offset.
SINEW_API void SinewSimilarityTransformCurveScaleShear(const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance, SinewCurve2* curve)
{
    (void)affine;
    (void)affineTolerance;
    if (!CurveIsUsable(curve, 9, "Curve does not have dimension=9"))
        return;
    float inverse[9];
    InverseOf(linear, inverseLinear, inverse);
    AxisPermutation permutation;
    if (NeedsDecoding(linear, inverse, linearTolerance, &permutation)) {
        TransformDecoded(curve, 9, [&](float* m) { Conjugate(linear, inverse, m); });
        return;
    }
    float signs[9];
    const float offsets[9] = {};
    int32_t swizzle[9];
    for (int32_t i = 0; i < 9; ++i) {
        signs[i] = 1.0f;
        swizzle[i] = i;
    }
    // Each probe is a matrix with a single 1, which a signed permutation moves to one place as 1
    // or -1. For L = diag(-1, 1, 1), element 1 (row 0, column 1) stays in place but changes sign,
    // while element 0 keeps its sign. The tolerance skips small residues.
    for (int32_t element = 0; element < 9; ++element) {
        float m[9] = {};
        m[element] = 1.0f;
        Conjugate(linear, inverse, m);
        int32_t target = -1;
        for (int32_t j = 0; j < 9; ++j)
            if (std::fabs(m[j]) > linearTolerance)
                target = j;
        if (target >= 0) {
            swizzle[target] = element;
            signs[target] = m[target] < 0.0f ? -1.0f : 1.0f;
        }
    }
    SinewCurveScaleOffsetSwizzle(curve, 9, signs, offsets, swizzle);
}

// Converts the group in place, with one inverse shared by all tracks. Only InitialPlacement
// receives the affine offset; the track curves and the loop data get the linear part alone.
SINEW_API void SinewSimilarityTransformTrackGroup(SinewTrackGroup* group, const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance)
{
    (void)affineTolerance;
    float inverse[9];
    InverseOf(linear, inverseLinear, inverse);
    const float noOffset[3] = {};
    for (int32_t t = 0; t < group->TransformTracks.Count; ++t) {
        SinewTransformTrack& track = group->TransformTracks.Items[t];
        // An identity curve needs no change, since L 0 = 0 and L I L^-1 = I, and passing it on
        // would log an error.
        if (!SinewCurveIsIdentity(&track.PositionCurve))
            SinewSimilarityTransformCurvePosition(
                noOffset, linear, inverse, 1.0f, linearTolerance, &track.PositionCurve);
        if (!SinewCurveIsIdentity(&track.OrientationCurve))
            SinewSimilarityTransformCurveQuaternion(
                noOffset, linear, inverse, 1.0f, linearTolerance, &track.OrientationCurve);
        if (!SinewCurveIsIdentity(&track.ScaleShearCurve))
            SinewSimilarityTransformCurveScaleShear(
                noOffset, linear, inverse, 1.0f, linearTolerance, &track.ScaleShearCurve);
    }
    ApplyLinear(linear, group->LoopTranslation);
    if (SinewPeriodicLoop* loop = group->PeriodicLoop) {
        ApplyLinear(linear, loop->BasisX);
        ApplyLinear(linear, loop->BasisY);
        ApplyLinear(linear, loop->Axis);
        // L may stretch the loop's vectors, so they are made unit again and the length goes into
        // dZ and Radius. With a scale of 2 and a unit Axis, Normalise returns 2 and dZ doubles.
        // BasisY's length is dropped, as BasisX already supplies the factor for Radius.
        loop->dZ *= Normalise(loop->Axis);
        loop->Radius *= Normalise(loop->BasisX);
        Normalise(loop->BasisY);
    }
    SinewTransform& placement = group->InitialPlacement;
    ApplyLinear(linear, placement.Position);
    for (int32_t i = 0; i < 3; ++i)
        placement.Position[i] += affine[i];
    ConjugateQuaternion(linear, inverse, placement.Orientation);
    Conjugate(linear, inverse, &placement.ScaleShear[0][0]);
}

// Applies scale-shear, then rotation, then translation to each point in place; another order would
// give other points.
SINEW_API void SinewTransformCurve3(const SinewTransform* transform, int32_t count, float* points)
{
    Matrix3 rotation;
    RotationMatrix(transform->Orientation, rotation);
    for (int32_t i = 0; i < count; ++i) {
        float* p = points + 3 * size_t(i);
        Apply3(transform->ScaleShear, p, p);
        Apply3(rotation, p, p);
        for (int32_t c = 0; c < 3; ++c)
            p[c] += transform->Position[c];
    }
}

// Multiplies the transform's orientation onto the left of each quaternion, in place; position and
// scale-shear are not used.
SINEW_API void SinewTransformCurve4(const SinewTransform* transform, int32_t count, float* quaternions)
{
    for (int32_t i = 0; i < count; ++i)
        QuaternionMultiply(transform->Orientation, quaternions + 4 * size_t(i), quaternions + 4 * size_t(i));
}

// Each matrix M becomes (R^T S R) M, with R and S taken from the transform. The left factor is the
// same for all matrices, so it is built once before the loop.
SINEW_API void SinewTransformCurve3x3(const SinewTransform* transform, int32_t count, float* matrices)
{
    Matrix3 rotation, transposed, left;
    RotationMatrix(transform->Orientation, rotation);
    Transpose3(rotation, transposed);
    Multiply3(transposed, transform->ScaleShear, left);
    Multiply3(left, rotation, left);
    for (int32_t i = 0; i < count; ++i) {
        auto* m = reinterpret_cast<float(*)[3]>(matrices + 9 * size_t(i));
        Multiply3(left, m, m);
    }
}

SINEW_API void SinewRemoveTrackInitialTransform(SinewTransformTrack* track)
{
    // All three curves are checked before any is changed, so a refused track is not left half
    // converted.
    if (!DecodedControlsOnly(track->PositionCurve, "position")
        || !DecodedControlsOnly(track->OrientationCurve, "orientation")
        || !DecodedControlsOnly(track->ScaleShearCurve, "scale-shear"))
        return;
    SinewTransform initial, inverse;
    // Has to be read before the controls are edited, because they are overwritten in place below.
    SinewGetTrackInitialTransform(track, &initial);
    SinewBuildInverse(&inverse, &initial);
    // Yields a pointer into the curve's own storage, with one control per knot, or null and a
    // count of 0 for an identity curve, which is then skipped.
    auto controls = [](SinewCurve2& curve, int32_t* count) -> float* {
        SinewCurveDataDaK32fC32f* data
            = SinewCurveIsIdentity(&curve) ? nullptr : SinewCurveGetContentsOfDaK32fC32f(&curve);
        *count = data ? data->Knots.Count : 0;
        return data ? data->Controls.Items : nullptr;
    };
    int32_t count = 0;
    if (float* points = controls(track->PositionCurve, &count))
        SinewTransformCurve3(&inverse, count, points);
    if (float* quaternions = controls(track->OrientationCurve, &count))
        SinewTransformCurve4(&inverse, count, quaternions);
    if (float* matrices = controls(track->ScaleShearCurve, &count))
        SinewTransformCurve3x3(&inverse, count, matrices);
}

// Reports the largest distance of any vector from the first one and from the identity. With no
// vectors the constant difference is 0.
SINEW_API void SinewGetVectorDifferences(int32_t dimension, int32_t vectorCount, const float* vectors,
    const float* identity, SinewDifferenceType differenceType, float* identityDifference, float* constantDifference)
{
    float largestIdentity = 0.0f, largestConstant = 0.0f;
    for (int32_t v = 0; v < vectorCount; ++v) {
        const float* vector = vectors + size_t(v) * size_t(dimension);
        const float toFirst = Difference(dimension, vector, vectors, differenceType);
        const float toIdentity = Difference(dimension, vector, identity, differenceType);
        largestConstant = toFirst > largestConstant ? toFirst : largestConstant;
        largestIdentity = toIdentity > largestIdentity ? toIdentity : largestIdentity;
    }
    // The square root keeps order, so taking it once on the largest squared sum is enough: a
    // difference of (3, 4) sums to 25 and reports 5.
    if (differenceType == SinewEuclideanDifference) {
        largestConstant = std::sqrt(largestConstant);
        largestIdentity = std::sqrt(largestIdentity);
    }
    *constantDifference = largestConstant;
    *identityDifference = identity ? largestIdentity : kNoIdentityDifference;
}

SINEW_API bool SinewKnotsAreReducible(int32_t degree, int32_t dimension, int32_t knotCount, const float* knots,
    const float* controls, const float* identity, float tolerance, SinewDifferenceType differenceType,
    int32_t* reducedDegree, int32_t* reducedKnotCount)
{
    (void)knots;
    float identityDifference = 0.0f, constantDifference = 0.0f;
    SinewGetVectorDifferences(
        dimension, knotCount, controls, identity, differenceType, &identityDifference, &constantDifference);
    *reducedDegree = degree;
    *reducedKnotCount = knotCount;
    // The identity is tried first because it needs no control at all, while a constant needs one.
    // With tolerance 0.01, identity (0, 0, 0) and every control (1, 2, 3), the differences are
    // about 3.74 and 0, so the result is degree 0 with one knot. The comparison is strict, so a
    // tolerance of 0 never reduces.
    if (identityDifference < tolerance) {
        *reducedDegree = 0;
        *reducedKnotCount = 0;
        return true;
    }
    if (constantDifference < tolerance) {
        *reducedDegree = 0;
        *reducedKnotCount = 1;
        return true;
    }
    return false;
}

// Decodes all controls into a temporary buffer and hands them to SinewKnotsAreReducible. On a null
// curve or a failed allocation it returns false without writing the reduced degree and count, so
// callers must not read them then.
SINEW_API bool SinewCurveIsReducible(const SinewCurve2* curve, const float* identity, float tolerance,
    SinewDifferenceType differenceType, int32_t* reducedDegree, int32_t* reducedKnotCount)
{
    if (curve == nullptr) {
        SINEW_LOG_ERROR(SinewCurveLogMessage, "Curve is not allowed to be 0");
        return false;
    }
    const int32_t knotCount = SinewCurveGetKnotCount(curve);
    const int32_t dimension = SinewCurveGetDimension(curve);
    float* controls
        = static_cast<float*>(AllocateAligned(4, sizeof(float) * size_t(knotCount) * size_t(dimension) + 4));
    if (controls == nullptr)
        return false;
    SinewCurveExtractKnotValues(curve, 0, knotCount, nullptr, controls, identity);
    const bool reducible = SinewKnotsAreReducible(SinewCurveGetDegree(curve), dimension, knotCount, nullptr, controls,
        identity, tolerance, differenceType, reducedDegree, reducedKnotCount);
    Free(controls);
    return reducible;
}

} // namespace sinew
