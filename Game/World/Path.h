// Path: way points a level designer placed, and a smooth curve through them.
// Customers and animals walk from way point to way point, horses follow the
// curve.
//
// This is the least form the path walker needs: the two lists and their
// readers, and appending and clearing way points. Reading a path from a
// level file, building its curve and the editor's operations come when the
// paths become level elements; until then the curve stays empty.
//
// Contract:
// - A new path has the two way points (0, 0, 0) and (0, 0, 10).
// - AddPoint appends the point as it is, without putting it on the ground.
// - GetPoint and GetCurvePoint are given indices below their counts.
// - Main thread only.
#pragma once

#include "Game/World/IWayPointPath.h"
#include "Library/Core/Math/Vector3.h"

#include <vector>

class Path : public IWayPointPath
{
public:
    Path();

    int GetPointCount() const override { return int(wayPoints.size()); }
    Vector3* GetPoint(int index) override { return &wayPoints[size_t(index)]; }

    int GetCurvePointCount() const { return int(curvePoints.size()); }
    const Vector3& GetCurvePoint(int index) const { return curvePoints[size_t(index)]; }
    void AddPoint(const Vector3& point) { wayPoints.push_back(point); }
    // Forgets the way points and the curve.
    void Clear();

private:
    std::vector<Vector3> wayPoints;
    std::vector<Vector3> curvePoints;
};
