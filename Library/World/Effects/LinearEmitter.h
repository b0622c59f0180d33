// A base value spread evenly by up to the variance either way: float
// emitter type 1.
#pragma once

#include "Library/World/Effects/FloatEmitter.h"

class LinearEmitter : public FloatEmitter
{
public:
    static constexpr int TypeNumber = 1;

    LinearEmitter(float baseValue = 0.0f, float variance = 0.0f)
        : FloatEmitter(TypeNumber)
        , baseValue(baseValue)
        , variance(variance)
    {
    }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "LinearEmitter"; }
    float Emit() override;

private:
    float baseValue;
    float variance;
};
