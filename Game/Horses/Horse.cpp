/*
 * Places the horse in the world and runs its frame. Heading setters only store angles and mark the
 * orientation dirty; Update then writes the rotation into the transform, runs the base model
 * update, and brings along the rider and tack, hoof effects, yard blending and path or turn steps.
 * The collision box is separate state that must be placed before it is tested.
 */
#include "Game/Horses/Horse.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Objects/DebugDisplay.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <cmath>
#include <vector>

namespace {

// The model manager builds horses here, above it.
Horse* MakeHorse(Anim::SinewModel* model)
{
    return new Horse(model);
}

// The comma expression lets a call made for its effect initialise a constant, so the maker is
// registered during static initialisation.
const bool registered = (ModelManager::SetHorseMaker(MakeHorse), true);

int FindBone(const Anim::SinewModel* model, const char* name)
{
    const Anim::SinewSkeleton* skeleton = model->GetSkeleton();
    return skeleton != nullptr ? skeleton->FindBone(name) : -1;
}

} // namespace

Horse::Horse(Anim::SinewModel* owned)
    : HorseBase(owned)
    , collisionBox(Matrix4::Identity, Vector3(0.5f, 1.0f, 0.5f))
{
    // Bones are looked up once and kept as indices; a model without a skeleton leaves them all at
    // -1.
    for (int foot = 0; foot < FootCount; ++foot)
        footBones[size_t(foot)] = FindBone(model, FootBones[foot]);
    lipBone = FindBone(model, LipBone);
}

// Whatever the horse is doing, its riding animations and effects go with
// it.
Horse::~Horse()
{
    StopRiding();
}

void Horse::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Horse", name);
    GameElementBase::Serialize(serializer, name);
    serializer.EndGroup();
}

void Horse::Render()
{
    DebugDisplay::Instance();
    GameModel::Render();
}

// Heading and placement ---------------------------------------------------

void Horse::SetAngle(float angle)
{
    heading = angle;
    SetRotationY(angle);
}

// SetAngle and SetOrientation also end here, so both headings stay equal and leftover steering is
// cleared.
void Horse::SetRotationY(float angle)
{
    SetRidingHeading(angle);
}

void Horse::SetRidingHeading(float angle)
{
    ridingHeading = heading = angle;
    steerInput = smoothedSteer = 0.0f;
    orientationDirty = true;
}

void Horse::SetOrientation(const Matrix3& rotation)
{
    // The yaw of the direction the matrix faces, (sin h, 0, cos h).
    const Vector3 forward = rotation.GetRow2();
    // Only yaw survives: facing (1, 0, 0) gives atan2(1, 0), a quarter turn, and facing (0, 0, 1)
    // gives 0.
    SetRotationY(std::atan2(forward.x, forward.z));
}

// The height reaches the transform at once, but the pitch shows only after the next Update.
void Horse::SetHeightAndPitch(float newHeight, float newPitch)
{
    height = newHeight;
    pitch = newPitch;
    Matrix4 placed = *GetTransform();
    const Vector3 position = placed.GetTranslation();
    placed.SetTranslation(position.x, height, position.z);
    SetTransform(placed);
    FollowRider();
    orientationDirty = true;
}

void Horse::SnapToGround()
{
    const Vector3 at = GetTransform()->GetTranslation();
    float ground = at.y;
    if (TerrainManager::Instance()->GetGroundInfo(at.x, at.z, ground, nullptr, nullptr) != nullptr)
        SetHeightAndPitch(ground, pitch);
}

void Horse::UpdateCollisionBox(float /*dt*/, const Vector3& offset, const Vector3& halfExtents)
{
    // The rotation comes from the transform, so a heading set since the last Update does not turn
    // the box yet.
    const Matrix4& placed = *GetTransform();
    const Matrix3 rotation = placed.GetRotation();
    Matrix4 box;
    box.SetRotation(rotation);
    const Vector3 centre = placed.GetTranslation() + rotation.Transform(offset);
    box.SetTranslation(centre.x, centre.y, centre.z);
    collisionBox.Set(box, halfExtents);
}

void Horse::GetLipTransform(Matrix4* out) const
{
    Matrix4 bone;
    // Without a lip bone, bone 0 stands in, as -1 is no valid index.
    model->GetBoneMatrix(lipBone >= 0 ? lipBone : 0, bone);
    *out = bone * *GetTransform();
}

HorseData* Horse::GetHorseData() const
{
    return slotIndex >= 0 ? &GameData::Instance()->GetHorseData(slotIndex) : nullptr;
}

void Horse::GetForwardRay(float angleOffset, float length, Ray* out) const
{
    const Vector3 origin = GetTransform()->GetTranslation() + Vector3(0.0f, 0.5f, 0.0f);
    out->SetOrigin(origin);
    // A positive offset lowers the yaw: heading 1.5 with offset 0.5 looks along yaw 1.0. Pitch
    // plays no part.
    out->SetDirection(Matrix3::RotationY(ridingHeading - angleOffset).GetRow2(), false);
    out->SetLength(length);
}

bool Horse::IsCollisionFree() const
{
    std::vector<TerrainElement*> near;
    // The sphere gathers candidates cheaply; the box, as last placed by UpdateCollisionBox,
    // decides.
    TerrainManager::Instance()->QuerySphere(GetWorldBounds(), near);
    for (const TerrainElement* element : near) {
        if (!element->IsTrigger() && !element->IsSector() && element->IntersectsBox(collisionBox))
            return false;
    }
    return true;
}

// The frame -----------------------------------------------------------------

void Horse::Update(float dt)
{
    if (state == Ridden)
        SteerRidden(dt);
    if (orientationDirty) {
        Matrix4 placed = *GetTransform();
        placed.SetRotation(Matrix3::RotationY(ridingHeading) * Matrix3::RotationX(pitch));
        SetTransform(placed);
        orientationDirty = false;
    }
    // Taken before the base update and the path step, so it holds where the horse stood before
    // they ran.
    previousPosition = GetTransform()->GetTranslation();
    GameModel::Update(dt);
    FollowRider();
    UpdateHoofEffects(dt);
    BlendLocomotion(dt);
    // A path takes precedence: a turn still pending waits until the path is over.
    if (followingPath)
        FollowPathStep();
    else if (turning)
        TurnStep(dt);
    GameData* data = GameData::Instance();
    // The range tests come first so that -1, meaning no slot, never reaches the slot lookup.
    if (slotIndex >= 0 && slotIndex < GameData::OwnHorseSlotCount && data->IsHorseSlotUsed(slotIndex)) {
        HorseData& horse = data->GetHorseData(slotIndex);
        horse.GetProperties().UpdateHorse(dt, horse);
    }
}

void Horse::FollowRider()
{
    for (Anim::SinewModel* carried : { riderModel, tackModel }) {
        if (carried != nullptr)
            carried->SetTransform(*GetTransform());
    }
}
