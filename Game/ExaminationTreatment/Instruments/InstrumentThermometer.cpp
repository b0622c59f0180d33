/*
 * Holds on the rear for a target of 1, and hooks Release, which the timed Update calls while the
 * button is up.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentThermometer.h"

#include "Library/Core/Data/Serializer.h"

#include <algorithm>

InstrumentThermometer::InstrumentThermometer()
    : TimedInstrument(int(BodyPart::Rear), 1.0f)
{
}

void InstrumentThermometer::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentThermometer", name);
    SerializeTarget(serializer);
    serializer.EndGroup();
}

void InstrumentThermometer::Release(float dt)
{
    // At dt 0.1 this takes off 0.2, stopping at 0.
    progress = std::max(0.0f, progress - 2.0f * dt);
    ShowProgress();
}
