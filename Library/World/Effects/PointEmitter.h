// Always its position: vector emitter type 0.
#pragma once

#include "Library/World/Effects/VectorEmitter.h"

class PointEmitter : public VectorEmitter
{
public:
    static constexpr int TypeNumber = 0;

    PointEmitter()
        : VectorEmitter(TypeNumber)
    {
    }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "PointEmitter"; }
    // Copies the stored position unchanged, with no random part, so particles differ in this value
    // only if the position moves between calls.
    void Emit(Vector3& out) override { out = position; }
};
