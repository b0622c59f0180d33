// The eye drops, held on the eyes. While held anywhere on the animal they
// leave a drop at once and then one every drop interval; on another part
// than the eyes they show state 2.
#pragma once

#include "Game/Characters/BodyPart.h"
#include "Game/ExaminationTreatment/Instruments/Instrument.h"

class InstrumentEyeDrops : public Instrument
{
public:
    static constexpr const char* KindName = "EEyeDrops";
    static constexpr const char* CastName = "Instrument EyeDrops";
    static constexpr float DefaultDropInterval = 1.0f;

    InstrumentEyeDrops();

    const char* GetClassName() const override { return "InstrumentEyeDrops"; }
    void Serialize(Serializer& serializer, const char* name) override;
    bool Update(float dt, bool buttonHeld, int bodyPart) override;
    // Also puts the interval back to a second: the one in effect during an
    // examination, whatever the settings say.
    void Reset() override;

private:
    float dropTimer = 0.0f;
    float dropInterval = DefaultDropInterval;
};
