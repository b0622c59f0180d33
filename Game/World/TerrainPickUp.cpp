/*
 * Ties a pick-up's visibility to the profile: Serialize sets it from the collected bonuses, and
 * both the animation in Update and the test in IsReached stop at a hidden element.
 */
#include "Game/World/TerrainPickUp.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Data/Serializer.h"

#include <cmath>

namespace {

GameElementFactory::Registrar<TerrainPickUp> registerTerrainPickUp("TerrainPickUp");

} // namespace

void TerrainPickUp::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainPickUp", name);
    if (SerializeElementGroup(serializer, name)) {
        serializer.SerializeBool("Is Proxy", isProxy);
        serializer.SerializeInt("Bonus Id", bonusId);
        serializer.SerializeInt("Bonus Value", bonusValue);
    }
    serializer.EndGroup();
    SetVisible(!GameData::Instance()->IsBonusPickedUp(bonusId));
}

void TerrainPickUp::Update(float dt)
{
    TerrainElement::Update(dt);
    if (!IsVisible() || IsFarCulled())
        return;
    // Works on a copy, so that the bob goes into the render matrix alone; with the defaults it
    // swings 0.1 either way about every 1.26 seconds, while a full turn takes 4.
    Matrix4 bobbed = GetWorldMatrix();
    const Vector3 at = bobbed.GetTranslation();
    bobbed.SetTranslation(at.x, at.y + std::sin(bobSpeed * GetTime()) * bobHeight, at.z);
    const Vector3& scale = GetScaling();
    SetRenderMatrix(Matrix4::Scaling(scale.x, scale.y, scale.z) * (Matrix4::RotationY(spinSpeed * GetTime()) * bobbed));
}

bool TerrainPickUp::IsReached(const Vector3& position) const
{
    if (!IsVisible())
        return false;
    if (isProxy)
        return GameData::Instance()->IsBonusPickedUp(bonusId);
    // Compares squares to spare the root: with the radius of 1.5 the squared distance must lie
    // below 2.25.
    return (position - transform.GetTranslation()).LengthSquared() < pickRadius * pickRadius;
}
