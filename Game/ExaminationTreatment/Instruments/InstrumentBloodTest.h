// The blood test: a countdown of its target duration held on one part.
#pragma once

#include "Game/ExaminationTreatment/Instruments/CountdownInstrument.h"

class InstrumentBloodTest : public CountdownInstrument
{
public:
    static constexpr const char* KindName = "EBloodTest";
    static constexpr const char* CastName = "Instrument BloodTest";

    InstrumentBloodTest();

    const char* GetClassName() const override { return "InstrumentBloodTest"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Reset() override;
};
