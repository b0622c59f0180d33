/*
 * Gives a layer a local pose sized by the owner's skeleton, and frees that pose, the mask and the
 * instance with the layer.
 */
#include "Library/Graphics/Sinew/AnimationLayer.h"

#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include "ModelFile/Api/SinewRuntime.h"

namespace Anim {

AnimationLayer::AnimationLayer(SinewModel* owner, SinewModelInstance* instance)
    : owner(owner)
    , instance(instance)
    , pose(SinewNewLocalPose(owner->GetSkeleton()->GetBoneCount()))
{
}

AnimationLayer::~AnimationLayer()
{
    SinewFreeTrackMask(trackMask);
    SinewFreeLocalPose(pose);
    SinewFreeModelInstance(instance);
}

void AnimationLayer::SetWeights(float maskZero, float maskOne)
{
    maskZeroWeight = maskZero;
    maskOneWeight = maskOne;
}

void AnimationLayer::SetTrackMask(SinewTrackMask* mask)
{
    // Setting the mask already held has to stop here, or it would be freed and then kept.
    if (mask == trackMask)
        return;
    SinewFreeTrackMask(trackMask);
    trackMask = mask;
}

} // namespace Anim
