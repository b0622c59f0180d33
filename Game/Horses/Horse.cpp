#include "Game/Horses/Horse.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Matrix4.h"

namespace {

// The model manager builds horses here, above it.
Horse* MakeHorse(Anim::SinewModel* model)
{
    return new Horse(model);
}

const bool registered = (ModelManager::SetHorseMaker(MakeHorse), true);

} // namespace

Horse::Horse(Anim::SinewModel* owned)
    : HorseBase(owned)
    , collisionBox(Matrix4::Identity, Vector3(0.5f, 1.0f, 0.5f))
{
}

void Horse::UpdateCollisionBox(float /*dt*/, const Vector3& offset, const Vector3& halfExtents)
{
    const Matrix4& placed = *GetTransform();
    const Matrix3 rotation = placed.GetRotation();
    Matrix4 box;
    box.SetRotation(rotation);
    const Vector3 centre = placed.GetTranslation() + rotation.Transform(offset);
    box.SetTranslation(centre.x, centre.y, centre.z);
    collisionBox.Set(box, halfExtents);
}

HorseData* Horse::GetHorseData() const
{
    return slotIndex >= 0 ? &GameData::Instance()->GetHorseData(slotIndex) : nullptr;
}
