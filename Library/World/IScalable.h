// IScalable: anything placed in the world with a scale of its own beside its
// transform, so that the editor can size it per axis.
//
// SetScale copies the value; GetScale answers a pointer that stays valid for
// the object's life. When the object acts on a new scale is the
// implementing class's business.
#pragma once

#include "Library/Core/Math/Vector3.h"

class IScalable
{
public:
    virtual ~IScalable() = default;
    virtual void SetScale(const Vector3& newScale) = 0;
    virtual Vector3* GetScale() = 0;
};
