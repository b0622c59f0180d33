// IPositionable: anything placed in the world by a transform matrix.
//
// GetTransform answers a pointer that stays valid for the object's life;
// SetTransform copies the matrix. Neither says when the object acts on a new
// transform: that is the implementing class's business.
#pragma once

#include "Library/Core/Math/Matrix4.h"

class IPositionable
{
public:
    virtual ~IPositionable() = default;
    virtual const Matrix4* GetTransform() const = 0;
    virtual void SetTransform(const Matrix4& m) = 0;
};
