/*
 * Turns the cursor's pace into progress, but only while the button is held on the part that the
 * first use locked.
 */
#include "Game/ExaminationTreatment/Instruments/JudgedInstrument.h"

JudgedInstrument::JudgedInstrument(bool byRubbing, float targetDuration)
    : Instrument(targetDuration)
    , byRubbing(byRubbing)
{
}

void JudgedInstrument::Reset()
{
    ResetUse();
}

void JudgedInstrument::Measure(float dt, bool)
{
    if (byRubbing)
        UpdateGesture(dt);
    else
        UpdateSpeed(dt);
}

void JudgedInstrument::Animate(float) { }

bool JudgedInstrument::Update(float dt, bool buttonHeld, int bodyPart)
{
    // Measured before any early return, so the pace is followed even with the button up or off the
    // animal.
    Measure(dt, buttonHeld);
    if (bodyPart == NoPart)
        return false;
    if (!buttonHeld)
        return IsDone();
    PressCursor();
    Animate(dt);
    LockOnFirstUse(bodyPart);
    if (bodyPart != lockedPart)
        return IsDone();
    Progress((byRubbing ? JudgeGesture() : JudgeSpeed()) * dt, bodyPart);
    return IsDone();
}
