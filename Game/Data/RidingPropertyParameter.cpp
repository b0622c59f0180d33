/*
 * Passes the riding values one by one through a Serializer, each under its own label, within one
 * named group. The values are public fields with defaults in the class, and nothing here checks or
 * limits them.
 */
#include "Game/Data/RidingPropertyParameter.h"

#include "Library/Core/Data/Serializer.h"

void RidingPropertyParameter::Serialize(Serializer& serializer, const char* name)
{
    // Paired with EndGroup at the end; a new value has to go between the two.
    serializer.BeginGroup("RidingPropertyParameter", name);
    serializer.SerializeFloat("Energy Change Stopped", energyChangeStopped);
    serializer.SerializeFloat("Energy Change Walk", energyChangeWalk);
    serializer.SerializeFloat("Energy Change Trot", energyChangeTrot);
    serializer.SerializeFloat("Energy Change Canter", energyChangeCanter);
    serializer.SerializeFloat("Energy Change Gallop", energyChangeGallop);
    serializer.SerializeFloat("Stamina Gain Stopped", staminaGainStopped);
    serializer.SerializeFloat("Stamina Gain Walk", staminaGainWalk);
    serializer.SerializeFloat("Stamina Gain Trot", staminaGainTrot);
    serializer.SerializeFloat("Stamina Gain Canter", staminaGainCanter);
    serializer.SerializeFloat("Stamina Drain Gallop", staminaDrainGallop);
    serializer.SerializeFloat("Min Stamina Change", minStaminaChange);
    serializer.SerializeFloat("Strength Gain Min", strengthGainMin);
    serializer.SerializeFloat("Strength Gain Max", strengthGainMax);
    serializer.SerializeFloat("Skill Gain", skillGain);
    serializer.SerializeInt("Max Jumps", maxJumps);
    serializer.SerializeFloat("Spur Pause", spurPause);
    serializer.SerializeFloat("Hygiene Degrade", hygieneDegrade);
    // Stands directly before "Disobey Angle" and has to stay there. That field is in radians: its
    // default of 45 degrees is held as about 0.785.
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Disobey Angle", disobeyAngle);
    serializer.SerializeFloat("Min Pant Interval", minPantInterval);
    serializer.SerializeFloat("Pant Interval", pantInterval);
    serializer.EndGroup();
}
