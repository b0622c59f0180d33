#include "Game/Horses/Avatar.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Horses/Horse.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include <cmath>

namespace {

// The model manager builds the avatar here, above it.
GameModel* MakeAvatar(Anim::SinewModel* model)
{
    return new Avatar(model);
}

const bool registered = (ModelManager::SetAvatarMaker(MakeAvatar), true);

} // namespace

Avatar::Avatar(Anim::SinewModel* owned)
    : GameModel(owned)
{
}

void Avatar::SetAngle(float angle)
{
    heading = angle;
    headingVector = Vector3(std::sin(angle), 0.0f, std::cos(angle));
    if (IsRiding() && horse != nullptr)
        horse->SetRotationY(angle);
    else
        SetRotationY(angle);
}

float Avatar::GetAngle() const
{
    return IsRiding() && horse != nullptr ? horse->GetRidingHeading() : heading;
}

void Avatar::GetHandTransform(Matrix4* out) const
{
    const Anim::SinewSkeleton* skeleton = GetModel()->GetSkeleton();
    const int found = skeleton != nullptr ? skeleton->FindBone(HandBone) : -1;
    Matrix4 bone;
    GetModel()->GetBoneMatrix(found >= 0 ? found : 0, bone);
    *out = bone * *GetTransform();
}

void Avatar::EnterMiniGame()
{
    savedMode = mode;
    inMiniGame = true;
    mode = MiniGame;
}

void Avatar::LeaveMiniGame()
{
    mode = savedMode;
    inMiniGame = false;
}

void Avatar::PickUpBroom()
{
    broom.reset(ModelManager::InstantiateModel(BroomRootBone, BroomFile, 0));
    StopAllAnimations();
}

void Avatar::DropBroom()
{
    broom.reset();
    StopAllAnimations();
}
