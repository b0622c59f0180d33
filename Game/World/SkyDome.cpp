#include "Game/World/SkyDome.h"

#include "Library/Core/Math/Matrix4.h"

SkyDome::SkyDome(int variant)
    : variant(variant)
{
}

void SkyDome::SetPosition(const Vector3& at)
{
    Matrix4 moved = *GetTransform();
    moved.SetTranslation(at.x, at.y, at.z);
    SetTransform(moved);
}

Vector3 SkyDome::GetPosition() const
{
    return GetTransform()->GetTranslation();
}
