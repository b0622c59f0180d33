// The stethoscope, held on the chest. Each press counts along half a sine
// over "Button Down Progress Duration" and then not at all, so the player
// has to listen in several presses: each adds at most 2/pi of that
// duration.
#pragma once

#include "Game/Characters/BodyPart.h"
#include "Game/ExaminationTreatment/Instruments/TimedInstrument.h"

class InstrumentStethoscope : public TimedInstrument
{
public:
    static constexpr const char* KindName = "EStethoscope";
    static constexpr const char* CastName = "Instrument Stethoscope";

    InstrumentStethoscope();

    const char* GetClassName() const override { return "InstrumentStethoscope"; }
    void Serialize(Serializer& serializer, const char* name) override;

protected:
    float PressWeight(float dt) override;
    void Release(float dt) override;

private:
    float pressDuration = 0.33f;
    bool freshPress = true;
    float downTime = 0.0f;
};
