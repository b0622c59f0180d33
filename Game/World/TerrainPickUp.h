// TerrainPickUp: a bonus lying in the terrain, spinning and bobbing, that
// the avatar collects by coming near. Each pick-up names its bonus in the
// profile, which remembers what was collected.
//
// Contract:
// - Reading or writing its settings shows it exactly when its bonus was not
//   collected yet; a collected one stays hidden for the whole level.
// - A proxy pick-up is never reached by distance: it counts as reached
//   once its bonus is collected by other means.
// - The spin and bob change only how it is drawn; its bounds stay where the
//   element stands.
// - "Bonus Value" is kept with the settings; nothing reads it.
// - Main thread only.
#pragma once

#include "Library/World/TerrainElement.h"

class TerrainPickUp : public TerrainElement
{
public:
    TerrainPickUp() = default;

    const char* GetClassName() const override { return "TerrainPickUp"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;

    bool IsReached(const Vector3& position) const;
    int GetBonusId() const { return bonusId; }
    bool IsProxy() const { return isProxy; }
    int GetBonusValue() const { return bonusValue; }

private:
    float spinSpeed = 1.57079633f; // radians per second
    int bonusId = 0;
    int bonusValue = 0; // bonus points it adds when collected
    float pickRadius = 1.5f;
    float bobHeight = 0.1f;
    float bobSpeed = 5.0f; // radians of the bob's wave per second
    bool isProxy = false;
};
