// What the editor needs of any list of way points (paths, terrain areas):
// read, move, insert and remove points.
#pragma once

#include "Library/Core/Math/Vector3.h"

class IWayPointPath
{
public:
    virtual ~IWayPointPath() = default;
    virtual int GetPointCount() const = 0;
    virtual Vector3* GetPoint(int index) = 0;
    virtual void SetPoint(int index, const Vector3& point) = 0;
    virtual void InsertPointAfter(int index) = 0;
    virtual void RemovePoint(int index) = 0;
    virtual void RenderDebug() = 0;
};
