/*
 * Looks up track groups and tracks by name or by rule, computes the key that ties a vector track
 * to a bone, and answers questions about a track's curves. The track lookups share small helpers
 * that write the index and return the result in one step, with -1 for a miss. The search for a
 * model's group differs: its miss gives the number of groups, and -1 only when there is no
 * animation. The functions keep no state between calls.
 */
#include "ModelFile/Animation/Animation.h"

#include "ModelFile/Animation/Curve.h"
#include "ModelFile/Animation/TrackNameRule.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/StringComparison.h"
#include "ModelFile/Format/Crc32.h"

#include <cstring>

namespace sinew {

namespace {

bool NotFound(int32_t* index)
{
    *index = -1;
    return false;
}

bool Found(int32_t* index, int32_t at)
{
    *index = at;
    return true;
}

// Scans in storage order, so the first of several matching tracks wins. An empty array is simply a
// miss.
template <typename Track, typename Accept>
bool FindFirst(const SinewReferenceToArray<Track>& tracks, int32_t* index, Accept accept)
{
    for (int32_t i = 0; i < tracks.Count; ++i)
        if (accept(tracks.Items[i]))
            return Found(index, i);
    return NotFound(index);
}

// Binary search over the range of size entries from start. The tracks must be in the order of
// CompareNamesExactly, otherwise a track that is present can be missed. Among equal names,
// whichever the halving meets first is returned.
bool FindSortedTrack(const SinewReferenceToArray<SinewTransformTrack>& tracks, const char* name, int32_t* index)
{
    int32_t start = 0;
    int32_t size = tracks.Count;
    while (size > 0) {
        const int32_t middle = start + size / 2;
        const int32_t order = CompareNamesExactly(name, tracks.Items[middle].Name);
        if (order == 0)
            return Found(index, middle);
        if (order > 0) {
            // The size must shrink before start moves, since it is computed from the old start.
            // With 5 tracks the first middle is 2; going right leaves size 5 - 3 = 2 and start 3,
            // so the next middle is 4.
            size -= middle + 1 - start;
            start = middle + 1;
        } else {
            size = middle - start;
        }
    }
    return NotFound(index);
}

} // namespace

// Compares with CompareNames, while the track lookups use CompareNamesExactly. The scan stops at
// the first match, so a null group is noticed only when it comes before that match. Callers should
// go by the returned bool, because the index after a miss is not negative: with 3 groups it is 3.
SINEW_API bool SinewFindTrackGroupForModel(const SinewAnimation* animation, const char* modelName, int32_t* index)
{
    if (animation == nullptr) {
        SINEW_LOG_ERROR(SinewAnimationLogMessage, "Animation is missing; no model is driven by it");
        *index = -1;
        return false;
    }
    const auto& groups = animation->TrackGroups;
    for (int32_t i = 0; i < groups.Count; ++i) {
        // A lost fix-up reads as a null group; the animation cannot be
        // trusted to drive any model then.
        if (groups.Items[i] == nullptr) {
            SINEW_LOG_ERROR(SinewAnimationLogMessage,
                "Animation %s has a missing track group; no model is driven by it",
                animation->Name ? animation->Name : "(unnamed)");
            *index = groups.Count;
            return false;
        }
        if (CompareNames(groups.Items[i]->Name, modelName) == 0)
            return Found(index, i);
    }
    *index = groups.Count;
    return false;
}

SINEW_API bool SinewFindTrackByName(const SinewTrackGroup* trackGroup, const char* name, int32_t* index)
{
    if (trackGroup == nullptr)
        return NotFound(index);
    // Whoever sets this flag promises that the transform tracks are sorted by name. It chooses
    // between the binary search and the plain scan and has no bearing on vector tracks.
    if (trackGroup->AccumulationFlags & SinewTrackGroupTracksSorted)
        return FindSortedTrack(trackGroup->TransformTracks, name, index);
    return FindFirst(trackGroup->TransformTracks, index,
        [name](const SinewTransformTrack& track) { return CompareNamesExactly(name, track.Name) == 0; });
}

SINEW_API bool SinewFindVectorTrackByName(const SinewTrackGroup* trackGroup, const char* name, int32_t* index)
{
    if (trackGroup == nullptr)
        return NotFound(index);
    return FindFirst(trackGroup->VectorTracks, index,
        [name](const SinewVectorTrack& track) { return CompareNamesExactly(name, track.Name) == 0; });
}

SINEW_API bool SinewFindTrackByRule(
    const SinewTrackGroup* trackGroup, const char* name, const char* rule, int32_t* index)
{
    if (trackGroup == nullptr)
        return NotFound(index);
    // A rule decides for itself which track name fits, so name order is no help here and the scan
    // is linear even for a sorted group.
    return FindFirst(trackGroup->TransformTracks, index,
        [name, rule](const SinewTransformTrack& track) { return RuleMapsNameToTrack(rule, track.Name, name); });
}

SINEW_API bool SinewFindVectorTrackByRule(
    const SinewTrackGroup* trackGroup, const char* name, const char* rule, int32_t* index)
{
    if (trackGroup == nullptr)
        return NotFound(index);
    return FindFirst(trackGroup->VectorTracks, index,
        [name, rule](const SinewVectorTrack& track) { return RuleMapsNameToTrack(rule, track.Name, name); });
}

// The key is a CRC over the bone's name, then its parents' names up to the root, then the track
// name, with nothing between them. For a bone "Hand" under "Arm" and a track "Grip" the bytes are
// "HandArmGrip". Renaming or reparenting any bone on that chain therefore changes the key. The
// skeleton must not be null; a bad index or a missing track name is logged and gives 0.
SINEW_API uint32_t SinewVectorTrackKeyForBone(const SinewSkeleton* skeleton, int32_t boneIndex, const char* trackName)
{
    const int32_t boneCount = skeleton->Bones.Count;
    if (boneIndex < 0 || boneIndex >= boneCount) {
        SINEW_LOG_ERROR(SinewTrackGroupLogMessage, "BoneIndex %d is out of range [%d, %d]", boneIndex, 0, boneCount);
        return 0;
    }
    if (trackName == nullptr) {
        SINEW_LOG_ERROR(SinewTrackGroupLogMessage, "TrackName is not allowed to be 0");
        return 0;
    }
    uint32_t crc = BeginCRC32;
    // Parents come before their children; a parent index that does not is
    // where the chain stops, so a damaged skeleton cannot loop for ever.
    for (int32_t bone = boneIndex; bone >= 0 && bone < boneCount;) {
        const SinewBone& b = skeleton->Bones.Items[bone];
        // A bone without a name adds nothing, but the walk still goes on to its parents.
        if (b.Name)
            crc = AddToCRC32(crc, b.Name, std::strlen(b.Name));
        bone = b.ParentIndex < bone ? b.ParentIndex : -1;
    }
    crc = AddToCRC32(crc, trackName, std::strlen(trackName));
    return EndCRC32(crc);
}

// One 32-bit field holds two values: the flags in the low half and a signed second value in the
// high half. A stored 0xFFFF0003 reads as flags 3 and second value -1, the sign coming back
// through the 16-bit cast.
SINEW_API void SinewGetTrackGroupFlags(const SinewTrackGroup* trackGroup, int32_t* flags, int32_t* secondValue)
{
    // Unsigned, so the shift brings in zeros instead of copies of the sign bit.
    const uint32_t stored = static_cast<uint32_t>(trackGroup->AccumulationFlags);
    *flags = static_cast<int32_t>(stored & 0xFFFF);
    *secondValue = static_cast<int16_t>(stored >> 16);
}

// Replaces both halves, so a caller that changes one must pass the other back in. The flags must
// fit in 16 bits, as higher bits would mix into the second value. That value keeps only its low 16
// bits: flags 3 with -1 gives 0xFFFF0003.
SINEW_API void SinewSetTrackGroupFlags(SinewTrackGroup* trackGroup, int32_t flags, int32_t secondValue)
{
    trackGroup->AccumulationFlags
        = static_cast<int32_t>(static_cast<uint32_t>(flags) | (static_cast<uint32_t>(secondValue) << 16));
}

SINEW_API void SinewGetTrackGroupInitialPlacement4x4(const SinewTrackGroup* trackGroup, float* matrix4x4)
{
    const SinewTransform placement = trackGroup->InitialPlacement;
    SinewBuildCompositeTransform4x4(&placement, matrix4x4);
}

void TrackKnotZeroTransform(const SinewTransformTrack* track, SinewTransform* transform)
{
    SinewTransform result;
    SinewMakeIdentityTransform(&result);
    // The flag follows the kind of curve, not the value: a curve that is not an identity curve
    // sets it even if its first control happens to equal the identity.
    if (!SinewCurveIsIdentity(&track->PositionCurve)) {
        result.Flags |= SinewHasPosition;
        SinewCurveExtractKnotValue(&track->PositionCurve, 0, result.Position, SinewCurveIdentityPosition);
    }
    if (!SinewCurveIsIdentity(&track->OrientationCurve)) {
        result.Flags |= SinewHasOrientation;
        SinewCurveExtractKnotValue(&track->OrientationCurve, 0, result.Orientation, SinewCurveIdentityOrientation);
    }
    if (!SinewCurveIsIdentity(&track->ScaleShearCurve)) {
        result.Flags |= SinewHasScaleShear;
        SinewCurveExtractKnotValue(&track->ScaleShearCurve, 0, &result.ScaleShear[0][0], SinewCurveIdentityScaleShear);
    }
    *transform = result;
}

SINEW_API void SinewGetTrackInitialTransform(const SinewTransformTrack* track, SinewTransform* transform)
{
    SinewTransform knotZero;
    TrackKnotZeroTransform(track, &knotZero);
    // Only the three values are handed on. The flags collected from the curve kinds are dropped,
    // and the call gets the values alone to work from.
    SinewSetTransformWithIdentityCheck(transform, knotZero.Position, knotZero.Orientation, &knotZero.ScaleShear[0][0]);
}

SINEW_API bool SinewTransformTrackHasKeyframedCurves(const SinewTransformTrack* track)
{
    return SinewCurveIsKeyframed(&track->PositionCurve) || SinewCurveIsKeyframed(&track->OrientationCurve)
        || SinewCurveIsKeyframed(&track->ScaleShearCurve);
}

// One moving curve is enough. A track whose curves are constant but not all identity is neither
// animated here nor an identity for SinewTransformTrackIsIdentity.
SINEW_API bool SinewTransformTrackIsAnimated(const SinewTransformTrack* track)
{
    return !SinewCurveIsConstantOrIdentity(&track->PositionCurve)
        || !SinewCurveIsConstantOrIdentity(&track->OrientationCurve)
        || !SinewCurveIsConstantOrIdentity(&track->ScaleShearCurve);
}

SINEW_API bool SinewTransformTrackIsIdentity(const SinewTransformTrack* track)
{
    return SinewCurveIsIdentity(&track->PositionCurve) && SinewCurveIsIdentity(&track->OrientationCurve)
        && SinewCurveIsIdentity(&track->ScaleShearCurve);
}

} // namespace sinew
