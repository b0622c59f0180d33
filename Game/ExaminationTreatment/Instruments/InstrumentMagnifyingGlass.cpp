/*
 * Gives JudgedInstrument a default target of one second and a settings group holding the speed
 * values and that target.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentMagnifyingGlass.h"

#include "Library/Core/Data/Serializer.h"

InstrumentMagnifyingGlass::InstrumentMagnifyingGlass()
    : JudgedInstrument(false, 1.0f)
{
}

void InstrumentMagnifyingGlass::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentMagnifyingGlass", name);
    Instrument::Serialize(serializer, name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}
