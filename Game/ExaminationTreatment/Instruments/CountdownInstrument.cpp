/*
 * Runs a use against a countdown that only moves while the button is held; letting go pauses it
 * and unpins the cursor. Each frame runs the countdown down first, then locks the part on the
 * first use, then adds progress or marks an interruption. RunDown therefore judges the use before
 * the current frame's progress has been added.
 */
#include "Game/ExaminationTreatment/Instruments/CountdownInstrument.h"

#include "Game/ExaminationTreatment/BillboardManager.h"

#include <algorithm>

CountdownInstrument::CountdownInstrument(bool leavesMarks, float targetDuration)
    : Instrument(targetDuration)
    , leavesMarks(leavesMarks)
{
}

void CountdownInstrument::ResetCountdownUse()
{
    // Unpinning matters as much as clearing the part: PinPress records a new part only while the
    // cursor is unpinned.
    ResetUse();
    Pin(false);
    pressPart = NoPart;
    interrupted = false;
}

void CountdownInstrument::LoadSubstance(const String& name)
{
    SetSubstance(name);
    countdown = targetDuration + CountdownMargin;
}

bool CountdownInstrument::Update(float dt, bool buttonHeld, int bodyPart)
{
    // A pinned press goes on even when the part under the cursor becomes NoPart.
    if (bodyPart == NoPart && !IsPinned())
        return false;
    if (buttonHeld) {
        PinPress(bodyPart, pressPart);
        if (leavesMarks && billboards != nullptr)
            billboards->Add(substance.CStr(), hitPoint.x, hitPoint.y, hitPoint.z);
        RunDown(dt);
        if (LockOnFirstUse(pressPart))
            BeginUse();
        // Compares the part where this press began, not the one now under the cursor.
        if (lockedPart == pressPart) {
            progress = std::min(progress + dt, targetDuration);
            ShowProgress();
        } else {
            interrupted = true;
        }
    } else {
        Pin(false);
    }
    return ReleaseWhenDone();
}

void CountdownInstrument::RunDown(float dt)
{
    countdown -= dt;
    if (countdown <= 0.0f) {
        countdown = 0.0f;
        // Update adds this frame's time only after RunDown, so the last frame is counted here
        // before judging.
        if (lockedPart == pressPart)
            progress += dt;
        state = progress >= targetDuration && !interrupted ? Succeeded : Failed;
        completedPart = lockedPart;
    }
    // With 11 frames, a target of 5 and 2.5 left, this gives 10 * 0.5, frame 5.
    SetCursorFrame(int(float(GetCursorFrameCount() - 1) * (1.0f - countdown / targetDuration)));
}
