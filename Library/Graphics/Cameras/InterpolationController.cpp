/*
 * Plays a timed blend between two stored views. SetFrom and SetTo split each view into a
 * quaternion and a translation; Update adds the step to the elapsed time, blends both parts by the
 * same fraction and joins them into the camera's view matrix. The fraction stops at 1, so later
 * updates keep giving the end view.
 */
#include "Library/Graphics/Cameras/InterpolationController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"

#include <algorithm>

void InterpolationController::Update(float dt, Camera& camera)
{
    elapsed += dt;
    // No time at all (a zero duration, even at a zero step) means the end
    // view at once, never 0 / 0.
    const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    Matrix3 rotation;
    rotationFrom.Slerp(rotationTo, t).ToMatrix3(rotation);
    // With a duration of 2 and 0.5 elapsed, t is 0.25: a quarter of the end plus three quarters of
    // the start.
    const Vector3 position = translationTo * t + translationFrom * (1.0f - t);
    camera.SetViewMatrix(MakeView(rotation, position));
}

void InterpolationController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InterpolationController", name);
    serializer.SerializeQuaternion("Quaternion from", rotationFrom);
    serializer.SerializeVector3("Translation from", translationFrom);
    serializer.SerializeQuaternion("Quaternion to", rotationTo);
    serializer.SerializeVector3("Translation to", translationTo);
    serializer.SerializeFloat("Interpolation time", duration);
    serializer.EndGroup();
}

void InterpolationController::SetFrom(const Matrix4& view)
{
    Decompose(view, rotationFrom, translationFrom);
}

void InterpolationController::SetTo(const Matrix4& view)
{
    Decompose(view, rotationTo, translationTo);
}

void InterpolationController::Decompose(const Matrix4& view, Quaternion& rotation, Vector3& translation)
{
    const Matrix3 turn = view.GetRotation();
    rotation.FromMatrix3(turn);
    // Multiplying by the transposed rotation undoes the turn in the view's translation, so Update
    // can blend positions apart from the rotation.
    translation = turn.Transpose().Transform(view.GetTranslation());
}
