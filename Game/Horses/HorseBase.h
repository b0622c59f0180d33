// HorseBase: a game model of a horse that walks along a path and keeps its
// heading. A path is handed over as a level path (walked along its smoothed
// curve) or as a list of points (walked as they are or through a curve made
// of them); the walk can be held at a stop point and resumed, or dropped.
// Which point comes next is decided here (AdvanceWaypoint); steering towards
// it is the horse's own update (Horse).
//
// Contract:
// - A heading h faces (sin h, 0, cos h); a new horse faces pi/2.
// - The current point is the last point reached, -1 before the first.
// - A stop index below 1 never holds the walk; SetStopIndex(-1) holds it at
//   the point already reached.
// - AbortPath drops the points but leaves the walk "following": the next
//   update ends it, so whoever waits for the end sees it happen.
// - Main thread only.
#pragma once

#include "Game/Characters/PickableGameModel.h"
#include "Game/World/Path.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Vector3.h"

#include <vector>

class HorseBase : public PickableGameModel
{
public:
    // A way point counts as reached within this horizontal distance.
    static constexpr float WaypointReachedDistance = 0.25f;

    explicit HorseBase(Anim::SinewModel* owned);

    const char* GetClassName() const override { return "HorseBase"; }
    virtual void SetAngle(float angle) { heading = angle; }
    float GetAngle() const { return heading; }

    // The path's smoothed curve, from its start.
    void FollowPath(const Path& walked);
    // The points as they are (smooth: through a curve made of them).
    void FollowPoints(const std::vector<Vector3>& points, bool smooth);
    // While following: the walk pauses at that point (-1: the current one).
    void SetStopIndex(int index);
    bool IsPausedAtStop() const { return pausedAtStop; }
    void ResumeFromStop();
    // Drops the points; the next update ends the walk.
    void AbortPath();
    bool IsFollowingPath() const { return followingPath; }
    // The next point counts as reached once the model stands within
    // WaypointReachedDistance of it, height aside.
    void AdvanceWaypoint();
    // The last point reached, -1 before the first.
    int GetCurrentPoint() const { return currentPoint; }
    int GetStopIndex() const { return stopIndex; }
    // The points walked: the raw points or the curve's.
    int GetWalkPointCount() const;
    const Vector3& GetWalkPoint(int index) const;

protected:
    bool followingPath = false;
    bool useRawPoints = false;
    int currentPoint = -1;
    float heading = HalfPi;
    int stopIndex = -1;
    bool pausedAtStop = false;
    Path path;

private:
    void StartWalk(bool raw);
};
