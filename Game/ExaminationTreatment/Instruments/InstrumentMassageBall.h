// The massage ball, moved over the animal at the perfect speed; it shakes
// the cursor while held. Its settings group carries the ultrasound's title
// (the cast name tells the two apart).
#pragma once

#include "Game/ExaminationTreatment/Instruments/JudgedInstrument.h"

class InstrumentMassageBall : public JudgedInstrument
{
public:
    static constexpr const char* KindName = "EMassageball";
    static constexpr const char* CastName = "Instrument MassageBall";

    InstrumentMassageBall();

    const char* GetClassName() const override { return "InstrumentMassageBall"; }
    void Serialize(Serializer& serializer, const char* name) override;

protected:
    void Measure(float dt, bool buttonHeld) override;

private:
    int maxShakeX = 4;
    int maxShakeY = 4;
};
