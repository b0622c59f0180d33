// The thermometer, held on the rear; released, it falls back twice as fast
// as it filled.
#pragma once

#include "Game/ExaminationTreatment/Instruments/TimedInstrument.h"
#include "Game/Characters/BodyPart.h"

class InstrumentThermometer : public TimedInstrument
{
public:
    static constexpr const char* KindName = "EThermometer";
    static constexpr const char* CastName = "Instrument Thermometer";

    InstrumentThermometer();

    const char* GetClassName() const override { return "InstrumentThermometer"; }
    void Serialize(Serializer& serializer, const char* name) override;

protected:
    void Release(float dt) override;
};
