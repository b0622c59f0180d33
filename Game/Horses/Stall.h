// Stall: one horse box of the practice yard's stable, read from the group
// "Stall" of the yard's stable settings. Today it holds its settings and
// what the stall scripts call of it: the box's door swings open or shut,
// and the trough is filled from the bucket (the food leaves the store and
// the trough starts filling). Its triggers, context actions, dirt, idles
// and meals come with the stable's own work.
//
// Contract:
// - A "Terrain element" that the level's cast "Level" lacks, or one without
//   an animation, leaves the door as it is.
// - A food other than 0 (hay), 1 (oats) or 2 (pellets) fills nothing.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"

class Stall : public Object
{
public:
    // The store's items of hay, oats and pellets, in food order.
    static constexpr int FoodItems[] = { 142, 148, 154 };
    static constexpr int NoFood = -1;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Stall"; }

    // Forwards from its start to open, backwards from its end to close.
    void AnimateDoor(bool open);
    void FillTrough(int food);

    int GetStallId() const { return stallId; }
    bool IsTroughFilling() const { return troughFilling; }
    int GetPendingFoodType() const { return pendingFoodType; }

private:
    Vector3 foodTroughPosition;
    float foodTroughOrientation = 260.0f * Pi / 180.0f; // radians
    Vector3 wayPoints[3]; // inner, at the door, outside
    float horseOrientation = 90.0f; // degrees
    String doorTrigger;
    String horseTrigger;
    String terrainElement;
    String terrainElementEmpty;
    int stallId = 0;

    bool troughFilling = false;
    float fillTimer = 0.0f; // seconds, up to 1
    int pendingFoodType = NoFood;
};
