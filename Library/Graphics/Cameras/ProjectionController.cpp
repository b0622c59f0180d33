/*
 * Writes a perspective projection into the camera on each update, from values that the setters may
 * change in between. Create derives the aspect from the viewport as it is at that moment and does
 * not follow later changes.
 */
#include "Library/Graphics/Cameras/ProjectionController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"

#include <algorithm>

PerspectiveController::PerspectiveController(float fov, float aspect, float nearClip, float farClip)
    : fov(fov)
    , aspect(aspect)
    , nearClip(nearClip)
    , farClip(farClip)
{
}

PerspectiveController* PerspectiveController::Create()
{
    auto* controller = new PerspectiveController(Pi * 0.25f, 1.333f, 2.0f, 2000.0f);
    const IntRect& viewport = GraphicsManager::Instance()->GetViewport();
    // A viewport of 2560 x 1080 gives 2.37, clamped to 1.7777778; one without height keeps 1.333
    // and avoids the division by zero.
    if (viewport.height > 0)
        controller->aspect = std::clamp(float(viewport.width) / float(viewport.height), 1.0f, 1.7777778f);
    controller->fixedAspect = false;
    return controller;
}

void PerspectiveController::Update(float, Camera& camera)
{
    camera.GetProjectionMatrix().SetPerspectiveFov(fov, aspect, nearClip, farClip, true);
}

void PerspectiveController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("PerspectiveController", name);
    serializer.SerializeFloat("FOV", fov);
    // An aspect taken from the viewport stays out of the serialized data.
    if (fixedAspect)
        serializer.SerializeFloat("Aspect", aspect);
    serializer.SerializeFloat("Near Clip", nearClip);
    serializer.SerializeFloat("Far Clip", farClip);
    serializer.EndGroup();
}
