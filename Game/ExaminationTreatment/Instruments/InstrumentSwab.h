// The swab: loaded with disinfectant, a countdown held on one part that
// leaves its marks where it goes.
#pragma once

#include "Game/ExaminationTreatment/Instruments/CountdownInstrument.h"

class InstrumentSwab : public CountdownInstrument
{
public:
    static constexpr const char* KindName = "ESwab";
    static constexpr const char* CastName = "Instrument Swab";

    InstrumentSwab();

    const char* GetClassName() const override { return "InstrumentSwab"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Reset() override;
    void Load(const String& name);
};
