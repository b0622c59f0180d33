// A positionable object of the world, placed by its transform. For now it
// is no more than that transform: the shadow aims at its casters' places.
#pragma once

#include "Library/Core/IPositionable.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Object.h"

class Model : public Object, public IPositionable
{
public:
    Model() = default;

    // One field, without a group.
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Model"; }

    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override { transform = m; }

private:
    Matrix4 transform;
};
