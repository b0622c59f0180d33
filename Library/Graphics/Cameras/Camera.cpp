/*
 * Runs and serializes a camera through its two optional controllers; on update each receives the
 * camera itself and writes its result there.
 */
#include "Library/Graphics/Cameras/Camera.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/CameraController.h"

void Camera::Update(float dt)
{
    BaseCamera::Update(dt);
    if (viewController != nullptr)
        viewController->Update(dt, *this);
    // Runs second, so it already sees this frame's view matrix.
    if (projectionController != nullptr)
        projectionController->Update(dt, *this);
}

void Camera::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Camera", name);
    if (viewController != nullptr)
        viewController->Serialize(serializer, "Camera Controller");
    if (projectionController != nullptr)
        projectionController->Serialize(serializer, "Camera Controller");
    serializer.EndGroup();
}
