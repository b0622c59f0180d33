/*
 * Keeps a camera behind and above a target with smoothed motion. SetTarget supplies the goal, and
 * each Update eases the focus and the camera position towards it, turns copies of both about the
 * goal, optionally lifts the eye above the ground and writes the look-at view. The smoothed state
 * is kept apart from the turned and lifted copies, so those adjustments do not build up from frame
 * to frame.
 */
#include "Library/Graphics/Cameras/FollowController.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/GroundQuery.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Ground heights below this mean the terrain found nothing under the point.
constexpr float NoGroundLimit = -500.0f;
// The distance of the four extra ground samples around the eye.
constexpr float GroundProbe = 2.5f;

} // namespace

FollowController::FollowController()
{
    RecomputeDistances();
}

void FollowController::SetTarget(const Vector3& position, const Vector3& lookDirection, bool immediately)
{
    targetPosition = position;
    targetLookDirection = lookDirection;
    goalFocus = position + targetOffset;
    // Only the focus jumps; the camera position still eases towards its new place.
    if (immediately)
        focus = goalFocus;
}

void FollowController::SetFollowDistance(float distance)
{
    followDistance = distance;
    RecomputeDistances();
}

void FollowController::SetVerticalAngle(float radians)
{
    verticalAngle = radians;
    RecomputeDistances();
}

void FollowController::SetHeightTest(bool on, float minimum)
{
    heightTest = on;
    minimumHeight = minimum;
}

// Splits the follow distance into its level and upright parts, and must run after either input
// changes. A distance of 10 at 30 degrees gives about 8.66 horizontally and 5 vertically.
void FollowController::RecomputeDistances()
{
    horizontalDistance = std::cos(verticalAngle) * followDistance;
    verticalDistance = std::sin(verticalAngle) * followDistance;
}

// Takes over the other controller's motion, so that this one carries on from the same place. The
// target, the distances and the tuning values stay its own.
void FollowController::CopyStateFrom(const FollowController& other)
{
    cameraPosition = other.cameraPosition;
    desiredPosition = other.desiredPosition;
    focus = other.focus;
    cameraVelocity = other.cameraVelocity;
    warmUpFrames = other.warmUpFrames;
    focusVelocity = other.focusVelocity;
    horizontalAngle = other.horizontalAngle;
    // The index and the ring belong together: the index names the newest entry.
    ringIndex = other.ringIndex;
    std::copy(std::begin(other.heightRing), std::end(other.heightRing), heightRing);
}

// The share of the offset d to cover this frame. The step grows with the square of the length:
// with tension 4, speed 5 and dt 0.1, a length of 2 gives 0.5 and a length of 1 gives 0.125. It is
// capped at the full length, so a long frame cannot make the step itself overshoot.
Vector3 FollowController::Step(const Vector3& d, float dt, float speed, float tension)
{
    const float length = d.Length();
    // Avoids dividing by a length of nearly zero.
    if (std::fabs(length) <= Epsilon)
        return d;
    return d / length * std::min(length, length * (length / tension) * (dt * speed));
}

