// Animations, track groups and tracks, their type definitions, the lookups
// on them and track sampling.
//
// An animation holds one track group per model it moves; a track group holds
// a transform track per animated bone (orientation, position and
// scale-shear curves), vector tracks for other values and text tracks of
// timed notes. These are the packed records as they lie in a loaded file
// (64-bit pointers). No lookup allocates or changes a record; lookups on a
// null track group answer false with index -1.
//
// A track is bound once (SinewBindTransformTrack): the kind of each of its
// three curves and their values at knot 0 are recorded, and a sampler is
// chosen for it (SinewGetTrackSamplerFor) so that identity and constant
// channels are neither decoded nor sampled at play time. The samplers do not
// allocate and trust the binding: the track's curves must have passed
// SinewCurveIsWellFormed for dimensions 3, 4 and 9. A keyframed curve gives
// the control of the context's frame, clamped to the frames it has.
#pragma once

#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

#pragma pack(push, 1)

struct SinewTransformTrack
{
    const char* Name;
    int32_t Flags;
    SinewCurve2 OrientationCurve; // quaternion x, y, z, w
    SinewCurve2 PositionCurve;
    SinewCurve2 ScaleShearCurve; // 3x3, row by row
};
static_assert(sizeof(SinewTransformTrack) == 60);

struct SinewVectorTrack
{
    const char* Name;
    uint32_t TrackKey; // SinewVectorTrackKeyForBone of the bone it belongs to
    int32_t Dimension;
    SinewCurve2 ValueCurve;
};
static_assert(sizeof(SinewVectorTrack) == 32);

struct SinewTextTrackEntry
{
    float TimeStamp;
    const char* Text;
};
static_assert(sizeof(SinewTextTrackEntry) == 12);

struct SinewTextTrack
{
    const char* Name;
    SinewReferenceToArray<SinewTextTrackEntry> Entries;
};
static_assert(sizeof(SinewTextTrack) == 20);

// A circular loop of the root, for the runtime's root motion.
struct SinewPeriodicLoop
{
    float Radius;
    float dAngle;
    float dZ;
    float BasisX[3];
    float BasisY[3];
    float Axis[3];
};
static_assert(sizeof(SinewPeriodicLoop) == 48);

struct SinewTrackGroup
{
    const char* Name; // the model this group animates
    SinewReferenceToArray<SinewVectorTrack> VectorTracks;
    SinewReferenceToArray<SinewTransformTrack> TransformTracks;
    SinewReferenceToArray<float> TransformLODErrors;
    SinewReferenceToArray<SinewTextTrack> TextTracks;
    SinewTransform InitialPlacement;
    int32_t AccumulationFlags; // low half: SinewTrackGroupFlags; high half: a signed value
    float LoopTranslation[3];
    SinewPeriodicLoop* PeriodicLoop;
    SinewTransformTrack* RootMotion;
    SinewVariantReference ExtendedData;
};
static_assert(sizeof(SinewTrackGroup) == 172);

struct SinewAnimation
{
    const char* Name;
    float Duration; // seconds
    float TimeStep;
    float Oversampling;
    SinewArrayOfReferences<SinewTrackGroup> TrackGroups;
};
static_assert(sizeof(SinewAnimation) == 32);

#pragma pack(pop)

enum SinewTrackGroupFlags : int32_t
{
    SinewTrackGroupAccumulateByDefault = 1,
    // Transform tracks are sorted by name, so the name lookup searches by halves.
    SinewTrackGroupTracksSorted = 2,
    SinewTrackGroupAccumulateMode2ByDefault = 4,
};

// The track group whose Name equals the model's, ignoring the case of A to Z
// (or by the installed string comparison). Without one, index is the group
// count and the result false.
SINEW_API bool SinewFindTrackGroupForModel(const SinewAnimation* animation, const char* modelName, int32_t* index);

// The transform track carrying exactly this name (case counts), or the one
// the installed string comparison calls equal (0), its sign ordering the
// search of sorted tracks. The rule lookups always match exactly.
SINEW_API bool SinewFindTrackByName(const SinewTrackGroup* trackGroup, const char* name, int32_t* index);
SINEW_API bool SinewFindVectorTrackByName(const SinewTrackGroup* trackGroup, const char* name, int32_t* index);
// The first track whose name the wildcard rule (such as "Rig *") matches with
// a capture equal to name. "?" captures one character, "*" followed by a
// literal run captures up to where the run and the rest of the rule match (a
// bare "*" captures the rest of the name), every other character must equal
// the name's ignoring the case of A to Z, and a null rule captures the whole
// name. A capture of more than 511 characters fails the match.
SINEW_API bool SinewFindTrackByRule(
    const SinewTrackGroup* trackGroup, const char* name, const char* rule, int32_t* index);
SINEW_API bool SinewFindVectorTrackByRule(
    const SinewTrackGroup* trackGroup, const char* name, const char* rule, int32_t* index);

// The key vector tracks of a bone carry: the CRC-32 of the names of the bone
// and its ancestors up to the root, then the track name. Logs and answers 0
// for a bone index outside the skeleton or a null track name.
SINEW_API uint32_t SinewVectorTrackKeyForBone(const SinewSkeleton* skeleton, int32_t boneIndex, const char* trackName);

