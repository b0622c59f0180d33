// Shows a fixed view matrix; its rotation can be set from Euler angles
// while its translation stays.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Cameras/CameraController.h"

class OrientationController : public CameraController
{
public:
    void Update(float dt, Camera& camera) override;
    // Its one property, written without a group of its own.
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "OrientationController"; }

    void SetEuler(float x, float y, float z);
    void SetEuler(const Vector3& angles);
    void SetMatrix(const Matrix4& value) { matrix = value; }
    const Matrix4& GetMatrix() const { return matrix; }

private:
    Matrix4 matrix;
};
