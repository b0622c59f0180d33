/*
 * Feeds the shared judging loop with plain movement: the false picks cursor speed over rubbing
 * rate, against a target duration of 1.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentUltrasound.h"

#include "Library/Core/Data/Serializer.h"

InstrumentUltrasound::InstrumentUltrasound()
    : JudgedInstrument(false, 1.0f)
{
}

void InstrumentUltrasound::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentUltrasound", name);
    Instrument::Serialize(serializer, name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}
