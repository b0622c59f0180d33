// A point inside a box around the position, "Size" being the half extent
// on each axis: vector emitter type 1.
#pragma once

#include "Library/World/Effects/VectorEmitter.h"

class BoxEmitter : public VectorEmitter
{
public:
    static constexpr int TypeNumber = 1;

    BoxEmitter()
        : VectorEmitter(TypeNumber)
    {
    }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "BoxEmitter"; }
    void Emit(Vector3& out) override;

private:
    Vector3 size;
};
