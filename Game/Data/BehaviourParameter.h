// BehaviourParameter: the designers' tuning of how animals and horses
// behave: a horse's starting properties, its meals, disobedience and riding,
// the stable's idle animations and dirt, and the animals' meals, idles and
// cage walks. It lives in the cast "global" as "Behaviour Settings" and is
// read from the global settings file; until then it holds the defaults below.
// The game data itself reads the meal times and the stable-dirt figures; the
// rest belongs to the animals, the stable and the horses.
#pragma once

#include "Game/Data/PropertyParameter.h"
#include "Game/Data/RidingPropertyParameter.h"
#include "Library/Core/Base/Singleton.h"

class BehaviourParameter : public Singleton<BehaviourParameter>, public Object
{
public:
    BehaviourParameter() = default;
    const char* GetClassName() const override { return "BehaviourParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    PropertyParameter initialProperties;
    PropertyParameter eating;
    PropertyParameter disobeyThreshold;
    RidingPropertyParameter riding;

    // "General"
    float eatTime = 60.0f;
    float muckOutTime = 0.0f;
    float braidTime = 0.0f;
    int maxStableIdleAnims = 3;

    // "StableDirtiness"
    float sleep = 0.2f;
    float threshold = 0.75f;
    float cleanThreshold = 0.25f;
    float stableDirtinessWeight = 2.0f;
    float muckOutDirtyTimePenalty = 1.3f;

    // "Animals"
    float animalEatingTime = 7.5f;
    float animalDrinkingTime = 7.5f;
    float animalNextIdleTimeMin = 15.0f;
    float animalNextIdleTimeMax = 45.0f;
    float catCageWalkTimeMin = 1.0f;
    float catCageWalkTimeMax = 15.0f;
    float catCageIdleTimeMin = 2.0f;
    float catCageIdleTimeMax = 4.0f;
    float dogCageWalkTimeMin = 1.0f;
    float dogCageWalkTimeMax = 15.0f;
    float dogCageIdleTimeMin = 1.0f;
    float dogCageIdleTimeMax = 2.0f;
    float smallAnimalCageWalkTimeMin = 1.0f;
    float smallAnimalCageWalkTimeMax = 10.0f;
    float smallAnimalCageIdleTimeMin = 1.0f;
    float smallAnimalCageIdleTimeMax = 10.0f;
    float hungerThreshold = 0.5f;
    float healthThreshold = 0.66f;
};
