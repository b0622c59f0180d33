// The forceps, which pull the splinter: held, they close over a quarter
// second and, once closed on the splinter, hold it and drag it along;
// released beside the animal they drop it, which ends the use with
// success; released over the animal the splinter goes back to its place.
// Released beside the animal without the splinter they do nothing.
#pragma once

#include "Game/ExaminationTreatment/Instruments/Instrument.h"

class Splinter;

class InstrumentForceps : public Instrument
{
public:
    static constexpr const char* KindName = "EForceps";
    static constexpr const char* CastName = "Instrument Forceps";
    static constexpr float CloseDuration = 0.25f;

    InstrumentForceps();

    const char* GetClassName() const override { return "InstrumentForceps"; }
    void Serialize(Serializer& serializer, const char* name) override;
    bool Update(float dt, bool buttonHeld, int bodyPart) override;
    void Reset() override;

    void SetSplinter(Splinter* newSplinter) { splinter = newSplinter; }
    bool IsHolding() const { return grabState == 1; }

private:
    void Hold();
    bool Release(int bodyPart);

    Splinter* splinter = nullptr;
    int grabState = 0;
};
