// The animation runtime: model instances on a model clock, animation controls
// that play an animation's track groups on instances, local poses, world
// poses, track masks, mesh bindings and mesh deformers (skinning).
//
// Every object here is made by its New/Instantiate/End function from the
// installed allocator and freed by its Free partner; none is shared between
// threads. Sampling, blending, world-pose building and skinning allocate
// nothing and never log: their inputs are checked when the objects are made.
//
// The rules of the runtime:
// - Clocks. An instance's model clock is set by SinewSetModelClock; every
//   control playing on the instance follows it. A control's raw local clock
//   is its position in the animation over all its loops: it runs at the
//   control's speed from where it was last set (SinewSetControlRawLocalClock,
//   a speed change keeps the position). The loop index is the raw clock's
//   whole number of loop durations, held in [0, loop count - 1]; a loop count
//   of 0 loops for ever. A finished control holds the end pose (or the start,
//   played backwards) while it stays active. SinewRecenterAllControlClocks
//   moves every control's clock, its base and its ease times together, so
//   positions do not jump when the caller's clock is moved back by the same
//   amount.
// - Weights. A control's effective weight is its weight times its ease-in and
//   ease-out factors while active, 0 while inactive. Each bone of a sampled
//   pose is the blend of the controls that have a track for it and an
//   effective weight above 0, by their weights normalised to sum to one
//   (positions and scale-shear averaged, orientations averaged in one
//   hemisphere and normalised). A bone no such control moves takes the rest
//   pose of the skeleton (its stored local transform).
// - Ease curves run over model-clock times from a start to an end clock: a
//   cubic Hermite segment from the start value to the end value whose slopes,
//   per unit of normalised time, are 3 x (start tangent - start value) at the
//   start and 3 x (end value - end tangent) at the end (the two tangents are
//   the inner control values of the same cubic). Before the start the curve
//   is the start value, after the end the end value. So an ease-out
//   (1, 1, 0, 0) and an ease-in (0, 0, 1, 1) over the same times always sum
//   to one.
// - Root motion. Accumulation mode 2 takes the root bone's (bone 0's) change
//   of position out of the pose, whose root stays where it is at the start of
//   the animation, and hands it to SinewUpdateModelMatrix, which moves the
//   model matrix by the root's change of position over the last step, blended
//   over the mode-2 controls by the weights above and carried into the
//   model's frame by the matrix's 3x3 part. Looping carries the position
//   on: every loop adds the loop's whole movement. Modes 0 and 1 leave the
//   root in the pose and do not move the model.
// - Matrices are 16 floats, row-major, for row vectors (v' = v x M). A bone's
//   world matrix is its local transform times its parent's world matrix (the
//   offset matrix, or the identity, for roots); its composite matrix is its
//   stored inverse rest world matrix times its world matrix, the skinning
//   matrix.
// - Skinning is linear blend from the rest vertices every time: position and
//   normal are the weighted sum of the composite matrices of the vertex's
//   bones applied to the rest values; every member of the destination vertex
//   is written (those not deformed converted from the source member of the
//   same name, or zero).
#pragma once

#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstdint>

struct SinewModelInstance;
struct SinewControl;
struct SinewControlledAnimationBuilder;
struct SinewLocalPose;
struct SinewWorldPose;
struct SinewTrackMask;
struct SinewMeshBinding;
struct SinewMeshDeformer;

// Model instances. An instance refers to its model (and skeleton) in a
// loaded file, which must outlive it. Freeing an instance detaches the
// controls that play on it; they then move nothing.
SINEW_API SinewModelInstance* SinewInstantiateModel(const SinewModel* model);
SINEW_API void SinewFreeModelInstance(SinewModelInstance* instance);
// The accessors take a live instance, never null; the skeleton is null for a
// model without one.
SINEW_API const SinewModel* SinewGetSourceModel(const SinewModelInstance* instance);
SINEW_API const SinewSkeleton* SinewGetSourceSkeleton(const SinewModelInstance* instance);
SINEW_API void SinewSetModelClock(SinewModelInstance* instance, float clock);
SINEW_API float SinewGetModelClock(const SinewModelInstance* instance);
// Moves the model matrix (in may be out) by the root motion of the mode-2
// controls over the last secondsElapsed of model clock; inverse moves it
// back by the same amount.
SINEW_API void SinewUpdateModelMatrix(const SinewModelInstance* instance, float secondsElapsed,
    const float* modelMatrix4x4, float* resultMatrix4x4, bool inverse);

