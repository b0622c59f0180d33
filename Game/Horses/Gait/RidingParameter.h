// RidingParameter: the riding state's music and camera settings. The race
// music is read but never played; rides play the practice music.
// Rotation speeds are kept in radians per second.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <numbers>

class RidingParameter : public Object
{
public:
    RidingParameter() = default;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "RidingParameter"; }

    // Played looping at the start of every ride when not empty.
    String racePracticeMusic;
    String raceMusic;
    float cameraChangeTime = 1.0f; // seconds between two gait cameras
    float cameraRotationSpeed = std::numbers::pi_v<float> / 2.0f; // while a camera key is held
    float cameraReturnSpeed = std::numbers::pi_v<float> * 2.0f / 3.0f; // back to no yaw
};
