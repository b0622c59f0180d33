// Looks from a position at a target, left-handed.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

// The setters only store their values, and the view changes at the next Update. Position and
// target must differ, and up must not be parallel to the line between them, or they define no view
// rotation.
class LookAtController : public CameraController
{
public:
    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "LookAtController"; }

    void SetPosition(const Vector3& value) { position = value; }
    void SetUp(const Vector3& value) { up = value; }
    void SetTarget(const Vector3& value) { target = value; }
    const Vector3& GetPosition() const { return position; }
    const Vector3& GetTarget() const { return target; }

private:
    Vector3 position;
    Vector3 up;
    Vector3 target;
};
