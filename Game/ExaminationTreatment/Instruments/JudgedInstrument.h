// An instrument moved over the animal, judged every frame by how close the
// cursor's speed (or, for the bacterial swab, its rubbing rate) is to the
// perfect one: a frame at the perfect pace counts whole, a frame outside
// the spread not at all. The first part used locks it; moving off only
// pauses the use, which never fails and never pins the cursor.
#pragma once

#include "Game/ExaminationTreatment/Instruments/Instrument.h"

class JudgedInstrument : public Instrument
{
public:
    bool Update(float dt, bool buttonHeld, int bodyPart) override;
    void Reset() override;

protected:
    JudgedInstrument(bool byRubbing, float targetDuration);

    // Every frame, before the part is looked at.
    virtual void Measure(float dt, bool buttonHeld);
    // Every frame the button is held on the animal.
    virtual void Animate(float dt);

private:
    bool byRubbing;
};
