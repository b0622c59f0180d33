// AvatarController: the world states' camera. It looks at a target point
// (the avatar) from the direction of two angles, at a distance between a
// minimum and a maximum; one zoom factor chooses both the distance and the
// vertical angle. The owning state sets "Target Position" and "Zoom Factor"
// every frame; the yard and the town keep one per area of the level in
// their casts, named so that their settings files fill them.
//
// Contract:
// - Update ignores dt: the camera stands where the values put it, with no
//   smoothing.
// - The angles are radians, read and written as such.
// - Main thread only.
#pragma once

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

class AvatarController : public CameraController
{
public:
    // The yard's walking controller is made with these distances before its
    // settings are read.
    static constexpr float YardMinimumDistance = 7.0f;
    static constexpr float YardMaximumDistance = 18.0f;

    AvatarController() = default;
    const char* GetClassName() const override { return "AvatarController"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt, Camera& camera) override;

    // Where the camera stands and the way it looks for the present values.
    Vector3 GetEye() const;
    Vector3 GetViewDirection() const;

    Vector3 targetPosition;
    Vector3 targetUp = Vector3(0.0f, 1.0f, 0.0f);
    float theta = 0.0f; // radians
    float phi0 = -Pi / 4.0f; // radians, at zoom 0
    float phi1 = -Pi / 4.0f; // radians, at zoom 1
    float zoomFactor = 0.5f; // 0..1
    float minimumDistance = 2.0f;
    float maximumDistance = 20.0f;
    Vector3 offset;
    Vector3 targetPositionMultiplier = Vector3(1.0f, 1.0f, 1.0f);
    Vector3 zoomTargetPositionMultiplier;

private:
    float Distance() const;
    Vector3 Focus(float distance) const;
};
