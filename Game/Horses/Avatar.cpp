// The avatar itself: construction, what it answers, and each frame's
// update and drawing.
#include "Game/Horses/Avatar.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/CourtyardParameters.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseScript.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include <cmath>

namespace {

// The model manager builds the avatar here, above it.
GameModel* MakeAvatar(Anim::SinewModel* model)
{
    return new Avatar(model);
}

// The comma expression exists for its side effect: the maker is registered during static
// initialisation, and the bool only gives the call a place to run.
const bool registered = (ModelManager::SetAvatarMaker(MakeAvatar), true);

} // namespace

Avatar::Avatar(Anim::SinewModel* owned)
    : GameModel(owned)
{
    const Anim::SinewSkeleton* skeleton = owned->GetSkeleton();
    // A negative index means there is no hand bone; GetHandTransform then falls back to bone 0.
    handBone = skeleton != nullptr ? skeleton->FindBone(HandBone) : -1;
    // Starting from the model's own position keeps the first Update from counting a walk from the
    // origin.
    previousPosition = Position();
    ResetTrail();
}

Avatar::~Avatar()
{
    for (ToolSlot& tool : tools)
        delete tool.model;
    if (horse != nullptr) {
        // The tack the horse wears is the avatar's.
        Anim::SinewModel* tack = horse->GetTackModel();
        // The horse outlives this call, so its pointers to the tack and the rider are cleared
        // before the tack is deleted.
        horse->SetTackModel(nullptr);
        horse->SetRiderModel(nullptr);
        delete tack;
    }
}

Vector3 Avatar::Position() const
{
    return model->GetTransform()->GetTranslation();
}

// Keeps the rotation and, unlike SetTransform, leaves previousPosition alone, so the shift counts
// as walked distance at the next Update.
void Avatar::PlaceAt(const Vector3& position)
{
    Matrix4 placed = *model->GetTransform();
    placed.SetTranslation(position.x, position.y, position.z);
    model->SetTransform(placed);
}

void Avatar::SetTransform(const Matrix4& m)
{
    model->SetTransform(m);
    previousPosition = Position();
}

float Avatar::AnimSpeed() const
{
    return CourtyardParameters::GetAvatarAnimSpeed();
}

void Avatar::GetHandTransform(Matrix4* out) const
{
    Matrix4 bone;
    model->GetBoneMatrix(handBone >= 0 ? handBone : 0, bone);
    *out = bone * *GetTransform();
}

float Avatar::GetAngle() const
{
    return IsRiding() && horse != nullptr ? horse->GetRidingHeading() : heading;
}

bool Avatar::HasHorse() const
{
    return mode == LeadingHorse || mode == Riding || mode == Mounting || mode == Dismounting || hadHorse;
}

bool Avatar::CanAct() const
{
    return (mode == Free || mode == LeadingHorse || mode == Riding) && !locked;
}

bool Avatar::CanStartActivity() const
{
    // Only the saddle and the bucket stand in the way; the other tools do not.
    return mode == Riding || (mode == Free && !IsCarryingSaddle() && !IsCarryingBucket());
}

void Avatar::UpdateInView()
{
    inView = GraphicsManager::Instance()->GetViewFrustum().Classify(GetWorldBounds()) != Frustum::Outside;
}

void Avatar::ResetTrail()
{
    // One point is always left in, because GetTrailStart reads the front of the trail without
    // checking.
    trail.assign(1, Position());
}

void Avatar::SetAngle(float angle)
{
    heading = angle;
    // Heading 0 looks along +z and a quarter turn along +x, which is why UpdateMoveTo calls atan2
    // with x first.
    headingVector = Vector3(std::sin(angle), 0.0f, std::cos(angle));
    // While riding, the horse is what turns; the avatar takes over its transform in FollowHorse.
    if (IsRiding() && horse != nullptr)
        horse->SetRotationY(angle);
    else
        SetRotationY(angle);
}

void Avatar::MoveTo(const Vector3& target, float speed)
{
    // Not normalised: its length is the distance to the target.
    walkDirection = target - Position();
    GameModel::MoveTo(target, speed);
    PlayTracker(walkTracker, true, speed);
    PlayTracker(idleTracker, true, speed);
}

