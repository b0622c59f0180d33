// A level element holding the way points a designer placed and a smooth
// curve through them. Horses follow the curve; customers and animals walk
// from way point to way point; NPC paths derive from it.
//
// Contract:
// - A new path has two way points, (0, 0, 0) and (0, 0, 10).
// - Reading settings rebuilds the curve: seven Catmull-Rom points for each
//   pair of neighbouring way points, none of them a way point itself.
//   Fewer than two way points give an empty curve.
// - The editor's SetPoint keeps way points on the ground (-1000 where
//   there is none); AddPoint, for code that builds paths, does not.
// - A way-point count read from settings is kept within 0..MaxWayPoints.
#pragma once

#include "Game/World/IWayPointPath.h"
#include "Library/Core/Objects/GameElement.h"

#include <vector>

class Path : public GameElement, public IWayPointPath
{
public:
    static constexpr int CurvePointsPerSegment = 7;
    static constexpr int MaxWayPoints = 1024;

    Path();

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Path"; }
    void Render() override { }
    void Update(float dt) override { }

    int GetPointCount() const override { return int(wayPoints.size()); }
    Vector3* GetPoint(int index) override { return &wayPoints[size_t(index)]; }
    void SetPoint(int index, const Vector3& point) override;
    void InsertPointAfter(int index) override;
    void RemovePoint(int index) override;
    void RenderDebug() override { }

    const Vector3& GetPoint(int index) const { return wayPoints[size_t(index)]; }
    const Vector3& GetCurvePoint(int index) const { return curvePoints[size_t(index)]; }
    int GetCurvePointCount() const { return int(curvePoints.size()); }
    void AddPoint(const Vector3& point) { wayPoints.push_back(point); }
    void Clear();
    void BuildCurve();

private:
    std::vector<Vector3> wayPoints;
    std::vector<Vector3> curvePoints;
    bool showWayPoints = false; // editor display switches; nothing is drawn
    bool showPathPoints = false;
};
