/*
 * Serializes the feeding's tuning as one named group and guards the trip count against unusable
 * values.
 */
#include "Game/Activities/FeedingParameter.h"

#include "Library/Core/Data/Serializer.h"

#include <algorithm>

FeedingParameter::FeedingParameter() = default;

FeedingParameter::~FeedingParameter() = default;

int FeedingParameter::GetActionsRequired() const
{
    // A tuned value of 0 or -3 comes back as 1, so a feeding takes at least one trip.
    return std::max(numberOfActionsRequired, 1);
}

void FeedingParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Feeding", name);
    serializer.SerializeInt("Number of actions required", numberOfActionsRequired);
    serializer.SerializeVector2("FoodBag Position", foodBagPosition);
    serializer.SerializeVector2("FoodBowl Position", foodBowlPosition);
    serializer.SerializeInt("Feeding Time (s)", feedingTime);
    serializer.EndGroup();
}
