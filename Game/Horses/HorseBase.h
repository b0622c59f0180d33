// HorseBase: a game model of a horse that can walk along a path and keeps
// its heading. Today it keeps the heading and the state of its walk as the
// scripts hand it over, hold and drop it (the points, the point reached, the
// stop point, following and paused); moving along the points comes with the
// horses' own work.
#pragma once

#include "Game/Characters/PickableGameModel.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"

#include <vector>

class Path;

class HorseBase : public PickableGameModel
{
public:
    explicit HorseBase(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "HorseBase"; }
    virtual void SetAngle(float angle) { heading = angle; }
    bool IsFollowingPath() const { return followingPath; }

    // Handing over and holding the walk. The walking itself comes with the
    // horses' own work; these keep its state as the scripts see it.
    // The path's smoothed curve, from its start.
    void FollowPath(const Path& path);
    // The points as they are (smooth: through a curve made of them).
    void FollowPoints(const std::vector<Vector3>& points, bool smooth);
    // While following: the walk pauses at that point (-1: the current one).
    void SetStopIndex(int index);
    bool IsPausedAtStop() const { return pausedAtStop; }
    void ResumeFromStop();
    // Drops the points; the next update ends the walk.
    void AbortPath();
    // The last point reached, -1 before the first.
    int GetCurrentPoint() const { return currentPoint; }
    int GetStopIndex() const { return stopIndex; }

protected:
    bool followingPath = false;
    bool useRawPoints = false;
    int currentPoint = -1;
    float heading = HalfPi;
    int stopIndex = -1;
    bool pausedAtStop = false;
    std::vector<Vector3> walkPoints; // the points walked: raw or the curve's
};
