/*
 * Turns a target point, two angles and a zoom factor into a camera view. GetEye finds the focus
 * point and steps back from it along GetViewDirection by the distance, so the focus stays on the
 * line of sight. Each result is worked out afresh from the fields, so they need only be set before
 * Update.
 */
#include "Game/Horses/AvatarController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"

#include <cmath>

void AvatarController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AvatarController", name);
    serializer.SerializeVector3("Target Position", targetPosition);
    serializer.SerializeVector3("Target Up", targetUp);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Theta", theta);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Phi0", phi0);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Phi1", phi1);
    serializer.SerializeFloat("Zoom Factor", zoomFactor);
    serializer.SerializeFloat("Minimum Distance", minimumDistance);
    serializer.SerializeFloat("Maximum Distance", maximumDistance);
    serializer.SerializeVector3("Offset", offset);
    serializer.SerializeVector3("Target Position Multiplier", targetPositionMultiplier);
    serializer.SerializeVector3("Zoom Target Position Multiplier", zoomTargetPositionMultiplier);
    serializer.EndGroup();
}

float AvatarController::Distance() const
{
    // The zoom is not clamped here: distances 2 and 20 at zoom 0.5 give 11, but a zoom above 1
    // goes past the maximum.
    return minimumDistance + (maximumDistance - minimumDistance) * zoomFactor;
}

// The result has unit length, which GetEye needs to scale it by the distance. A negative phi looks
// down: theta 0 with phi -Pi / 4 gives about (-0.71, -0.71, 0).
Vector3 AvatarController::GetViewDirection() const
{
    const float phi = phi0 + (phi1 - phi0) * zoomFactor;
    return Vector3(-std::cos(theta) * std::cos(phi), std::sin(phi), std::sin(theta) * std::cos(phi));
}

// Each axis weighs the target and a shift that grows with the distance,
// both about the offset.
Vector3 AvatarController::Focus(float distance) const
{
    return targetPositionMultiplier * targetPosition
        + zoomTargetPositionMultiplier * (targetPosition - offset) * distance + offset;
}

Vector3 AvatarController::GetEye() const
{
    const float distance = Distance();
    return Focus(distance) - GetViewDirection() * distance;
}

void AvatarController::Update(float, Camera& camera)
{
    camera.GetViewMatrix().SetLookDirection(GetEye(), GetViewDirection(), targetUp);
}
