// The state of a horse's walk along a path or a list of points.
#include "Game/Horses/HorseBase.h"

#include "Game/World/Path.h"

void HorseBase::FollowPath(const Path& path)
{
    walkPoints.clear();
    for (int i = 0; i < path.GetCurvePointCount(); ++i)
        walkPoints.push_back(path.GetCurvePoint(i));
    useRawPoints = false;
    followingPath = true;
    pausedAtStop = false;
    currentPoint = -1;
    stopIndex = -1;
}

void HorseBase::FollowPoints(const std::vector<Vector3>& points, bool smooth)
{
    walkPoints = points;
    useRawPoints = !smooth;
    followingPath = true;
    pausedAtStop = false;
    currentPoint = -1;
    stopIndex = -1;
}

void HorseBase::SetStopIndex(int index)
{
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
    pausedAtStop = false;
    followingPath = true;
    currentPoint = -1;
    walkPoints.clear();
}
