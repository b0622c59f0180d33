// The glove, moved over the animal at the perfect speed; its cursor plays
// its frames over and over while it is used.
#pragma once

#include "Game/ExaminationTreatment/Instruments/JudgedInstrument.h"

class InstrumentGlove : public JudgedInstrument
{
public:
    static constexpr const char* KindName = "EGlove";
    static constexpr const char* CastName = "Instrument Glove";

    InstrumentGlove();

    const char* GetClassName() const override { return "InstrumentGlove"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Reset() override;

protected:
    void Animate(float dt) override;

private:
    float playbackTime = 0.25f;
    float animationCountdown = 0.0f;
};
