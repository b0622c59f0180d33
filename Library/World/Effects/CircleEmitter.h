// A point on a circle around the position, in one of the three axis
// planes: vector emitter type 3.
#pragma once

#include "Library/World/Effects/VectorEmitter.h"

class CircleEmitter : public VectorEmitter
{
public:
    static constexpr int TypeNumber = 3;

    CircleEmitter()
        : VectorEmitter(TypeNumber)
    {
    }

    enum Plane
    {
        PlaneYZ = 0,
        PlaneXZ = 1,
        PlaneXY = 2
    };

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "CircleEmitter"; }
    void Emit(Vector3& out) override;

private:
    float radius = 0.0f;
    int plane = PlaneXZ;
};
