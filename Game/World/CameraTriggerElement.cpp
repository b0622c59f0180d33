/*
 * Moves a scene camera from one controller to another over time and back again, driven by enter
 * and leave edges. An edge starts the owned interpolation from the view on screen; Update then
 * steps the blend until its time is up and the goal controller takes the camera. Both directions
 * share the same blend fields, so a new edge takes over a running blend.
 */
#include "Game/World/CameraTriggerElement.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"

static GameElementFactory::Registrar<CameraTriggerElement> registerCameraTriggerElement("CameraTriggerElement");

void CameraTriggerElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CameraTriggerElement", name);
    TriggerElement::Serialize(serializer, name);
    serializer.SerializeString("Camera name", cameraName);
    serializer.SerializeString("Controller name", controllerName);
    serializer.SerializeFloat("Interpolation time", interpolationTime);
    serializer.SerializeString("Controller to return to", returnControllerName);
    serializer.EndGroup();
    if (serializer.IsReading())
        FindCameraAndControllers();
}

void CameraTriggerElement::FindCameraAndControllers()
{
    camera = FindCastObject<Camera>(cameraName.CStr());
    targetController = FindCastObject<CameraController>(controllerName.CStr());
    // Without a name, the way back leads to the controller the camera has at this moment, not the
    // one it has on entering.
    if (returnControllerName.Length() > 0)
        returnController = FindCastObject<CameraController>(returnControllerName.CStr());
    else
        returnController = camera != nullptr ? camera->GetController() : nullptr;
}

void CameraTriggerElement::Enter()
{
    if (blendState == BlendingIn)
        return;
    reverse = blendState != Idle;
    OnTriggerEnter();
    // Cleared so that an edge coming straight to OnTriggerEnter gets the full blend time.
    reverse = false;
}

void CameraTriggerElement::Leave()
{
    if (blendState == BlendingBack)
        return;
    reverse = blendState != Idle;
    OnTriggerLeave();
    reverse = false;
}

void CameraTriggerElement::OnTriggerEnter()
{
    if (camera == nullptr || targetController == nullptr)
        return;
    if (blendState == SwitchOnNextEnter) {
        camera->SetController(targetController);
        blendState = Idle;
        return;
    }
    StartBlend(BlendingIn);
}

void CameraTriggerElement::OnTriggerLeave()
{
    if (camera == nullptr || returnController == nullptr)
        return;
    StartBlend(BlendingBack);
}

void CameraTriggerElement::StartBlend(BlendState state)
{
    interpolation.Restart();
    interpolation.SetFrom(GraphicsManager::Instance()->GetMatrix(MatrixStack::View));
    // Must come before blendElapsed is zeroed below, since a reversed blend takes off the time the
    // old one had run.
    interpolation.SetDuration(reverse ? interpolationTime - blendElapsed : interpolationTime);
    blendState = state;
    side = Blending;
    blendElapsed = 0.0f;
    camera->SetController(&interpolation);
}

void CameraTriggerElement::Update(float dt)
{
    TriggerElement::Update(dt);
    if (blendState == BlendingIn)
        StepBlend(dt, targetController, TargetInCharge);
    else if (blendState == BlendingBack)
        StepBlend(dt, returnController, ReturnInCharge);
}

void CameraTriggerElement::StepBlend(float dt, CameraController* controller, Side end)
{
    // The goal controller moves the camera first and the resulting view becomes the blend's end,
    // so the blend follows a goal that itself moves. Camera and controller must not be null here;
    // the edges check them before starting a blend.
    controller->Update(dt, *camera);
    interpolation.SetTo(camera->GetViewMatrix());
    blendElapsed += dt;
    // An interpolation time of 0 fails this test on the first step, which then hands over.
    if (blendElapsed < interpolationTime)
        return;
    side = end;
    camera->SetController(controller);
    blendElapsed = 0.0f;
    blendState = Idle;
}
