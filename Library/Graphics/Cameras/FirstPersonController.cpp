/*
 * Turns input into a free-flying view. While control is enabled and the steer action is active,
 * Steer changes the stored rotation and position; Update then writes the view from them, steered
 * or not. The position is held negated, as MakeView expects it.
 */
#include "Library/Graphics/Cameras/FirstPersonController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Input/EngineActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/MouseInput.h"

void FirstPersonController::Update(float, Camera& camera)
{
    if (enableControl && InputController::Instance()->GetValue(EngineAction::FlySteer, 0) != 0.0f)
        Steer();
    camera.SetViewMatrix(MakeView(rotation, position));
}

void FirstPersonController::Steer()
{
    InputController* input = InputController::Instance();
    GraphicsManager* graphics = GraphicsManager::Instance();
    // The time step plays no part: opposite actions cancel out, and the rest is scaled by the
    // speed per frame.
    const Vector3 move(
        (input->GetValue(EngineAction::FlyRight, 0) - input->GetValue(EngineAction::FlyLeft, 0)) * speed.x, 0.0f,
        (input->GetValue(EngineAction::FlyForward, 0) - input->GetValue(EngineAction::FlyBack, 0)) * speed.z);
    // Dividing by the screen size makes the turn depend on the share of the screen crossed: a
    // value of 192 on a width of 1920 with mouseSpeed 1 gives 0.1.
    const float yaw = input->GetValue(EngineAction::FlyTurnX, -1) * mouseSpeed / float(graphics->GetScreenWidth());
    const float pitch = input->GetValue(EngineAction::FlyTurnY, -1) * mouseSpeed / float(graphics->GetScreenHeight());
    // Yaw turns about the world's vertical axis, pitch about the camera's own sideways axis, which
    // is column 0 of the view rotation. Pitching therefore follows the direction the camera faces.
    if (yaw != 0.0f || pitch != 0.0f)
        rotation = Matrix3::RotationAxis(Vector3(0.0f, 1.0f, 0.0f), yaw)
            * Matrix3::RotationAxis(rotation.GetColumn0(), pitch) * rotation;
    // Uses the rotation just updated. The position is negated, so moving forward subtracts: with
    // the identity rotation and move.z at 0.25, position.z falls by 0.25 and the camera's z rises
    // by as much.
    if (move.x != 0.0f || move.y != 0.0f || move.z != 0.0f)
        position -= rotation.GetColumn0() * move.x + rotation.GetColumn1() * move.y + rotation.GetColumn2() * move.z;
    // The back buffer has the window's client size: its centre is the
    // window's, and the next movement is measured from there.
    MouseInput::Instance()->SetPosition(graphics->GetScreenWidth() / 2, graphics->GetScreenHeight() / 2);
}

void FirstPersonController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("FirstPersonController", name);
    serializer.SerializeVector3("Speed", speed);
    serializer.SerializeFloat("MouseSpeed", mouseSpeed);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeMatrix3("Rotation", rotation);
    serializer.SerializeBool("EnableControl", enableControl);
    serializer.EndGroup();
}
