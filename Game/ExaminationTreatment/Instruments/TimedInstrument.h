// An instrument held on one body part for its target duration (the
// stethoscope on the chest, the thermometer and the stool test on the
// rear). The cursor is pinned for the press; a press that begins on
// another part shows state 2 and fills nothing, and moving the pressed
// cursor changes nothing until the button is released.
#pragma once

#include "Game/ExaminationTreatment/Instruments/Instrument.h"

class TimedInstrument : public Instrument
{
public:
    bool Update(float dt, bool buttonHeld, int bodyPart) override;
    void Reset() override;

    int GetPressPart() const { return pressPart; }

protected:
    TimedInstrument(int requiredPart, float targetDuration);

    // How much of dt a frame of holding on the right part counts.
    virtual float PressWeight(float dt);
    // The button is up in this frame.
    virtual void Release(float dt);

private:
    int requiredPart;
    int pressPart = NoPart;
};