// Building a control: begin with the animation and the model-clock time at
// which its raw local clock is 0, target track groups (by index in the
// animation) at instances, choose their accumulation, end. Ending binds each
// targeted group's tracks to the bones of its instance's skeleton by name;
// a control whose groups target nothing is still made, and moves nothing.
// A new control is active, weight 1, speed 1, one loop.
SINEW_API SinewControlledAnimationBuilder* SinewBeginControlledAnimation(
    float startTime, const SinewAnimation* animation);
SINEW_API void SinewSetTrackGroupTarget(
    SinewControlledAnimationBuilder* builder, int32_t trackGroupIndex, SinewModelInstance* instance);
// How a control takes the motion of its root (bone 0): modes 0 and 1 leave
// it in the pose and do not move the model (1 is the mode track-group flag 1
// names as a file's default); root motion takes it out of the pose and hands
// it to SinewUpdateModelMatrix. A new control has no accumulation.
enum SinewAccumulationMode : int32_t
{
    SinewNoAccumulation = 0,
    SinewPoseAccumulation = 1,
    SinewRootMotionAccumulation = 2,
};
SINEW_API void SinewSetTrackGroupAccumulation(
    SinewControlledAnimationBuilder* builder, int32_t trackGroupIndex, SinewAccumulationMode accumulationMode);
SINEW_API SinewControl* SinewEndControlledAnimation(SinewControlledAnimationBuilder* builder);
SINEW_API void SinewFreeControl(SinewControl* control);
SINEW_API void SinewRecenterAllControlClocks(float offset);

// The accessors take a live control, never null; a control whose instance
// was freed still answers for its own clock, loops, speed and weights.
SINEW_API void SinewSetControlActive(SinewControl* control, bool active);
SINEW_API bool SinewControlIsActive(const SinewControl* control);
SINEW_API float SinewGetControlClock(const SinewControl* control);
SINEW_API float SinewGetControlRawLocalClock(const SinewControl* control);
SINEW_API void SinewSetControlRawLocalClock(SinewControl* control, float rawLocalClock);
// The time into the current loop that sampling uses.
SINEW_API float SinewGetControlLocalClock(const SinewControl* control);
SINEW_API int32_t SinewGetControlLoopIndex(const SinewControl* control);
// Keeps the time into the loop.
SINEW_API void SinewSetControlLoopIndex(SinewControl* control, int32_t loopIndex);
SINEW_API int32_t SinewGetControlLoopCount(const SinewControl* control);
SINEW_API void SinewSetControlLoopCount(SinewControl* control, int32_t loopCount);
SINEW_API float SinewGetControlSpeed(const SinewControl* control);
SINEW_API void SinewSetControlSpeed(SinewControl* control, float speed);
SINEW_API float SinewGetControlWeight(const SinewControl* control);
SINEW_API void SinewSetControlWeight(SinewControl* control, float weight);
SINEW_API float SinewGetControlEffectiveWeight(const SinewControl* control);
// One loop, in seconds of animation.
SINEW_API float SinewGetControlLocalDuration(const SinewControl* control);
// All loops at the current speed, and what is left of them; a control that
// loops for ever or stands still has 3.4e38 left.
SINEW_API float SinewGetControlDuration(const SinewControl* control);
SINEW_API float SinewGetControlDurationLeft(const SinewControl* control);
SINEW_API void SinewSetControlEaseIn(SinewControl* control, bool enabled);
SINEW_API void SinewSetControlEaseOut(SinewControl* control, bool enabled);
SINEW_API void SinewSetControlEaseInCurve(SinewControl* control, float startClock, float endClock, float startValue,
    float startTangent, float endTangent, float endValue);
SINEW_API void SinewSetControlEaseOutCurve(SinewControl* control, float startClock, float endClock, float startValue,
    float startTangent, float endTangent, float endValue);

// Local poses: one transform per bone; a bone index outside the pose gives
// a null transform.
SINEW_API SinewLocalPose* SinewNewLocalPose(int32_t boneCount);
SINEW_API void SinewFreeLocalPose(SinewLocalPose* pose);
SINEW_API int32_t SinewGetLocalPoseBoneCount(const SinewLocalPose* pose);
SINEW_API SinewTransform* SinewGetLocalPoseTransform(SinewLocalPose* pose, int32_t boneIndex);

// Track masks: a weight in [0, 1] per bone; a bone outside the mask reads 0
// and is not written.
SINEW_API SinewTrackMask* SinewNewTrackMask(float defaultWeight, int32_t boneCount);
SINEW_API void SinewFreeTrackMask(SinewTrackMask* mask);
SINEW_API float SinewGetTrackMaskBoneWeight(const SinewTrackMask* mask, int32_t boneIndex);
SINEW_API void SinewSetTrackMaskBoneWeight(SinewTrackMask* mask, int32_t boneIndex, float weight);

