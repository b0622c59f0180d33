/*
 * Turns the tuning values into the throw strength and the camera's field of view, both by clamped
 * linear interpolation, and passes every setting through a serializer in one named group.
 */
#include "Game/Activities/PlayBallParameter.h"

#include "Library/Core/Data/Serializer.h"

#include <algorithm>

PlayBallParameter::PlayBallParameter() = default;

PlayBallParameter::~PlayBallParameter() = default;

float PlayBallParameter::GetStrength(float peakSpeed) const
{
    const float range = maximumCursorSpeed - requiredCursorSpeed;
    // Guards the division below when the two speeds are equal or swapped.
    if (range <= 0.0f)
        return 1.0f;
    // With the defaults a peak of 12000 gives 4500 / 12500 = 0.36; 7500 or less gives 0, and 20000
    // or more gives 1.
    return std::clamp((peakSpeed - requiredCursorSpeed) / range, 0.0f, 1.0f);
}

float PlayBallParameter::GetFieldOfView(float relativeHeight) const
{
    const float range = relativeHeightHighFov - relativeHeightLowFov;
    const float above = relativeHeight - relativeHeightLowFov;
    // With the defaults the range is 7 - 1.65 = 5.35, so a ball 4.325 up gives t = 2.675 / 5.35 =
    // 0.5 and a view of 56.25 degrees, halfway between 45 and 67.5. Without a positive range there
    // is nothing to divide by, and the view jumps to the high value as soon as the ball reaches
    // the low height.
    const float t = range > 0.0f ? std::clamp(above / range, 0.0f, 1.0f) : (above >= 0.0f ? 1.0f : 0.0f);
    return lowFov + t * (highFov - lowFov);
}

void PlayBallParameter::Serialize(Serializer& serializer, const char* name)
{
    // The group opened here has to be closed by EndGroup after the last setting. The labels are
    // kept as they stand even where they differ from the field: "Ball" carries ballRadius.
    serializer.BeginGroup("PlayBall", name);
    serializer.SerializeFloat("Required Cursor Speed", requiredCursorSpeed);
    serializer.SerializeFloat("Maximum Cursor Speed", maximumCursorSpeed);
    serializer.SerializeFloat("Ball", ballRadius);
    serializer.SerializeString("Avatar Position Element Name", avatarPositionElementName);
    serializer.SerializeFloat("Animal Start Distance", animalStartDistance);
    serializer.SerializeFloat("Avatar Animation Release Ball Time", avatarAnimationReleaseBallTime);
    serializer.SerializeVector3("Avatar Hand Ball Translation", avatarHandBallTranslation);
    serializer.SerializeFloat("Ball Launch Time Out", ballLaunchTimeOut);
    serializer.SerializeVector3("Ball Launch Minimum Velocity", ballLaunchMinimumVelocity);
    serializer.SerializeVector3("Ball Launch Maximum Velocity", ballLaunchMaximumVelocity);
    serializer.SerializeFloat("Gravity", gravity);
    serializer.SerializeFloat("Air Drag", airDrag);
    serializer.SerializeFloat("iGroundCoefficientOfRestitution", groundCoefficientOfRestitution);
    serializer.SerializeFloat("Animal Animation TakeBall Time", animalAnimationTakeBallTime);
    serializer.SerializeFloat("Wait SitDown Time Out", waitSitDownTimeOut);
    serializer.SerializeFloat("Animal Fetch Rot Angle Vel", animalFetchRotAngleVel);
    serializer.SerializeFloat("Animal Return Rot Angle Vel", animalReturnRotAngleVel);
    serializer.SerializeString("DogBig Mouth Bone Name", dogBigMouthBoneName);
    serializer.SerializeVector3("DogBig Mouth Ball Translation", dogBigMouthBallTranslation);
    serializer.SerializeString("DogSmall Mouth Bone Name", dogSmallMouthBoneName);
    serializer.SerializeVector3("DogSmall Mouth Ball Translation", dogSmallMouthBallTranslation);
    serializer.SerializeFloat("Relative height low fov", relativeHeightLowFov);
    serializer.SerializeFloat("Low fov", lowFov);
    serializer.SerializeFloat("Relative height high fov", relativeHeightHighFov);
    serializer.SerializeFloat("High fov", highFov);
    serializer.EndGroup();
}
