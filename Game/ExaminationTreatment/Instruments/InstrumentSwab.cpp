/*
 * Sets up a countdown that leaves marks and has to be loaded before each use.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentSwab.h"

#include "Library/Core/Data/Serializer.h"
#include "Game/ExaminationTreatment/BillboardManager.h"

InstrumentSwab::InstrumentSwab()
    : CountdownInstrument(true, 1.0f)
{
}

void InstrumentSwab::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentSwab", name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}

void InstrumentSwab::Reset()
{
    ResetCountdownUse();
    // Only Load fills the countdown, so it has to come after Reset; by default it then holds
    // 1.067.
    countdown = 0.0f;
    loaded = false;
    if (billboards != nullptr)
        billboards->HideAll();
}

void InstrumentSwab::Load(const String& name)
{
    LoadSubstance(name);
}
