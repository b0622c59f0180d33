// The settings group "WayPoints" that paths and terrain areas share: the
// count, marked "changed" so the editor rebuilds its lists, then "way point
// 00", "way point 01", ...
//
// Reading resizes the list to the count read (new points at the origin),
// kept within 0..maxPoints: a damaged count is answered with a log line
// naming the owner, never with a huge or negative allocation.
#pragma once

#include "Library/Core/Math/Vector3.h"

#include <vector>

class Serializer;

void SerializeWayPoints(
    Serializer& serializer, const char* className, const char* name, std::vector<Vector3>& points, int maxPoints);
