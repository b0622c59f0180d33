/*
 * Keeps a list of way points and samples a Catmull-Rom curve from it. Reading settings runs
 * BuildCurve; the methods that edit points leave the curve as it was, so code that changes points
 * must call BuildCurve before using the curve again.
 */
#include "Game/World/Path.h"

#include "Game/World/WayPointList.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/World/TerrainManager.h"

static GameElementFactory::Registrar<Path> registerPath("Path");

namespace {

// The Catmull-Rom segment from p1 to p2 at t.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2
               + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3)
        * 0.5f;
}

} // namespace

Path::Path()
    : wayPoints { Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f) }
{
}

void Path::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Path", name);
    serializer.BeginGroup("General Settings", "");
    GameElementBase::Serialize(serializer, name);
    serializer.SerializeBool("Show way points", showWayPoints);
    serializer.SerializeBool("Show path points", showPathPoints);
    SerializeWayPoints(serializer, GetClassName(), GetName(), wayPoints, MaxWayPoints);
    serializer.EndGroup();
    serializer.EndGroup();
    if (serializer.IsReading())
        BuildCurve();
}

void Path::SetPoint(int index, const Vector3& point)
{
    // The height passed in is ignored; only x and z of the point count.
    const float ground = TerrainManager::Instance()->GetGroundHeight(point.x, point.z);
    wayPoints[size_t(index)] = Vector3(point.x, ground, point.z);
}

void Path::InsertPointAfter(int index)
{
    InsertWayPointAfter(wayPoints, index);
}

void Path::RemovePoint(int index)
{
    // The index must name an existing point, and there is no lower limit on how many remain.
    wayPoints.erase(wayPoints.begin() + index);
}

void Path::Clear()
{
    wayPoints.clear();
    // Clearing alone keeps the capacity; this asks for the memory back.
    wayPoints.shrink_to_fit();
    curvePoints.clear();
    curvePoints.shrink_to_fit();
}

void Path::BuildCurve()
{
    curvePoints.clear();
    const size_t n = wayPoints.size();
    if (n < 2)
        return;
    // Each end is extended by a point a tenth of the way back along its
    // first segment, so the curve leaves and reaches the ends smoothly.
    const Vector3 before = wayPoints[0] * 0.9f + wayPoints[1] * 0.1f;
    // For the default points at z = 0 and z = 10, before lies at z = 1 and after at z = 9.
    const Vector3 after = wayPoints[n - 1] * 0.9f + wayPoints[n - 2] * 0.1f;
    curvePoints.reserve((n - 1) * CurvePointsPerSegment);
    for (size_t k = 0; k + 1 < n; ++k) {
        const Vector3& p0 = k == 0 ? before : wayPoints[k - 1];
        const Vector3& p3 = k + 2 == n ? after : wayPoints[k + 2];
        // t runs from 0.125 to 0.875, which leaves out both way points. Three way points give two
        // segments and so 14 curve points.
        for (int step = 1; step <= CurvePointsPerSegment; ++step)
            curvePoints.push_back(CatmullRom(p0, wayPoints[k], wayPoints[k + 1], p3, float(step) * 0.125f));
    }
}
