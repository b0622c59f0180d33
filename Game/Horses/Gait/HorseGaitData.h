// HorseGaitData: the row of one riding animation state in the gait machine:
// which animation slots it plays (straight, leaning left, leaning right),
// where speeding up, slowing down and disobeying lead, whether it plays
// once and moves on by itself, and how fast the horse turns, runs and
// animates in it. Only "Steer Factor" and "Animation Speed" come from the
// settings; the rest is the machine's own table.
#pragma once

#include "Game/Horses/Gait/RidingAnimationState.h"
#include "Library/Core/Base/Object.h"

class HorseGaitData : public Object
{
public:
    HorseGaitData() = default;
    HorseGaitData(const HorseGaitData& other) = default;
    HorseGaitData& operator=(const HorseGaitData& other) = default;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "HorseGaitData"; }

    // Animation slots; 0 is none.
    int mainAnimation = 0;
    int leanLeftAnimation = 0;
    int leanRightAnimation = 0;
    int upState = Gait::NoState;
    int downState = Gait::NoState;
    int disobeyLeftState = Gait::NoState;
    int disobeyRightState = Gait::NoState;
    // 1: plays its animation once, then moves on to upState.
    int oneShot = 0;
    float steerFactor = 0.0f; // radians per second at full steering
    float speed = 0.1f; // units per second forward
    float animationSpeed = 1.0f;
};
