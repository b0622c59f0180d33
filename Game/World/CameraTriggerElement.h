// CameraTriggerElement: while the avatar stands in its triggers the scene
// camera is handed to another controller (a fixed view of a stable, a
// house), blended over "Interpolation time"; on leaving it blends back to
// the controller it came from.
//
// Contract:
// - The camera and both controllers are looked up by name, in every cast,
//   when the settings are read; a name that finds nothing (or an object of
//   another kind) leaves its pointer empty, and a trigger without a camera
//   or the controller it would blend to does nothing on that edge.
// - A blend always ends by handing the camera to the controller it blended
//   to, "Interpolation time" seconds after it began; the interpolation
//   controller (owned here) drives the camera meanwhile.
// - Enter and Leave are for the world states: they reverse a running blend
//   instead of restarting it. SnapOnNextEnter makes the next enter hand
//   over at once (for a volume the avatar already stands in on arrival).
// - Main thread only.
#pragma once

#include "Game/World/TriggerElement.h"
#include "Library/Graphics/Cameras/InterpolationController.h"

class Camera;
class CameraController;

class CameraTriggerElement : public TriggerElement
{
public:
    enum BlendState
    {
        Idle = 0,
        BlendingIn = 1,
        BlendingBack = 2,
        SwitchOnNextEnter = 3,
    };
    // Which controller has the camera.
    enum Side
    {
        TargetInCharge = 0,
        ReturnInCharge = 1,
        Blending = 2,
    };

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "CameraTriggerElement"; }
    void Update(float dt) override;
    void OnTriggerEnter() override;
    void OnTriggerLeave() override;

    void Enter();
    void Leave();
    bool IsBlendingIn() const { return side == Blending && blendState == BlendingIn; }
    bool IsBlendingOut() const { return side == Blending && blendState == BlendingBack; }
    void SnapOnNextEnter() { blendState = SwitchOnNextEnter; }

    // For levels made in code: what the settings name. The names are
    // looked up when the settings are read.
    void SetBlend(const String& camera, const String& controller, float seconds)
    {
        cameraName = camera;
        controllerName = controller;
        interpolationTime = seconds;
    }
    BlendState GetBlendState() const { return blendState; }
    Side GetSide() const { return side; }
    Camera* GetCamera() const { return camera; }
    CameraController* GetTargetController() const { return targetController; }
    CameraController* GetReturnController() const { return returnController; }

private:
    // Starts the interpolation from the view now on screen towards state's
    // controller.
    void StartBlend(BlendState state);
    // One step of the blend towards controller; hands over at the end.
    void StepBlend(float dt, CameraController* controller, Side end);
    void FindCameraAndControllers();

    BlendState blendState = Idle;
    CameraController* returnController = nullptr;
    CameraController* targetController = nullptr;
    InterpolationController interpolation;
    Camera* camera = nullptr;
    float blendElapsed = 0.0f;
    String cameraName;
    String controllerName;
    String returnControllerName;
    float interpolationTime = 0.0f;
    Side side = ReturnInCharge;
    bool reverse = false;
};
