// Horse: one of the player's horses as a game model, built by the model
// manager around a horse model assembled from its record. Today it knows
// its slot, whether it wears the tack, and the box around it in which the
// yard offers the led horse's actions; walking, turning, riding and fading
// come with the horses' own work.
//
// Contract:
// - UpdateCollisionBox only places the box; it moves nothing.
// - GetHorseData answers null while the horse has no slot.
#pragma once

#include "Game/Horses/HorseBase.h"
#include "Library/Core/Math/OrientedBox.h"

class HorseData;

class Horse : public HorseBase
{
public:
    explicit Horse(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "Horse"; }

    // The box turns with the horse: its centre is the horse's position plus
    // the offset turned by the horse's rotation, its half extents as given.
    void UpdateCollisionBox(float dt, const Vector3& offset, const Vector3& halfExtents);
    const OrientedBox& GetCollisionBox() const { return collisionBox; }

    void SetSlotIndex(int slot) { slotIndex = slot; }
    int GetSlotIndex() const { return slotIndex; }
    HorseData* GetHorseData() const;
    bool IsSaddled() const { return saddled; }
    int GetState() const { return state; }

private:
    int state = 0;
    bool saddled = false;
    OrientedBox collisionBox;
    int slotIndex = -1;
};
