/*
 * Fills progress while a press that began on the required part is held; Update pins the cursor for
 * the press and unpins it on release.
 */
#include "Game/ExaminationTreatment/Instruments/TimedInstrument.h"

TimedInstrument::TimedInstrument(int requiredPart, float targetDuration)
    : Instrument(targetDuration)
    , requiredPart(requiredPart)
{
}

void TimedInstrument::Reset()
{
    ResetUse();
    Pin(false);
    pressPart = NoPart;
}

float TimedInstrument::PressWeight(float)
{
    return 1.0f;
}

void TimedInstrument::Release(float) { }

bool TimedInstrument::Update(float dt, bool buttonHeld, int bodyPart)
{
    // Ahead of the early return, so an instrument also falls back while off the animal.
    if (!buttonHeld)
        Release(dt);
    if (bodyPart == NoPart && !IsPinned())
        return false;
    if (buttonHeld) {
        PinPress(bodyPart, pressPart);
        // The part where the press began decides, not the one now under the cursor.
        if (pressPart == requiredPart) {
            const float weight = PressWeight(dt);
            LockOnFirstUse(requiredPart);
            if (lockedPart == requiredPart)
                Progress(dt * weight, requiredPart);
        } else {
            state = WrongPart;
        }
    } else {
        Pin(false);
    }
    return ReleaseWhenDone();
}
