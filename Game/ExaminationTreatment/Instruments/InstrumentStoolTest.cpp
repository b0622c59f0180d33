/*
 * Ties TimedInstrument to the rear with a default target of one second, kept in its own settings
 * group.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentStoolTest.h"

#include "Library/Core/Data/Serializer.h"

InstrumentStoolTest::InstrumentStoolTest()
    : TimedInstrument(int(BodyPart::Rear), 1.0f)
{
}

void InstrumentStoolTest::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentStoolTest", name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}
