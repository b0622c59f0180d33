// AnimalController: the camera of the animal mini-games and the
// examination, looking at one animal from an angle around it. Theta turns
// the camera about the vertical, phi tilts it (negative looks down), and
// the zoom factor places it between the minimum (0) and the maximum (1)
// distance from the target. Its users write the fields directly.
#pragma once

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

class AnimalController : public CameraController
{
public:
    AnimalController() = default;

    const char* GetClassName() const override { return "AnimalController"; }
    // After reading, the view follows the fields read.
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt, Camera& camera) override;

    void ComputeView();
    // The direction the camera looks along.
    Vector3 GetDirection() const;
    Vector3 GetEye() const;
    const Matrix4& GetView() const { return view; }

    Vector3 targetPosition;
    Vector3 targetUp { 0.0f, 1.0f, 0.0f };
    Matrix4 view = Matrix4::Identity;
    float theta = 0.0f; // radians
    float phi = -Pi / 4.0f; // radians
    float zoomFactor = 0.5f;
    float minimumDistance = 2.0f;
    float maximumDistance = 20.0f;
    Vector3 offset;
};
