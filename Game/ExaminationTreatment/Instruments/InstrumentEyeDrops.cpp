/*
 * Adds held time over the eyes to the progress, while a separate timer places drops wherever on
 * the animal the button is held. Frames beside the animal change nothing.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentEyeDrops.h"

#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Library/Core/Data/Serializer.h"

InstrumentEyeDrops::InstrumentEyeDrops()
    : Instrument(4.0f)
{
}

void InstrumentEyeDrops::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentEyeDrops", name);
    SerializeTarget(serializer);
    serializer.SerializeFloat("Drop emit interval", dropInterval);
    serializer.EndGroup();
}

void InstrumentEyeDrops::Reset()
{
    ResetUse();
    if (billboards != nullptr)
        billboards->HideAll();
    dropTimer = 0.0f;
    dropInterval = DefaultDropInterval;
}

bool InstrumentEyeDrops::Update(float dt, bool buttonHeld, int bodyPart)
{
    constexpr int Eyes = int(BodyPart::Eyes);
    if (bodyPart == NoPart)
        return false;
    if (!buttonHeld) {
        // A zero timer makes the next held frame place a drop at once, so every new press starts
        // with one.
        dropTimer = 0.0f;
        return IsDone();
    }
    dropTimer -= dt;
    if (dropTimer <= 0.0f) {
        dropTimer = dropInterval;
        if (billboards != nullptr)
            billboards->Add("EEyeDrops", hitPoint.x, hitPoint.y, hitPoint.z);
    }
    PressCursor();
    if (bodyPart != Eyes) {
        // This state does not count as done, and the progress made on the eyes is kept.
        state = WrongPart;
        return false;
    }
    LockOnFirstUse(Eyes);
    Progress(dt, Eyes);
    return IsDone();
}
