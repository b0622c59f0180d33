/*
 * Rebuilds the camera's view from a position, a target point and an up vector on each update; the
 * time step is ignored, so there is no smoothing.
 */
#include "Library/Graphics/Cameras/LookAtController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"

void LookAtController::Update(float, Camera& camera)
{
    camera.GetViewMatrix().SetLookAt(position, target, up);
}

void LookAtController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("LookAtController", name);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeVector3("Up", up);
    serializer.SerializeVector3("Target", target);
    serializer.EndGroup();
}
