/*
 * Runs one controller, or two while blending, and writes a mixed view to the camera. ChangeTo
 * starts a blend, and Update ends it once its time has passed.
 */
#include "Library/Graphics/Cameras/ChangeableController.h"

#include "Library/Core/Math/Quaternion.h"
#include "Library/Graphics/Cameras/Camera.h"

namespace {

void ReadView(const Matrix4& view, Quaternion& rotation, Vector3& translation)
{
    rotation.FromMatrix3(view.GetRotation());
    translation = view.GetTranslation();
}

} // namespace

ChangeableController::ChangeableController(CameraController* first)
    : current(first)
{
}

void ChangeableController::ChangeTo(CameraController* controller, float newBlendTime)
{
    if (newBlendTime > 0.0f) {
        // A change during a blend drops the older controller: the new blend starts from the view
        // of the one that was current.
        previous = current;
        blendTime = newBlendTime;
    } else {
        previous = nullptr;
        blendTime = 0.0f;
    }
    elapsed = 0.0f;
    current = controller;
}

void ChangeableController::Reset()
{
    previous = nullptr;
    elapsed = 0.0f;
}

void ChangeableController::Update(float dt, Camera& camera)
{
    elapsed += dt;
    // With a blend time of 2 and 0.5 elapsed, t is 0.25. A blend time of 0 gives 1 without
    // dividing.
    float t = blendTime > 0.0f ? elapsed / blendTime : 1.0f;
    if (t > 1.0f) {
        previous = nullptr;
        t = 1.0f;
    }
    if (previous == nullptr) {
        if (current != nullptr)
            current->Update(dt, camera);
        return;
    }
    Quaternion from;
    Vector3 a;
    // Both controllers write to the same camera, so each view is read out before the next one
    // overwrites it. With no current controller both readings are the same and the view holds
    // still.
    previous->Update(dt, camera);
    ReadView(camera.GetViewMatrix(), from, a);
    Quaternion to;
    Vector3 b;
    if (current != nullptr)
        current->Update(dt, camera);
    ReadView(camera.GetViewMatrix(), to, b);

    Matrix3 rotation;
    from.Slerp(to, t).ToMatrix3(rotation);
    Matrix4 view;
    view.SetRotation(rotation);
    // At t = 0.25 this takes a quarter of the current translation and three quarters of the
    // previous one.
    const Vector3 translation = b * t + a * (1.0f - t);
    view.SetTranslation(translation.x, translation.y, translation.z);
    camera.SetViewMatrix(view);
}
