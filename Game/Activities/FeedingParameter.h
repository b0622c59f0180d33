// The tuning of feeding an animal, read from the yard's "Feeding" cast: how
// many trips from the bag to the bowl a feeding takes, where the bag and
// the bowl stand on the screen, and the game time a feeding costs.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector2.h"

class FeedingParameter : public Object
{
public:
    FeedingParameter();
    ~FeedingParameter() override;

    const char* GetClassName() const override { return "FeedingParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // At least 1: each trip fills its share of the bowl.
    int GetActionsRequired() const;

    int numberOfActionsRequired = 2; // bag-to-bowl trips
    Vector2 foodBagPosition { 0.0f, 0.0f }; // centre, virtual screen
    Vector2 foodBowlPosition { 0.0f, 0.0f };
    int feedingTime = 300; // game seconds
};
