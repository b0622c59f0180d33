// IWayPointPath: a list of way points that walkers read and the editor moves
// point by point (paths, and later terrain areas).
//
// In this least form it offers what the path walker reads: the number of
// points and each point. The editor's operations (setting, inserting and
// removing a point, drawing the list) follow in this order after these
// when the paths become level elements.
//
// Contract:
// - GetPoint is given an index below GetPointCount; the point stays valid
//   until the list changes.
// - Main thread only.
#pragma once

class Vector3;

class IWayPointPath
{
public:
    virtual ~IWayPointPath() = default;
    virtual int GetPointCount() const = 0;
    virtual Vector3* GetPoint(int index) = 0;
};
