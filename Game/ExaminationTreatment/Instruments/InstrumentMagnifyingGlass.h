// The magnifying glass, moved over the animal at the perfect speed.
#pragma once

#include "Game/ExaminationTreatment/Instruments/JudgedInstrument.h"

class InstrumentMagnifyingGlass : public JudgedInstrument
{
public:
    static constexpr const char* KindName = "EMagnifyingGlass";
    static constexpr const char* CastName = "Instrument MagnifyingGlass";

    InstrumentMagnifyingGlass();

    const char* GetClassName() const override { return "InstrumentMagnifyingGlass"; }
    void Serialize(Serializer& serializer, const char* name) override;
};
