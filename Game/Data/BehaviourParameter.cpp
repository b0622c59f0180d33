/*
 * Maps each behaviour setting to a named entry in nested serializer groups. The same sequence
 * serves reading and writing, and values pass through without any range check, so readers of the
 * fields get exactly what the settings hold.
 */
#include "Game/Data/BehaviourParameter.h"

#include "Library/Core/Data/Serializer.h"

void BehaviourParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("BehaviourParameter", name);
    // Set again directly before each of the four property objects; keep each pair together when
    // moving entries.
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("initialProperties", initialProperties);

    // The starting properties stay outside this group, directly under "BehaviourParameter". Moving
    // an object across the boundary changes the path it is stored under.
    serializer.BeginGroup("misc", "Unknown");
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("Eating", eating);
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("DisobeyThreshold", disobeyThreshold);
    serializer.SetOptions("popup", "");
    serializer.SerializeObject("Riding", riding);
    serializer.EndGroup();

    serializer.BeginGroup("General", "Unknown");
    serializer.SerializeFloat("EatTime", eatTime);
    serializer.SerializeFloat("MuckOutTime", muckOutTime);
    serializer.SerializeFloat("BraidTime", braidTime);
    // The tooltip's whole text is part of the first argument; the second stays empty as with
    // "popup".
    serializer.SetOptions("tooltip Indicates how many idle animations are played in the stable at the same time!", "");
    serializer.SerializeInt("Max. stable idle anims", maxStableIdleAnims);
    serializer.EndGroup();

    // CourtyardData weighs stalls with "Threshold" and "StableDirtinessWeight": at the defaults a
    // stall at 0.8 is above 0.75 and counts twice. An average above the same threshold multiplies
    // the mucking-out time by "MuckOutDirtyTimePenalty".
    serializer.BeginGroup("StableDirtiness", "Unknown");
    serializer.SerializeFloat("Sleep", sleep);
    serializer.SerializeFloat("Threshold", threshold);
    serializer.SerializeFloat("Clean threshold", cleanThreshold);
    serializer.SerializeFloat("StableDirtinessWeight", stableDirtinessWeight);
    serializer.SerializeFloat("MuckOutDirtyTimePenalty", muckOutDirtyTimePenalty);
    serializer.EndGroup();

    // Each Min and Max is an entry of its own, and nothing here keeps a minimum below its maximum;
    // whoever edits the settings must do so.
    serializer.BeginGroup("Animals", "Unknown");
    serializer.SerializeFloat("Animal Eating Time", animalEatingTime);
    serializer.SerializeFloat("Animal Drinking Time", animalDrinkingTime);
    serializer.SerializeFloat("Animal Next Idle Time Min", animalNextIdleTimeMin);
    serializer.SerializeFloat("Animal Next Idle Time Max", animalNextIdleTimeMax);
    serializer.SerializeFloat("Cat Cage Walk Time Min", catCageWalkTimeMin);
    serializer.SerializeFloat("Cat Cage Walk Time Max", catCageWalkTimeMax);
    serializer.SerializeFloat("Cat Cage Idle Time Min", catCageIdleTimeMin);
    serializer.SerializeFloat("Cat Cage Idle Time Max", catCageIdleTimeMax);
    serializer.SerializeFloat("Dog Cage Walk Time Min", dogCageWalkTimeMin);
    serializer.SerializeFloat("Dog Cage Walk Time Max", dogCageWalkTimeMax);
    serializer.SerializeFloat("Dog Cage Idle Time Min", dogCageIdleTimeMin);
    serializer.SerializeFloat("Dog Cage Idle Time Max", dogCageIdleTimeMax);
    serializer.SerializeFloat("SmallAnimal Cage Walk Time Min", smallAnimalCageWalkTimeMin);
    serializer.SerializeFloat("SmallAnimal Cage Walk Time Max", smallAnimalCageWalkTimeMax);
    serializer.SerializeFloat("SmallAnimal Cage Idle Time Min", smallAnimalCageIdleTimeMin);
    serializer.SerializeFloat("SmallAnimal Cage Idle Time Max", smallAnimalCageIdleTimeMax);
    // The settings files have always spelled these two so.
    serializer.SerializeFloat("Hunger Treshold", hungerThreshold);
    serializer.SerializeFloat("Health Treshold", healthThreshold);
    serializer.EndGroup();

    serializer.EndGroup();
}
