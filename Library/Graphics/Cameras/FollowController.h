// The camera that follows a moving target (the avatar, the horse, the
// animals of the yard games): it stands behind the target at a distance and
// height, moves a focus point and itself each towards their goals with a
// spring-like step and a velocity partly kept from frame to frame, can turn
// the arrangement about the vertical axis, and can keep above the terrain
// (asked through GroundQuery) with a height smoothed over the last 15
// frames.
//
// Contract:
// - The first updates (3, or as many as SetWarmUpFrames says) snap to the
//   goal, so a new camera starts in place instead of sliding in.
// - The step towards a goal grows with the square of the distance and never
//   overshoots it; a goal already reached at rest stays reached.
// - Turning changes only the view, not the smoothed state.
#pragma once

#include "Library/Core/Math/Vector3.h"
#include "Library/Graphics/Cameras/CameraController.h"

class FollowController : public CameraController
{
public:
    static constexpr int HeightRingSize = 15;

    FollowController();

    void Update(float dt, Camera& camera) override;
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "FollowController"; }

    // With immediately the focus jumps to the new goal.
    void SetTarget(const Vector3& position, const Vector3& lookDirection, bool immediately);
    const Vector3& GetTargetLookDirection() const { return targetLookDirection; }
    void SetFollowDistance(float distance);
    void SetVerticalAngle(float radians);
    void SetHorizontalAngle(float radians) { horizontalAngle = radians; }
    float GetHorizontalAngle() const { return horizontalAngle; }
    void SetHorizontalAngleOffset(float radians) { horizontalAngleOffset = radians; }
    void SetUp(const Vector3& value) { up = value; }
    void SetTargetOffset(const Vector3& value) { targetOffset = value; }
    void SetFocusSpeed(float value) { focusSpeed = value; }
    void SetFocusRubber(float value) { focusRubber = value; }
    void SetFollowSpeed(float value) { followSpeed = value; }
    void SetFollowRubber(float value) { followRubber = value; }
    void SetHeightTest(bool on, float minimum);
    void SetWarmUpFrames(int frames) { warmUpFrames = frames; }
    // Takes over the other's smoothed state so that this controller, with
    // its own settings and targets, continues without a jump.
    void CopyStateFrom(const FollowController& other);

    const Vector3& GetFocus() const { return focus; }
    const Vector3& GetCameraPosition() const { return cameraPosition; }
    const Vector3& GetDesiredPosition() const { return desiredPosition; }
    const Vector3& GetLookAtEye() const { return lookAtEye; }
    const Vector3& GetLookAtFocus() const { return lookAtFocus; }

private:
    // The step from a point towards its goal, d being the difference.
    static Vector3 Step(const Vector3& d, float dt, float speed, float tension);
    void RecomputeDistances();
    void TestHeight();

    float followDistance = 10.0f;
    float verticalAngle = 0.08726647f;
    float horizontalAngle = 0.0f;
    float horizontalAngleOffset = 0.0f;
    Vector3 targetOffset { 0.0f, 3.5f, 0.0f };
    float focusSpeed = 10.0f;
    float focusTension = 30.0f;
    float focusRubber = 0.95f;
    float followSpeed = 10.0f;
    float followTension = 30.0f;
    float followRubber = 0.95f;
    bool heightTest = false;
    float minimumHeight = 0.0f;
    float heightTestOffset = 3.0f;
    float steepMultiplier = 0.08f;
    Vector3 up { 0.0f, 1.0f, 0.0f };
    Vector3 targetPosition;
    Vector3 targetLookDirection { 0.0f, 0.0f, 1.0f };

    int warmUpFrames = 3;
    float horizontalDistance = 0.0f;
    float verticalDistance = 0.0f;
    Vector3 goalFocus;
    Vector3 focus;
    Vector3 focusVelocity;
    Vector3 desiredPosition;
    Vector3 cameraPosition;
    Vector3 cameraVelocity;
    Vector3 lookAtFocus;
    Vector3 lookAtEye;
    float heightRing[HeightRingSize] = {};
    int ringIndex = 0;
};