void Avatar::WalkTo(const Vector3& target, float speed)
{
    if (!IsMoving()) {
        MoveTo(target, speed);
        return;
    }
    // During a walk this bypasses Avatar::MoveTo, so PlayTracker is not called again and the
    // running loops only get the new speed.
    walkDirection = target - Position();
    GameModel::MoveTo(target, speed);
    for (Anim::AnimationTracker* tracker : { walkTracker, idleTracker })
        if (tracker != nullptr)
            tracker->SetSpeed(speed);
}

void Avatar::Update(float dt)
{
    // The order matters. The distance is taken against the position stored at the last update, so
    // collision corrections made since then are included. Only then is the position stored anew,
    // which lets UpdateMoveTo measure just this frame's movement and gives the scene sweep its
    // starting point.
    AddWalkedDistance();
    previousPosition = Position();
    GameModel::Update(dt);
    UpdateMoveTo(dt);
    if (mode != Riding && mode != AvatarScreen && mode != MiniGame)
        BlendWalking();
    UpdateCarriedTool(dt);
}

void Avatar::AddWalkedDistance()
{
    const float metres = (Position() - previousPosition).Length();
    // The total is kept in kilometres, apart for riding and walking: 2.5 m adds 0.0025.
    if (metres > 0.0f)
        GameData::Instance()->AddRidingTotal(
            IsRiding() ? GameData::RidingTotalB : GameData::RidingTotalA, metres * KilometresPerMetre);
}

void Avatar::UpdateMoveTo(float dt)
{
    if (!IsMoving())
        return;
    const Vector3 at = Position();
    // Counts down the path covered instead of measuring the gap to the target, so a step that
    // overshoots still ends the walk: 0.3 m left and a 0.4 m step give -0.1, and the avatar is put
    // exactly on the target.
    remainingDistance -= (at - previousPosition).Length();
    if (remainingDistance <= 0.0f) {
        moving = false;
        PlaceAt(moveTarget);
        walkBlend = 0.0f;
        return;
    }
    SetRotationY(std::atan2(moveTarget.x - at.x, moveTarget.z - at.z));
    // Reaches full walk after 1 / AnimSpeed() seconds.
    walkBlend = Clamp(walkBlend + AnimSpeed() * dt, 0.0f, 1.0f);
}

void Avatar::BlendWalking()
{
    const int tool = CarriedTool();
    // A carried tool has its own pair of loops, blended by the walk alone; the jog blend does not
    // affect them.
    if (tool != ToolCount) {
        if (Anim::AnimationTracker* walk = ToolWalkLoop(tool))
            walk->SetWeight(walkBlend);
        if (Anim::AnimationTracker* idle = ToolIdleLoop(tool))
            idle->SetWeight(1.0f - walkBlend);
    }
    // The two weights add up to 1: a blend of 0.25 gives the moving loop 0.25 and the idle loop
    // 0.75.
    const float w = jogging ? jogBlend : walkBlend;
    if (walkTracker != nullptr)
        walkTracker->SetWeight(w);
    if (idleTracker != nullptr)
        idleTracker->SetWeight(1.0f - w);
}

void Avatar::UpdateCarriedTool(float dt)
{
    const int tool = CarriedTool();
    // The carrying flag can be set without a model, so both are checked.
    if (tool != ToolCount && tools[tool].model != nullptr) {
        tools[tool].model->Update(dt);
        // Set after the avatar has moved, so that the tool does not trail a frame behind.
        tools[tool].model->SetTransform(*GetTransform());
    }
    if (horse != nullptr && horse->IsSaddled())
        if (Anim::SinewModel* tack = horse->GetTackModel())
            tack->Update(dt);
}

void Avatar::Render()
{
    GameModel::Render();
    const int tool = CarriedTool();
    if (tool != ToolCount && tools[tool].model != nullptr)
        tools[tool].model->Render();
}

void Avatar::RenderTack()
{
    if (horse == nullptr || !horse->IsSaddled())
        return;
    if (Anim::SinewModel* tack = horse->GetTackModel())
        tack->Render();
}

void Avatar::EnterMiniGame()
{
    // Enter and leave must pair up: a second entry would save MiniGame itself as the mode to go
    // back to.
    savedMode = mode;
    inMiniGame = true;
    mode = MiniGame;
}

void Avatar::LeaveMiniGame()
{
    mode = savedMode;
    inMiniGame = false;
}

void Avatar::SetLocked(bool lock)
{
    locked = lock;
    // Lets HasHorse stay true if the mode changes during the lock; unlocking clears it.
    hadHorse = lock && (mode == LeadingHorse || mode == Riding);
}
