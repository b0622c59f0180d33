// The syringe: loaded with a medicine, a countdown held on one part.
#pragma once

#include "Game/ExaminationTreatment/Instruments/CountdownInstrument.h"

class InstrumentSyringe : public CountdownInstrument
{
public:
    static constexpr const char* KindName = "ESyringe";
    static constexpr const char* CastName = "Instrument Syringe";

    InstrumentSyringe();

    const char* GetClassName() const override { return "InstrumentSyringe"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Reset() override;
    void Load(const String& name);
};
