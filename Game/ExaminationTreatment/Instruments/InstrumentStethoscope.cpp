/*
 * Weights each press by the time since it began. Release marks the press as over, and the next
 * PressWeight call restarts the time.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentStethoscope.h"

#include "Library/Core/Data/Serializer.h"

#include <cmath>
#include <numbers>

InstrumentStethoscope::InstrumentStethoscope()
    : TimedInstrument(int(BodyPart::Chest), 1.0f)
{
}

void InstrumentStethoscope::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentStethoscope", name);
    SerializeTarget(serializer);
    serializer.SerializeFloat("Button Down Progress Duration", pressDuration);
    KeepPositive(serializer, pressDuration, "Button Down Progress Duration");
    serializer.EndGroup();
}

float InstrumentStethoscope::PressWeight(float dt)
{
    if (freshPress) {
        downTime = 0.0f;
        freshPress = false;
    }
    downTime += dt;
    // At the default 0.33 the weight peaks at 1 after 0.165 seconds and is 0 from 0.33 on.
    return downTime < pressDuration ? std::sin(downTime * std::numbers::pi_v<float> / pressDuration) : 0.0f;
}

void InstrumentStethoscope::Release(float)
{
    // Without this, downTime would run on and later presses would weigh nothing.
    freshPress = true;
}