SINEW_API void SinewGetTrackGroupFlags(const SinewTrackGroup* trackGroup, int32_t* flags, int32_t* secondValue);
SINEW_API void SinewSetTrackGroupFlags(SinewTrackGroup* trackGroup, int32_t flags, int32_t secondValue);
SINEW_API void SinewGetTrackGroupInitialPlacement4x4(const SinewTrackGroup* trackGroup, float* matrix4x4);

// The track's value at knot 0; a part is marked present only when it differs
// from the identity.
SINEW_API void SinewGetTrackInitialTransform(const SinewTransformTrack* track, SinewTransform* transform);
SINEW_API bool SinewTransformTrackHasKeyframedCurves(const SinewTransformTrack* track);
// False only when all three curves are constant or identity.
SINEW_API bool SinewTransformTrackIsAnimated(const SinewTransformTrack* track);
SINEW_API bool SinewTransformTrackIsIdentity(const SinewTransformTrack* track);

// Track sampling.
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

// Type definitions of the animation records.
SINEW_API const SinewDataTypeMember SinewAnimationType[];
SINEW_API const SinewDataTypeMember SinewTrackGroupType[];
SINEW_API const SinewDataTypeMember SinewTransformTrackType[];
SINEW_API const SinewDataTypeMember SinewVectorTrackType[];
SINEW_API const SinewDataTypeMember SinewTextTrackType[];
SINEW_API const SinewDataTypeMember SinewTextTrackEntryType[];
SINEW_API const SinewDataTypeMember SinewPeriodicLoopType[];

// Basis conversion: curves, tracks and track groups moved into another
// coordinate basis v' = L v + a (L a row-major 3x3, a three reals). When L
// only permutes the axes with signs and one common scale (within the linear
// tolerance), stored values are rewritten without decoding; otherwise curves
// are decoded, transformed and encoded again in their own format. Identity
// curves and curves of the wrong dimension are refused (logged, origin
// Curve); the affine tolerance is not used. With rounding set and no
// decoding needed, L is snapped to its permutation and inverseLinear (which
// must then be given) recomputed.
SINEW_API bool SinewBasisConversionRequiresCurveDecompression(const float* affine, float* linear, float* inverseLinear,
    float affineTolerance, float linearTolerance, bool rounding);
SINEW_API void SinewTransformCurveVec3(
    const float* affine, const float* linear, float affineTolerance, float linearTolerance, SinewCurve2* curve);
// inverseLinear may be null: it is computed from linear where needed.
SINEW_API void SinewSimilarityTransformCurvePosition(const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance, SinewCurve2* curve);
SINEW_API void SinewSimilarityTransformCurveQuaternion(const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance, SinewCurve2* curve);
SINEW_API void SinewSimilarityTransformCurveScaleShear(const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance, SinewCurve2* curve);
// Bones move with the linear part only; the group's placement, loop
// translation and periodic loop move too.
SINEW_API void SinewSimilarityTransformTrackGroup(SinewTrackGroup* group, const float* affine, const float* linear,
    const float* inverseLinear, float affineTolerance, float linearTolerance);

// A transform applied in place to decoded controls: points (position plus
// orientation of scale-shear times p), quaternions (orientation times q) and
// matrices ((R^T S R) times m).
SINEW_API void SinewTransformCurve3(const SinewTransform* transform, int32_t count, float* points);
SINEW_API void SinewTransformCurve4(const SinewTransform* transform, int32_t count, float* quaternions);
SINEW_API void SinewTransformCurve3x3(const SinewTransform* transform, int32_t count, float* matrices);
// Makes knot 0 of the track the identity; every curve that is not the
// identity must be an uncompressed DaK32fC32f curve, else nothing changes
// (logged, origin TrackGroup).
SINEW_API void SinewRemoveTrackInitialTransform(SinewTransformTrack* track);

// Whether controls could be stored as the identity or a constant, by the
// largest difference of any control from the identity and from the first
// control. Any other difference type measures 0. Without an identity the
// identity difference is reported as 1.9140881e38.
enum SinewDifferenceType : int32_t
{
    SinewEuclideanDifference = 0, // distance
    SinewQuaternionDifference = 1, // |1 - dot|, for unit quaternions
    SinewAbsoluteDifference = 2, // sum of absolute component differences
};
SINEW_API void SinewGetVectorDifferences(int32_t dimension, int32_t vectorCount, const float* vectors,
    const float* identity, SinewDifferenceType differenceType, float* identityDifference, float* constantDifference);
SINEW_API bool SinewKnotsAreReducible(int32_t degree, int32_t dimension, int32_t knotCount, const float* knots,
    const float* controls, const float* identity, float tolerance, SinewDifferenceType differenceType,
    int32_t* reducedDegree, int32_t* reducedKnotCount);
SINEW_API bool SinewCurveIsReducible(const SinewCurve2* curve, const float* identity, float tolerance,
    SinewDifferenceType differenceType, int32_t* reducedDegree, int32_t* reducedKnotCount);
