/*
 * Rebuilds the camera's view from a position, a direction and an up vector on each update; the
 * time step is ignored, so a change shows in full at once.
 */
#include "Library/Graphics/Cameras/LookDirController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"

void LookDirController::Update(float, Camera& camera)
{
    camera.GetViewMatrix().SetLookDirection(position, direction, up);
}

void LookDirController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("LookDirController", name);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeVector3("Up", up);
    serializer.SerializeVector3("Direction", direction);
    serializer.EndGroup();
}
