// Looks from a position along a direction, left-handed.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

// Moving the position slides the view without turning it, since the direction is kept apart from
// it. The direction must be neither zero nor parallel to up; the defaults, +Z and +Y, meet this.
class LookDirController : public CameraController
{
public:
    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "LookDirController"; }

    void SetPosition(const Vector3& value) { position = value; }
    const Vector3& GetPosition() const { return position; }
    void SetUp(const Vector3& value) { up = value; }
    void SetDirection(const Vector3& value) { direction = value; }

private:
    Vector3 position;
    Vector3 up { 0.0f, 1.0f, 0.0f };
    Vector3 direction { 0.0f, 0.0f, 1.0f };
};