// Blends the layer pose into the base pose bone by bone with weight
// maskZeroWeight + mask(bone) x (maskOneWeight - maskZeroWeight), or
// maskOneWeight for every bone without a mask.
SINEW_API void SinewModulationCompositeLocalPose(SinewLocalPose* basePose, float maskZeroWeight, float maskOneWeight,
    const SinewTrackMask* mask, const SinewLocalPose* layerPose);

// World poses: a world and a composite matrix per bone; a bone index outside
// the pose gives a null matrix.
SINEW_API SinewWorldPose* SinewNewWorldPose(int32_t boneCount);
SINEW_API void SinewFreeWorldPose(SinewWorldPose* pose);
SINEW_API int32_t SinewGetWorldPoseBoneCount(const SinewWorldPose* pose);
SINEW_API float* SinewGetWorldPose4x4(SinewWorldPose* pose, int32_t boneIndex);
SINEW_API float* SinewGetWorldPoseComposite4x4(SinewWorldPose* pose, int32_t boneIndex);
// The composite matrices of all bones, 16 floats apart.
SINEW_API float* SinewGetWorldPoseComposite4x4Array(SinewWorldPose* pose);
// Builds bones [firstBone, firstBone + boneCount) from the local pose;
// parents below firstBone must be built already. A null offset is the
// identity.
SINEW_API void SinewBuildWorldPose(const SinewSkeleton* skeleton, int32_t firstBone, int32_t boneCount,
    const SinewLocalPose* localPose, const float* offset4x4, SinewWorldPose* worldPose);
// Recomputes the composite matrices from the world matrices (after the
// caller wrote world matrices itself).
SINEW_API void SinewBuildWorldPoseComposites(
    const SinewSkeleton* skeleton, int32_t firstBone, int32_t boneCount, SinewWorldPose* worldPose);

// Samples and blends the instance's controls into bones [firstBone,
// firstBone + boneCount) of the local pose.
SINEW_API void SinewSampleModelAnimations(
    const SinewModelInstance* instance, int32_t firstBone, int32_t boneCount, SinewLocalPose* localPose);
// Samples the first boneCount bones into the local pose and builds the
// world pose from it: SinewSampleModelAnimations and SinewBuildWorldPose in
// one call.
SINEW_API void SinewSampleModelAnimationsAccelerated(const SinewModelInstance* instance, int32_t boneCount,
    const float* offset4x4, SinewLocalPose* localPose, SinewWorldPose* worldPose);

// Mesh bindings: for each bone binding of the mesh, the bone of the same
// name in the target skeleton (-1, with a warning, when there is none; such
// a bone skins as the identity).
SINEW_API SinewMeshBinding* SinewNewMeshBinding(
    const SinewMesh* mesh, const SinewSkeleton* fromSkeleton, const SinewSkeleton* toSkeleton);
SINEW_API void SinewFreeMeshBinding(SinewMeshBinding* binding);
// One target bone index per bone binding of the mesh (-1 where the target
// skeleton has none), and their count; a binding is never null.
SINEW_API const int32_t* SinewGetMeshBindingFromBoneIndices(const SinewMeshBinding* binding);
SINEW_API int32_t SinewGetMeshBindingBoneCount(const SinewMeshBinding* binding);

// Mesh deformers, from a source vertex type to a destination vertex type.
// Deformation type 1 deforms positions, 2 positions and normals. The source
// needs "Position" as three floats, and "BoneIndices" (with "BoneWeights"
// unless rigid); the destination "Position" as three floats and, for type
// 2, both need "Normal" as three floats. Otherwise there is no deformer:
// null. Buffering is accepted for the older interface and changes nothing.
enum SinewDeformationType : int32_t
{
    SinewDeformPosition = 1,
    SinewDeformPositionNormal = 2,
};

SINEW_API SinewMeshDeformer* SinewNewMeshDeformer(const SinewDataTypeMember* sourceVertexType,
    const SinewDataTypeMember* destinationVertexType, SinewDeformationType deformationType, int32_t buffering);
SINEW_API void SinewFreeMeshDeformer(SinewMeshDeformer* deformer);
// Skins vertexCount vertices: a vertex's bone index i uses the matrix of
// bone boneTable[i] among the matrices (16 floats each; the world pose's
// composite array). A bone index beyond the table, or a table entry below
// 0, counts as the identity,
// and so does a vertex whose weights are all zero.
SINEW_API void SinewDeformVertices(const SinewMeshDeformer* deformer, const int32_t* boneTable, int32_t boneTableCount,
    const float* matrices4x4, int32_t vertexCount, const void* sourceVertices, void* destinationVertices);
