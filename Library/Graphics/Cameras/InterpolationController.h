// A timed move between two views: the camera slides along the straight line
// between the two camera positions while it turns spherically from one
// rotation to the other, and then stays at the second view.
#pragma once

#include "Library/Core/Math/Quaternion.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

class InterpolationController : public CameraController
{
public:
    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "InterpolationController"; }

    // The view's rotation and its negated camera position.
    void SetFrom(const Matrix4& view);
    void SetTo(const Matrix4& view);
    void SetDuration(float seconds) { duration = seconds; }
    void Restart() { elapsed = 0.0f; }
    bool IsFinished() const { return elapsed >= duration; }

private:
    static void Decompose(const Matrix4& view, Quaternion& rotation, Vector3& translation);

    Quaternion rotationFrom;
    Vector3 translationFrom;
    Quaternion rotationTo;
    Vector3 translationTo;
    float duration = 0.0f;
    float elapsed = 0.0f;
};
