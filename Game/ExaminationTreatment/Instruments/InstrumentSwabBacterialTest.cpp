/*
 * Feeds the shared judging loop with a rubbing rate: the true picks gesture measuring over cursor
 * speed, against a target duration of 1.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentSwabBacterialTest.h"

#include "Library/Core/Data/Serializer.h"

InstrumentSwabBacterialTest::InstrumentSwabBacterialTest()
    : JudgedInstrument(true, 1.0f)
{
}

void InstrumentSwabBacterialTest::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentSwabBacterialTest", name);
    Instrument::Serialize(serializer, name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}
