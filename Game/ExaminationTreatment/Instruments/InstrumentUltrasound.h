// The ultrasound probe, moved over the animal at the perfect speed.
#pragma once

#include "Game/ExaminationTreatment/Instruments/JudgedInstrument.h"

class InstrumentUltrasound : public JudgedInstrument
{
public:
    static constexpr const char* KindName = "EUltrasound";
    static constexpr const char* CastName = "Instrument Ultrasound";

    InstrumentUltrasound();

    const char* GetClassName() const override { return "InstrumentUltrasound"; }
    void Serialize(Serializer& serializer, const char* name) override;
};
