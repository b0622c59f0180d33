/*
 * Turns two angles and a zoom factor into a view matrix that looks at a target from around it. The
 * angles give the direction, the direction and distance give the eye, and Update hands the
 * resulting view to the camera.
 */
#include "Game/Characters/Population/AnimalController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"

#include <cmath>

void AnimalController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AnimalController", name);
    serializer.SerializeVector3("Target Position", targetPosition);
    serializer.SerializeVector3("Target Up", targetUp);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Theta", theta);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Phi", phi);
    serializer.SerializeFloat("Zoom Factor", zoomFactor);
    serializer.SerializeFloat("Minimum Distance", minimumDistance);
    serializer.SerializeFloat("Maximum Distance", maximumDistance);
    serializer.SerializeVector3("Offset", offset);
    serializer.EndGroup();
    if (serializer.IsReading())
        ComputeView();
}

Vector3 AnimalController::GetDirection() const
{
    // Unit length for any angles, so GetEye can scale it by the distance; theta 0 and phi -Pi/4
    // give about (-0.71, -0.71, 0).
    return { -std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta) };
}

Vector3 AnimalController::GetEye() const
{
    // The defaults give 2 + 18 * 0.5 = 11 units.
    const float distance = minimumDistance + (maximumDistance - minimumDistance) * zoomFactor;
    return targetPosition + offset - GetDirection() * distance;
}

void AnimalController::ComputeView()
{
    view.SetLookDirection(GetEye(), GetDirection(), targetUp);
}

void AnimalController::Update(float, Camera& camera)
{
    // Recomputed on each call because users change the public fields without notice.
    ComputeView();
    camera.SetViewMatrix(view);
}
