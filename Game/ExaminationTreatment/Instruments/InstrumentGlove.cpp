/*
 * Adds a looping cursor animation to the judged movement of JudgedInstrument, timed apart from the
 * progress.
 */
#include "Game/ExaminationTreatment/Instruments/InstrumentGlove.h"

#include "Library/Core/Data/Serializer.h"

InstrumentGlove::InstrumentGlove()
    : JudgedInstrument(false, 5.0f)
{
}

void InstrumentGlove::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("InstrumentGlove", name);
    Instrument::Serialize(serializer, name);
    SerializeTarget(serializer);
    serializer.SerializeFloat("Animation Playback Time", playbackTime);
    // Animate divides by this time, so it must not be zero.
    KeepPositive(serializer, playbackTime, "Animation Playback Time");
    serializer.EndGroup();
}

void InstrumentGlove::Reset()
{
    JudgedInstrument::Reset();
    animationCountdown = 0.0f;
    SetCursorFrame(0);
}

void InstrumentGlove::Animate(float dt)
{
    animationCountdown -= dt;
    // Starting from 0, the first call loads the full time and shows frame 0. With 5 frames and
    // 0.125 of 0.25 seconds left, the frame is 4 * 0.5, or 2.
    if (animationCountdown <= 0.0f)
        animationCountdown = playbackTime;
    SetCursorFrame(int(float(GetCursorFrameCount() - 1) * (1.0f - animationCountdown / playbackTime)));
}
