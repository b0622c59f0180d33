/*
 * Reads and writes a way-point list under shared labels and makes the editor's inserted points.
 * The count goes first, because on reading it sets the size of the list that the loop over the
 * points then fills.
 */
#include "Game/World/WayPointList.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>
#include <cstdio>

namespace {

void ReadWayPointCount(
    Serializer& serializer, const char* className, const char* name, std::vector<Vector3>& points, int maxPoints)
{
    int count = int(points.size());
    serializer.SerializeInt("Num WayPoints", count);
    // Writing leaves here, so saving does not resize the list, even one longer than maxPoints.
    if (serializer.IsWriting())
        return;
    if (count < 0 || count > maxPoints) {
        const int kept = std::clamp(count, 0, maxPoints);
        Debug::Print("%s %s: Num WayPoints %d is outside 0..%d, using %d\n", className, name != nullptr ? name : "",
            count, maxPoints, kept);
        count = kept;
    }
    points.resize(size_t(count), Vector3(0.0f, 0.0f, 0.0f));
}

} // namespace

void SerializeWayPoints(
    Serializer& serializer, const char* className, const char* name, std::vector<Vector3>& points, int maxPoints)
{
    serializer.BeginGroup("WayPoints", "");
    serializer.SetOptions("changed", "");
    ReadWayPointCount(serializer, className, name, points, maxPoints);
    for (size_t i = 0; i < points.size(); ++i) {
        char label[32];
        std::snprintf(label, sizeof label, "way point %02d", int(i));
        serializer.SerializeVector3(label, points[i]);
    }
    serializer.EndGroup();
}

void InsertWayPointAfter(std::vector<Vector3>& points, int index)
{
    const size_t at = size_t(index);
    // Points at x 0 and 10 give a new one at x 5; after a last point at (10, 0, 10) it lies at
    // (13, 0, 13).
    const Vector3 inserted
        = at + 1 < points.size() ? (points[at] + points[at + 1]) * 0.5f : points[at] + Vector3(3.0f, 0.0f, 3.0f);
    points.insert(points.begin() + std::ptrdiff_t(at + 1), inserted);
}
