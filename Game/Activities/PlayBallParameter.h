// The tuning of the ball game with a dog, read from the yard's "PlayBall"
// cast: how fast the throw stroke must be, how the ball flies and bounces,
// the dog's animation times and turn speeds, the bones that carry the ball
// in the dogs' mouths and how the camera widens as the ball climbs.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"

class PlayBallParameter : public Object
{
public:
    PlayBallParameter();
    ~PlayBallParameter() override;

    const char* GetClassName() const override { return "PlayBallParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // Strength 0..1 of a stroke with that peak speed; a maximum at or below
    // the required speed makes any completed stroke a full throw.
    float GetStrength(float peakSpeed) const;
    // Widens from the low to the high field of view as the ball climbs above
    // the play position; equal heights switch at once.
    float GetFieldOfView(float relativeHeight) const;

    float requiredCursorSpeed = 7500.0f;
    float maximumCursorSpeed = 20000.0f;
    float ballRadius = 0.06f;
    String avatarPositionElementName;
    float animalStartDistance = 1.2f;
    float avatarAnimationReleaseBallTime = 1.08f;
    Vector3 avatarHandBallTranslation { 0.018f, -0.01f, 0.025f };
    float ballLaunchTimeOut = 10.0f; // kept with the settings, unused
    Vector3 ballLaunchMinimumVelocity { 0.0f, 2.0f, 4.0f };
    Vector3 ballLaunchMaximumVelocity { 0.0f, 2.0f, 4.0f };
    float gravity = 9.81f;
    float airDrag = 0.8f;
    float groundCoefficientOfRestitution = 0.85f;
    float animalAnimationTakeBallTime = 0.39f;
    float waitSitDownTimeOut = 3.0f;
    float animalFetchRotAngleVel = 0.25f;
    float animalReturnRotAngleVel = 4.0f;
    String dogBigMouthBoneName { "bjTongue1" };
    Vector3 dogBigMouthBallTranslation;
    String dogSmallMouthBoneName { "bjTongue" };
    Vector3 dogSmallMouthBallTranslation;
    float relativeHeightLowFov = 1.65f;
    float lowFov = Pi / 4.0f;
    float relativeHeightHighFov = 7.0f;
    float highFov = 0.375f * Pi;
};
