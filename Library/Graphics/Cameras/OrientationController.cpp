/*
 * Gives the camera a stored view matrix unchanged on each update. Setting Euler angles replaces
 * the matrix's rotation, and the vector form passes its parts to the three-float form.
 */
#include "Library/Graphics/Cameras/OrientationController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Cameras/Camera.h"

void OrientationController::Update(float, Camera& camera)
{
    camera.SetViewMatrix(matrix);
}

void OrientationController::Serialize(Serializer& serializer, const char*)
{
    serializer.SerializeMatrix4("Matrix", matrix);
}

void OrientationController::SetEuler(float x, float y, float z)
{
    matrix.SetRotation(Matrix3::Euler(x, y, z));
}

void OrientationController::SetEuler(const Vector3& angles)
{
    SetEuler(angles.x, angles.y, angles.z);
}
