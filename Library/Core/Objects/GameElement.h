// GameElement: a scene element that keeps its own world transform.
//
// SetTransform copies the matrix and raises transformChanged; a derived
// class that derives anything from the transform (world bounds, collision
// shapes) recomputes it when it sees the flag and clears it. The flag starts
// raised, so the first update applies the initial transform too.
#pragma once

#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/GameElementBase.h"

class GameElement : public GameElementBase
{
public:
    const char* GetClassName() const override { return "GameElement"; }
    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override
    {
        transform = m;
        transformChanged = true;
    }
    bool IsTransformChanged() const { return transformChanged; }

protected:
    Matrix4 transform = Matrix4::Identity;
    bool transformChanged = true;
};
