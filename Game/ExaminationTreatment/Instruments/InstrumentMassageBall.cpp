/*
 * Extends the judged movement of JudgedInstrument with a cursor shake, whose two offsets are read
 * from the settings beside the speed values and the target.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentMassageBall.h"

#include "Library/Core/Data/Serializer.h"
#include "Game/ExaminationTreatment/ToolCursor.h"

InstrumentMassageBall::InstrumentMassageBall()
    : JudgedInstrument(false, 1.0f)
{
}

void InstrumentMassageBall::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentUltrasound", name);
    Instrument::Serialize(serializer, name);
    SerializeTarget(serializer);
    serializer.SerializeInt("Max Shake Offset X", maxShakeX);
    serializer.SerializeInt("Max Shake Offset Y", maxShakeY);
    serializer.EndGroup();
}

void InstrumentMassageBall::Measure(float dt, bool buttonHeld)
{
    // The base measurement has to run on every frame, held or not; only the shake depends on the
    // button.
    JudgedInstrument::Measure(dt, buttonHeld);
    if (buttonHeld && cursor != nullptr) {
        cursor->shakeX = maxShakeX;
        cursor->shakeY = maxShakeY;
    }
}