void FollowController::Update(float dt, Camera& camera)
{
    // Behind the target, against its look direction: looking along (0, 0, 1) with distances 8 and
    // 3, the eye belongs at the goal plus (0, 3, -8). The look direction's y is ignored.
    desiredPosition = goalFocus
        + Vector3(
            -targetLookDirection.x * horizontalDistance, verticalDistance, -targetLookDirection.z * horizontalDistance);

    // The first frames snap to the goal instead of easing. Filling the ring with the desired
    // height keeps old heights out of the average once the height test begins.
    if (warmUpFrames > 0) {
        cameraPosition = lookAtEye = desiredPosition;
        focus = lookAtFocus = goalFocus;
        camera.GetViewMatrix().SetLookAt(desiredPosition, goalFocus, up);
        --warmUpFrames;
        std::fill(std::begin(heightRing), std::end(heightRing), desiredPosition.y);
        return;
    }

    // The rubber value weighs the new step against the last velocity: 1 follows the step at once,
    // smaller values react more slowly. The velocity is a distance per frame, since Step has
    // already applied dt, and is therefore added without it.
    focusVelocity
        = Step(goalFocus - focus, dt, focusSpeed, focusTension) * focusRubber + focusVelocity * (1.0f - focusRubber);
    focus += focusVelocity;
    lookAtFocus = focus;

    cameraVelocity = Step(desiredPosition - cameraPosition, dt, followSpeed, followTension) * followRubber
        + cameraVelocity * (1.0f - followRubber);
    cameraPosition += cameraVelocity;
    lookAtEye = cameraPosition;

    // Turns only the look-at copies. Turning the smoothed positions themselves would add the angle
    // again every frame.
    const float turn = horizontalAngle + horizontalAngleOffset;
    if (std::fabs(turn) > Epsilon) {
        const Matrix3 rotation = Matrix3::RotationY(turn);
        lookAtFocus = rotation.Transform(lookAtFocus - goalFocus) + goalFocus;
        lookAtEye = rotation.Transform(lookAtEye - goalFocus) + goalFocus;
    }

    // After the turn, so that the ground is sampled under the final eye, and before the view is
    // built from it.
    if (heightTest)
        TestHeight();

    camera.GetViewMatrix().SetLookAt(lookAtEye, lookAtFocus, up);
}

void FollowController::TestHeight()
{
    const float x = lookAtEye.x;
    const float z = lookAtEye.z;
    const float probes[5][2]
        = { { x, z }, { x + GroundProbe, z }, { x, z + GroundProbe }, { x - GroundProbe, z }, { x, z - GroundProbe } };
    // Starts from the eye's own height, so the ground can only raise it. With the eye at 3, the
    // highest sample at 2.5 and a minimum of 1, h becomes 3.5.
    float h = lookAtEye.y;
    for (const auto& probe : probes)
        h = std::max(h, GroundQuery::HeightAt(probe[0], probe[1]) + minimumHeight);
    // Reached only when the eye is that low as well; the newest stored height is then used again.
    if (h < NoGroundLimit)
        h = heightRing[ringIndex];
    // Advancing before the write keeps ringIndex on the newest entry, which the fallback above
    // reads next time.
    ringIndex = (ringIndex + 1) % HeightRingSize;
    heightRing[ringIndex] = h;

    float sum = 0.0f;
    for (float value : heightRing)
        sum += value;
    // The factor is one fifteenth, so this is the mean only while HeightRingSize is 15; change
    // both together.
    const float average = sum * 0.06666667f;
    // The eye goes to the average plus a share of the gap: an average of 4, an eye at 3 and a
    // multiplier of 0.5 give 4.5. Where the average equals the eye's height, nothing changes.
    lookAtEye.y = average + steepMultiplier * (average - lookAtEye.y);
}

void FollowController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("FollowController", name);
    serializer.SerializeFloat("Follow Distance", followDistance);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Vertical Angle", verticalAngle);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Horizontal Angle", horizontalAngle);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Horizontal Angle Offset", horizontalAngleOffset);
    serializer.SerializeVector3("Target Offset", targetOffset);
    serializer.SerializeFloat("Focus Speed", focusSpeed);
    serializer.SerializeFloat("Focus Tension", focusTension);
    serializer.SerializeFloat("Focus Rubber", focusRubber);
    serializer.SerializeFloat("Follow Speed", followSpeed);
    serializer.SerializeFloat("Follow Tension", followTension);
    serializer.SerializeFloat("Follow Rubber", followRubber);
    serializer.SerializeBool("Height Test", heightTest);
    serializer.SerializeFloat("Minimum Height", minimumHeight);
    serializer.SerializeFloat("Height Test Offset", heightTestOffset);
    serializer.SerializeFloat("SteepMultiplier", steepMultiplier);
    serializer.SerializeVector3("Up", up);
    serializer.SerializeVector3("Target Position", targetPosition);
    serializer.SerializeVector3("Target Look Direction", targetLookDirection);
    serializer.EndGroup();
    // The two derived distances are not stored, so they are rebuilt from the values just read.
    if (serializer.IsReading())
        RecomputeDistances();
}
