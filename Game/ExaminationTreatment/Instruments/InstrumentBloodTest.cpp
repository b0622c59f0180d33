/*
 * Sets up a countdown of five seconds by default that leaves no marks.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentBloodTest.h"

#include "Library/Core/Data/Serializer.h"

InstrumentBloodTest::InstrumentBloodTest()
    : CountdownInstrument(false, 5.0f)
{
}

void InstrumentBloodTest::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentBloodTest", name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}

void InstrumentBloodTest::Reset()
{
    ResetCountdownUse();
    // There is no substance to load, so the full countdown, 5.067 by default, is set here.
    countdown = targetDuration + CountdownMargin;
}
