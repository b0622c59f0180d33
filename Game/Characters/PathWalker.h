// PathWalker: keeps a walking character on a way-point path. It knows which
// point the character heads for, notices when the character has passed it,
// picks the next one (forward or backward, for a number of laps or
// endlessly), turns the character smoothly towards it, and keeps it standing
// on the ground. It never moves the character forward: the walk animation
// does that through the model's root motion; the walker only steers and
// grounds.
//
// Contract:
// - The model and the path are not owned; the path may be null, and a
//   walker without a path finishes when it passes its target.
// - A heading a turns the model's forward axis (0, 0, 1) to (sin a, 0,
//   cos a); headings are kept in (-Pi, Pi].
// - A target counts as passed once the model stands on or beyond the line
//   through it at right angles to the leg, in the ground plane; the model is
//   then put exactly onto the passed point.
// - Laps count when the way wraps past the last point (the first point,
//   walking backward); laps of 0 or less walk endlessly.
// - A path of fewer than two points cannot be walked: a walker given one
//   is finished at once, and points past the list read as the origin.
// - Grounding takes the height, ground types, water level and tint of the
//   level's ground sector under the walker; where no sector lies, the height
//   of whatever ground the ground query finds, and elsewhere it leaves the
//   height as it is.
// - Main thread only.
#pragma once

#include "Game/Characters/GroundInfo.h"
#include "Library/Core/Math/Vector3.h"

class Path;

namespace Anim {
class SinewModel;
}

class PathWalker
{
public:
    // Fewer points than this make no way to walk.
    static constexpr int MinimumPathPoints = 2;
    static constexpr float DefaultTurnSpeed = 5.0f; // radians per second

    explicit PathWalker(Anim::SinewModel* model);

    void SetPath(Path* newPath, bool wayPoints);
    void SetLaps(int count) { laps = count; }
    void SetWalking(bool on) { walking = on; }
    void SetTurning(bool on) { turning = on; }
    void SetTargetHeading(float angle) { targetHeading = angle; }
    void SetTurnSpeed(float radiansPerSecond) { turnSpeed = radiansPerSecond; }
    void SetPreviousPoint(const Vector3& point) { previousPoint = point; }
    void SetHeading(float angle);
    void SetForward(bool on);

    int GetPointCount() const;
    const Vector3& GetPoint(int index) const;
    // The index after index in the walking direction; true when it wrapped.
    bool NextIndex(int index, int* out) const;
    // The same against the walking direction.
    bool PreviousIndex(int index, int* out) const;
    bool SetTargetIndex(int index);

    void PlaceOnGround(const Vector3& position);
    // Puts the model on the path's first point, facing the second, with
    // that point as its target.
    void PlaceAtStart();
    // As PlaceAtStart, keeping the model's heading.
    void SnapToStart();
    // Aims the target heading the way a character standing at its target
    // will go next.
    void FaceNextPoint();
    void FacePoint(const Vector3& point);
    void Step();
    void Turn(float dt);
    // Once per frame, before the model's own update.
    void Update(float dt);

    bool IsFinished() const { return finished; }
    bool IsWalking() const { return walking; }
    bool IsForward() const { return forward; }
    bool IsTurnDone() const { return turnDone; }
    bool HasTarget() const { return hasTarget; }
    float GetHeading() const { return heading; }
    float GetTargetHeading() const { return targetHeading; }
    int GetTargetIndex() const { return targetIndex; }
    int GetLapsDone() const { return lapsDone; }
    const Vector3& GetTargetPoint() const { return targetPoint; }
    const Vector3& GetPreviousPoint() const { return previousPoint; }
    Path* GetPath() const { return path; }
    const GroundInfo& GetGround() const { return ground; }

private:
    bool CanWalkPath() const { return GetPointCount() >= MinimumPathPoints; }
    int StartIndex() const;
    Vector3 GetModelPosition() const;
    void SetModelRotation(float angle);
    bool IsTargetPassed(const Vector3& position) const;
    // After passing a path point: the next one, counting laps.
    void AdvanceAlongPath();
    // Where a walker sets out from: on the start point, which is its target.
    void PlaceOnStartPoint();

    Anim::SinewModel* model;
    Path* path = nullptr;
    bool forward = true;
    int lapsDone = 0;
    int laps = 1; // 0 or less: endless
    bool walking = false;
    bool useWayPoints = true; // else the path's curve points
    bool hasTarget = false;
    bool finished = true;
    float heading = 0.0f; // radians
    float targetHeading = 0.0f;
    float turnSpeed = DefaultTurnSpeed;
    bool turning = false; // turn even while not walking
    bool turnDone = false;
    bool previousIsPathPoint = false;
    bool targetIsPathPoint = false;
    int targetIndex = 0;
    Vector3 previousPoint;
    Vector3 targetPoint;
    GroundInfo ground;
};
