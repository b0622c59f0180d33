/*
 * Drives a grab and drag instead of a timed use, so the target duration is 0 and the progress
 * helpers are not called. Hold moves grabState from 0 to 1 on a successful grab, and Release
 * either puts it back or finishes the use.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentForceps.h"

#include "Game/ExaminationTreatment/Splinter.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Core/Data/Serializer.h"

InstrumentForceps::InstrumentForceps()
    : Instrument(0.0f)
{
}

void InstrumentForceps::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentForceps", name);
    serializer.EndGroup();
}

void InstrumentForceps::Reset()
{
    // A pulled splinter leaves the state at success; kept after the reset,
    // every later frame would report the pull done again.
    state = Idle;
    completedPart = NoPart;
    grabState = 0;
    SetCursorFrame(0);
}

bool InstrumentForceps::Update(float, bool buttonHeld, int bodyPart)
{
    // Hold and Release use the cursor without checking it and rely on this test.
    if (cursor == nullptr)
        return false;
    if (buttonHeld) {
        Hold();
        return IsDone();
    }
    cursor->AnimateToFirstFrame(CloseDuration);
    return Release(bodyPart);
}

void InstrumentForceps::Hold()
{
    cursor->Press(PressScale, PressDuration);
    cursor->AnimateToLastFrame(CloseDuration);
    if (cursor->GetCurrentFrame() != cursor->GetLastFrame() || splinter == nullptr)
        return;
    if (grabState == 0) {
        // A failed grab is tried again on each held frame while the forceps are closed; dragging
        // starts on the frame after a successful one.
        if (splinter->TryGrab(cursor->position)) {
            splinter->SetGrabbed(true);
            grabState = 1;
        }
    } else {
        splinter->Drag(cursor->position, false);
    }
}

bool InstrumentForceps::Release(int bodyPart)
{
    // grabState becomes 1 only after Hold has found a splinter, which is why it is used here
    // unchecked.
    if (grabState == 1) {
        if (bodyPart != NoPart) {
            // Let go over the animal: the splinter shows at its place again.
            grabState = 0;
            splinter->SetGrabbed(false);
        } else {
            splinter->Drag(cursor->position, true);
            // The splinter takes its last position from the cursor before it is removed. grabState
            // stays 1 until Reset clears it.
            splinter->Remove();
            cursor->SetFrame(0);
            state = Succeeded;
            return true;
        }
    }
    return IsDone();
}
