// What paths and terrain areas share of their way-point lists.
//
// SerializeWayPoints: the settings group "WayPoints", the count (marked
// "changed" so the editor rebuilds its lists), then "way point 00", "way
// point 01", ... Reading resizes the list to the count read (new points at
// the origin), kept within 0..maxPoints: a damaged count is answered with a
// log line naming the owner, never with a huge or negative allocation.
//
// InsertWayPointAfter: the editor's new point after point index, half way
// to the next one, or three on in x and z after the last; index must name a
// point.
#pragma once

#include "Library/Core/Math/Vector3.h"

#include <vector>

class Serializer;

void SerializeWayPoints(
    Serializer& serializer, const char* className, const char* name, std::vector<Vector3>& points, int maxPoints);

void InsertWayPointAfter(std::vector<Vector3>& points, int index);
