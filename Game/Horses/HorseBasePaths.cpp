// The walk of a horse along a path or a list of points.
#include "Game/Horses/HorseBase.h"

// The points must be in place before this runs, since the closing AdvanceWaypoint already measures
// the distance to point 0. A horse standing on the start begins with currentPoint 0 and heads for
// point 1.
void HorseBase::StartWalk(bool raw)
{
    useRawPoints = raw;
    followingPath = true;
    pausedAtStop = false;
    currentPoint = -1;
    stopIndex = -1;
    AdvanceWaypoint();
}

void HorseBase::FollowPath(const Path& walked)
{
    path.Clear();
    for (int i = 0; i < walked.GetPointCount(); ++i)
        path.AddPoint(walked.GetPoint(i));
    path.BuildCurve();
    StartWalk(false);
}

void HorseBase::FollowPoints(const std::vector<Vector3>& points, bool smooth)
{
    path.Clear();
    for (const Vector3& point : points)
        path.AddPoint(point);
    if (smooth)
        path.BuildCurve();
    StartWalk(!smooth);
}

void HorseBase::SetStopIndex(int index)
{
    // The -1 is resolved at once: at point 3 it becomes stop index 3, which FollowPathStep finds
    // already reached and so pauses.
    if (followingPath)
        stopIndex = index == -1 ? currentPoint : index;
}

void HorseBase::ResumeFromStop()
{
    if (!pausedAtStop)
        return;
    pausedAtStop = false;
    followingPath = true;
}

void HorseBase::AbortPath()
{
    // With no points left, the last index in FollowPathStep is -1, which currentPoint already
    // equals, so that step takes its end branch.
    pausedAtStop = false;
    followingPath = true;
    currentPoint = -1;
    path.Clear();
}

int HorseBase::GetWalkPointCount() const
{
    return useRawPoints ? path.GetPointCount() : path.GetCurvePointCount();
}

const Vector3& HorseBase::GetWalkPoint(int index) const
{
    return useRawPoints ? path.GetPoint(index) : path.GetCurvePoint(index);
}

void HorseBase::AdvanceWaypoint()
{
    const int next = currentPoint + 1;
    if (next >= GetWalkPointCount())
        return;
    const Vector3 offset = GetWalkPoint(next) - model->GetTransform()->GetTranslation();
    // Squares are compared to save the root: offsets of 0.2 and 0.1 give 0.05, below 0.0625, so
    // the point is reached. One call advances by one point at most.
    if (offset.x * offset.x + offset.z * offset.z < WaypointReachedDistance * WaypointReachedDistance)
        currentPoint = next;
}
