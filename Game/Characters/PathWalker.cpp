/*
 * Steers a model along a leg that runs from previousPoint to targetPoint. Update runs Step and
 * then Turn: Step checks whether the leg is done, chooses the next target and heading and grounds
 * the model, and Turn brings the heading round by at most one frame's share. One index-stepping
 * rule serves both walking directions. SetPath resets the walk, so laps, direction and walking
 * have to be set after it.
 */
#include "Game/Characters/PathWalker.h"

#include "Game/World/Path.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Cameras/GroundQuery.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainSector.h"

#include <cmath>

namespace {

// The heading that looks from one point to another in the ground plane.
float HeadingTowards(const Vector3& from, const Vector3& to)
{
    return std::atan2(to.x - from.x, to.z - from.z);
}

float GroundDistanceSquared(const Vector3& a, const Vector3& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return dx * dx + dz * dz;
}

// The neighbour of index among count points, upwards or downwards, wrapping
// round; true when it wrapped.
bool StepIndex(int index, bool upwards, int count, int* out)
{
    // Of 4 points, index 3 upwards gives 0 and index 0 downwards gives 3, both reported as
    // wrapped; index 1 upwards gives 2 and no wrap.
    const bool wrapped = upwards ? index + 1 >= count : index - 1 < 0;
    if (upwards)
        *out = wrapped ? 0 : index + 1;
    else
        *out = wrapped ? count - 1 : index - 1;
    return wrapped;
}

} // namespace

PathWalker::PathWalker(Anim::SinewModel* model)
    : model(model)
{
}

Vector3 PathWalker::GetModelPosition() const
{
    return model->GetTransform()->GetTranslation();
}

void PathWalker::SetModelRotation(float angle)
{
    Matrix4 transform = *model->GetTransform();
    transform.SetRotation(Matrix3::RotationY(angle));
    model->SetTransform(transform);
}

void PathWalker::SetPath(Path* newPath, bool wayPoints)
{
    useWayPoints = wayPoints;
    forward = true;
    laps = 1;
    path = newPath;
    walking = false;
    finished = false;
    lapsDone = 0;
    hasTarget = false;
    previousIsPathPoint = false;
    // The first leg starts where the model stands, so that IsTargetPassed has a line to measure
    // the first target against.
    previousPoint = GetModelPosition();
}

void PathWalker::SetHeading(float angle)
{
    heading = angle;
    SetModelRotation(angle);
}

int PathWalker::GetPointCount() const
{
    if (path == nullptr)
        return 0;
    return useWayPoints ? path->GetPointCount() : path->GetCurvePointCount();
}

const Vector3& PathWalker::GetPoint(int index) const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const Vector3 origin;
    if (index < 0 || index >= GetPointCount())
        return origin;
    return useWayPoints ? *path->GetPoint(index) : path->GetCurvePoint(index);
}

bool PathWalker::NextIndex(int index, int* out) const
{
    return StepIndex(index, forward, GetPointCount(), out);
}

bool PathWalker::PreviousIndex(int index, int* out) const
{
    return StepIndex(index, !forward, GetPointCount(), out);
}

bool PathWalker::SetTargetIndex(int index)
{
    if (path == nullptr)
        return false;
    targetIndex = index;
    targetPoint = GetPoint(index);
    targetIsPathPoint = true;
    hasTarget = true;
    return true;
}

int PathWalker::StartIndex() const
{
    // A single backward lap sets out from the last point: from point 0 the first step would wrap
    // at once and end the only lap.
    return forward || laps != 1 ? 0 : GetPointCount() - 1;
}

void PathWalker::Update(float dt)
{
    Step();
    if (turning || walking)
        Turn(dt);
}

void PathWalker::Step()
{
    if (!walking || finished)
        return;
    if (path != nullptr && !CanWalkPath()) {
        finished = true;
        return;
    }
    if (!hasTarget && path != nullptr)
        SetTargetIndex(forward ? 0 : GetPointCount() - 1);
    Vector3 position = GetModelPosition();
    if (IsTargetPassed(position)) {
        previousIsPathPoint = targetIsPathPoint;
        previousPoint = targetPoint;
        position = targetPoint;
        if (path != nullptr)
            AdvanceAlongPath();
        else
            finished = true;
    }
    // On the target itself there is no direction to look in, and atan2 of two zeros would swing
    // the model to heading 0, so the old target heading stays.
    if (GroundDistanceSquared(position, targetPoint) > Epsilon)
        targetHeading = HeadingTowards(position, targetPoint);
    PlaceOnGround(position);
}

bool PathWalker::IsTargetPassed(const Vector3& position) const
{
    // The sign of a dot product tells the side. With the previous point at z 0 and the target at z
    // 10, a model at z 9 gives -10 * -1 = 10, not passed, and one at z 10.5 gives -10 * 0.5 = -5,
    // passed. A leg of no length gives 0 and is passed at once, which is how a walker put on its
    // start point moves on.
    return (previousPoint.x - targetPoint.x) * (position.x - targetPoint.x)
        + (previousPoint.z - targetPoint.z) * (position.z - targetPoint.z)
        <= 0.0f;
}

