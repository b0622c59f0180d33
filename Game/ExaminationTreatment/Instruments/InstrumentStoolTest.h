// The stool test, held on the rear.
#pragma once

#include "Game/ExaminationTreatment/Instruments/TimedInstrument.h"
#include "Game/Characters/BodyPart.h"

// Overrides only the class name and the settings; the handling of each frame and the reset come
// from TimedInstrument, which gets the part through the constructor.
class InstrumentStoolTest : public TimedInstrument
{
public:
    static constexpr const char* KindName = "EStoolTest";
    static constexpr const char* CastName = "Instrument StoolTest";

    InstrumentStoolTest();

    const char* GetClassName() const override { return "InstrumentStoolTest"; }
    void Serialize(Serializer& serializer, const char* name) override;
};
