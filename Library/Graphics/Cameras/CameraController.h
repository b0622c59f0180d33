// One way of moving a camera: each frame a controller writes the camera's
// view matrix (or, for a projection controller, its projection matrix).
// Controllers are exchangeable at run time and are owned by the code that
// made them, never by the camera.
#pragma once

#include "Library/Core/Base/Object.h"

class Camera;
class Matrix3;
class Matrix4;
class Vector3;

class CameraController : public Object
{
public:
    virtual void Update(float dt, Camera& camera) = 0;

protected:
    // The view of a camera turned by rotation and placed by position, the
    // negated camera position before turning: rotation part rotation,
    // translation position x rotation.
    static Matrix4 MakeView(const Matrix3& rotation, const Vector3& position);
};
