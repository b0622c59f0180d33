// An instrument whose use runs down a countdown while the button is held
// (the blood test, the syringe, the swab, the tube): it succeeds when every
// press during the countdown began on the part the first one did, and
// fails when any began elsewhere. The cursor is pinned for each press and
// its animation runs once over the countdown.
#pragma once

#include "Game/ExaminationTreatment/Instruments/Instrument.h"

class CountdownInstrument : public Instrument
{
public:
    // What the countdown adds to the target, so that the last frame of
    // progress lies inside it.
    static constexpr float CountdownMargin = 0.067f;

    bool Update(float dt, bool buttonHeld, int bodyPart) override;

    float GetCountdown() const { return countdown; }
    bool IsInterrupted() const { return interrupted; }

protected:
    CountdownInstrument(bool leavesMarks, float targetDuration);

    // The part, interruption and use; the countdown is the caller's.
    void ResetCountdownUse();
    // Fills the substance in and starts the countdown.
    void LoadSubstance(const String& name);
    // The first frame of a use.
    virtual void BeginUse() { }

    float countdown = 0.0f;

private:
    void RunDown(float dt);

    bool leavesMarks;
    int pressPart = NoPart;
    bool interrupted = false;
};
