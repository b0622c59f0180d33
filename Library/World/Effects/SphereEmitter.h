// A point on the surface of a sphere around the position: vector emitter
// type 2.
#pragma once

#include "Library/World/Effects/VectorEmitter.h"

class SphereEmitter : public VectorEmitter
{
public:
    static constexpr int TypeNumber = 2;

    SphereEmitter()
        : VectorEmitter(TypeNumber)
    {
    }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "SphereEmitter"; }
    void Emit(Vector3& out) override;

private:
    float radius = 0.0f;
};
