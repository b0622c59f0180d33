/*
 * Builds a view matrix from a rotation and a camera position that the caller has already negated.
 */
#include "Library/Graphics/Cameras/CameraController.h"

#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Matrix4.h"

Matrix4 CameraController::MakeView(const Matrix3& rotation, const Vector3& position)
{
    Matrix4 view;
    view.SetRotation(rotation);
    // Under the identity rotation, a camera at (0, 2, 5) is passed as (0, -2, -5), which becomes
    // the translation unchanged.
    const Vector3 translation = rotation.Transform(position);
    view.SetTranslation(translation.x, translation.y, translation.z);
    return view;
}
