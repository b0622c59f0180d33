// The bacterial swab test, rubbed to and fro at the perfect rate.
#pragma once

#include "Game/ExaminationTreatment/Instruments/JudgedInstrument.h"

class InstrumentSwabBacterialTest : public JudgedInstrument
{
public:
    static constexpr const char* KindName = "ESwabBacterialTest";
    static constexpr const char* CastName = "Instrument SwabBacterialTest";

    InstrumentSwabBacterialTest();

    const char* GetClassName() const override { return "InstrumentSwabBacterialTest"; }
    void Serialize(Serializer& serializer, const char* name) override;
};
