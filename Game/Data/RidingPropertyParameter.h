// RidingPropertyParameter: how riding changes a horse's energy, stamina,
// strength and skill by gait, how often it may jump and pant, and when it
// disobeys. Riding reads the values; the game data only carries them inside
// the behaviour tuning. "Disobey Angle" is kept in radians.
#pragma once

#include "Library/Core/Base/Object.h"

class RidingPropertyParameter : public Object
{
public:
    RidingPropertyParameter() = default;
    const char* GetClassName() const override { return "RidingPropertyParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    float energyChangeStopped = 0.0f;
    float energyChangeWalk = 0.0f;
    float energyChangeTrot = -0.01f;
    float energyChangeCanter = -0.02f;
    float energyChangeGallop = -0.04f;
    float staminaGainStopped = 0.1f;
    float staminaGainWalk = 0.1f;
    float staminaGainTrot = 0.05f;
    float staminaGainCanter = 0.025f;
    float staminaDrainGallop = 0.1f;
    float minStaminaChange = 0.01f;
    float strengthGainMin = 0.0007f;
    float strengthGainMax = 0.0007f;
    float skillGain = 0.01f;
    int maxJumps = 3;
    float spurPause = 1.0f;
    float hygieneDegrade = 0.2f;
    float disobeyAngle = 3.14159265f * 45.0f / 180.0f;
    float minPantInterval = 1.0f;
    float pantInterval = 10.0f;
};
