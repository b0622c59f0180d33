// A camera moved by two exchangeable controllers: a view controller (follow,
// path, interpolation, blend, free flight) and a projection controller. The
// camera does not own them; a controller that is not set is skipped.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Graphics/Cameras/BaseCamera.h"

class CameraController;

class Camera : public BaseCamera, public Object
{
public:
    Camera() = default;

    // The view controller, then the projection controller.
    void Update(float dt) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Camera"; }

    void SetController(CameraController* controller) { viewController = controller; }
    CameraController* GetController() const { return viewController; }
    void SetProjectionController(CameraController* controller) { projectionController = controller; }
    CameraController* GetProjectionController() const { return projectionController; }

private:
    CameraController* viewController = nullptr;
    CameraController* projectionController = nullptr;
};
