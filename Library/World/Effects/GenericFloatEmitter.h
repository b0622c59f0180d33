// A float emitter whose kind the settings choose by number: it owns one
// emitter and forwards to it; reading another "Type" replaces the emitter
// with a new one of that kind, at that kind's defaults.
#pragma once

#include "Library/World/Effects/FloatEmitter.h"

#include <memory>

class GenericFloatEmitter : public Object
{
public:
    explicit GenericFloatEmitter(std::unique_ptr<FloatEmitter> emitter);

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GenericFloatEmitter"; }
    float Emit() { return emitter->Emit(); }

    FloatEmitter* GetEmitter() const { return emitter.get(); }
    void SetEmitter(std::unique_ptr<FloatEmitter> value) { emitter = std::move(value); }

private:
    std::unique_ptr<FloatEmitter> emitter;
};