void PathWalker::AdvanceAlongPath()
{
    int next = targetIndex;
    // NextIndex comes before the laps test because it writes next, which an endless walk needs
    // too. A target off the path skips it, so next stays targetIndex, the path point still to be
    // reached.
    if (targetIsPathPoint && NextIndex(targetIndex, &next) && laps > 0) {
        ++lapsDone;
        finished = lapsDone >= laps;
    }
    if (!finished)
        SetTargetIndex(next);
}

void PathWalker::Turn(float dt)
{
    const float maxStep = dt * turnSpeed;
    const float difference = AngleDifference(heading, targetHeading);
    turnDone = std::fabs(difference) <= maxStep;
    // At 5 radians per second a frame of 0.02 s allows 0.1, so a difference of -0.25 is turned as
    // -0.1, -0.1 and -0.05; the last step is exact and does not swing past.
    heading += turnDone ? difference : std::copysign(maxStep, difference);
    if (heading <= -Pi)
        heading += 2.0f * Pi;
    else if (heading > Pi)
        heading -= 2.0f * Pi;
    SetModelRotation(heading);
}

void PathWalker::PlaceOnGround(const Vector3& position)
{
    Vector3 placed = position;
    float height = 0.0f;
    Color colour = Color::White;
    if (const TerrainSector* sector
        = TerrainManager::Instance()->GetGroundInfo(position.x, position.z, height, &colour, nullptr)) {
        placed.y = height;
        ground.groundType1 = sector->GetGroundType(0);
        ground.groundType2 = sector->GetGroundType(1);
        ground.waterLevel = sector->GetWaterLevel();
        colour.SetAlpha(1.0f);
        // A channel of 0.75 gives no tint and one of 1 gives 0.5; alpha was set to 1 so that it
        // cancels out.
        ground.tint = (colour - Color(0.75f, 0.75f, 0.75f, 1.0f)) * 2.0f;
    } else if (const float elsewhere = GroundQuery::HeightAt(position.x, position.z); elsewhere > GroundQuery::NoGround) {
        // Ground that is no sector of the level (a test's flat plane) still
        // carries the walker; the record keeps its defaults.
        placed.y = elsewhere;
    }
    Matrix4 transform = *model->GetTransform();
    transform.SetTranslation(placed.x, placed.y, placed.z);
    model->SetTransform(transform);
}

void PathWalker::PlaceOnStartPoint()
{
    const int start = StartIndex();
    PlaceOnGround(GetPoint(start));
    SetTargetIndex(start);
    previousIsPathPoint = true;
    previousPoint = GetModelPosition();
    finished = false;
}

void PathWalker::PlaceAtStart()
{
    if (path == nullptr)
        return;
    if (!CanWalkPath()) {
        finished = true;
        return;
    }
    const int count = GetPointCount();
    const int start = StartIndex();
    int next = forward ? 1 : start - 1;
    // Backward from point 0 of 4, next is -1 and becomes 3.
    next = next < 0 ? next + count : next >= count ? next - count : next;
    PlaceOnStartPoint();
    targetHeading = heading = HeadingTowards(GetPoint(start), GetPoint(next));
    SetModelRotation(heading);
}

void PathWalker::SnapToStart()
{
    if (path == nullptr)
        return;
    if (!CanWalkPath()) {
        finished = true;
        return;
    }
    PlaceOnStartPoint();
}

void PathWalker::SetForward(bool on)
{
    if (on == forward)
        return;
    forward = on;
    if (!hasTarget)
        return;
    lapsDone = 0;
    finished = false;
    if (path != nullptr && previousIsPathPoint && targetIsPathPoint) {
        int next = 0;
        // The direction has already changed, so NextIndex looks the other way: a walker between
        // points 1 and 2, heading for 2, now heads for 1 on a leg that starts at 2.
        NextIndex(targetIndex, &next);
        previousIsPathPoint = true;
        previousPoint = targetPoint;
        SetTargetIndex(next);
        return;
    }
    // One end of the leg is off the path, so the ends are swapped. targetIndex is left alone: once
    // the walker is back at the off-path point, AdvanceAlongPath sends it to that path point.
    const Vector3 oldPrevious = previousPoint;
    previousIsPathPoint = targetIsPathPoint;
    previousPoint = targetPoint;
    targetPoint = oldPrevious;
    targetIsPathPoint = false;
    hasTarget = true;
}

void PathWalker::FaceNextPoint()
{
    if (path == nullptr)
        return;
    Vector3 from = GetModelPosition();
    Vector3 to = targetPoint;
    if (std::sqrt(GroundDistanceSquared(from, to)) <= Epsilon) {
        int next = 0;
        if (!targetIsPathPoint) {
            to = GetPoint(targetIndex);
        } else if (NextIndex(targetIndex, &next) && laps == 1) {
            // On the last point of a single lap there is no next leg, so the direction of the leg
            // just walked is kept.
            int previous = 0;
            PreviousIndex(targetIndex, &previous);
            from = GetPoint(previous);
            to = GetPoint(targetIndex);
        } else {
            to = GetPoint(next);
        }
    }
    if (std::sqrt(GroundDistanceSquared(from, to)) > Epsilon)
        targetHeading = HeadingTowards(from, to);
}

void PathWalker::FacePoint(const Vector3& point)
{
    targetHeading = HeadingTowards(GetModelPosition(), point);
}
