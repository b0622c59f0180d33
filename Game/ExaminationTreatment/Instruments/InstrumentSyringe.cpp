/*
 * Runs on the shared countdown with a target of 5; Reset also zeroes the countdown and drops the
 * loaded mark, so a reset syringe starts empty.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentSyringe.h"

#include "Library/Core/Data/Serializer.h"

InstrumentSyringe::InstrumentSyringe()
    : CountdownInstrument(false, 5.0f)
{
}

void InstrumentSyringe::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentSyringe", name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}

void InstrumentSyringe::Reset()
{
    ResetCountdownUse();
    countdown = 0.0f;
    loaded = false;
}

void InstrumentSyringe::Load(const String& name)
{
    LoadSubstance(name);
}
