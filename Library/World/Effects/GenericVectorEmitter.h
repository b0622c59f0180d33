// A vector emitter whose kind the settings choose by number: it owns one
// emitter and forwards to it; reading another "Type" replaces the emitter
// with a new one of that kind, at that kind's defaults.
#pragma once

#include "Library/World/Effects/VectorEmitter.h"

#include <memory>

class GenericVectorEmitter : public Object
{
public:
    explicit GenericVectorEmitter(std::unique_ptr<VectorEmitter> emitter);

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GenericVectorEmitter"; }
    void Emit(Vector3& out) { emitter->Emit(out); }

    VectorEmitter* GetEmitter() const { return emitter.get(); }
    void SetEmitter(std::unique_ptr<VectorEmitter> value) { emitter = std::move(value); }

private:
    std::unique_ptr<VectorEmitter> emitter;
};
