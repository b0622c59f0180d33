// Always the same value: float emitter type 0.
#pragma once

#include "Library/World/Effects/FloatEmitter.h"

class ConstantEmitter : public FloatEmitter
{
public:
    // FloatEmitterFactory asserts at compile time that its Constant equals this.
    static constexpr int TypeNumber = 0;

    // The factory passes no value, so its emitters start at 0.
    explicit ConstantEmitter(float value = 0.0f)
        : FloatEmitter(TypeNumber)
        , value(value)
    {
    }

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "ConstantEmitter"; }
    // Draws no random number.
    float Emit() override { return value; }

private:
    float value;
};
