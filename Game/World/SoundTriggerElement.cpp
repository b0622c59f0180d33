/*
 * Plays one-shot sounds on entering and leaving, and runs one held voice for the ambience. Each
 * Update looks for the nearest active trigger and, if there is one, lets UpdateAmbient create the
 * voice, restart it and set its volume. Serialize drops the voice and resets the countdown, so the
 * next Update inside a trigger starts afresh with the current event name.
 */
#include "Game/World/SoundTriggerElement.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainTrigger.h"

#include <algorithm>
#include <cmath>

static GameElementFactory::Registrar<SoundTriggerElement> registerSoundTriggerElement("SoundTriggerElement");

SoundTriggerElement::~SoundTriggerElement()
{
    ReleaseAmbientVoice();
}

void SoundTriggerElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("SoundTriggerElement", name);
    TriggerElement::Serialize(serializer, name);
    serializer.SerializeString("OnUpdate", onUpdate);
    serializer.SerializeString("OnEnter", onEnter);
    serializer.SerializeString("OnExit", onExit);
    serializer.SerializeFloat("RadiusFull", radiusFull);
    serializer.SerializeFloat("MinPlayAgainTime", minPlayAgainTime);
    serializer.SerializeFloat("MaxPlayAgainTime", maxPlayAgainTime);
    serializer.EndGroup();
    ReleaseAmbientVoice();
    replayCountdown = 0.0f;
    // An empty name counts as missing from the start, so no voice is ever requested for it.
    ambientMissing = onUpdate.Length() == 0;
}

void SoundTriggerElement::ReleaseAmbientVoice()
{
    // A looping ambience would never stop by itself, and a released voice
    // goes back to the pool only once it has stopped.
    if (ambientVoice == nullptr)
        return;
    ambientVoice->Stop();
    SoundEngine::Instance()->ReleaseVoice(ambientVoice);
}

void SoundTriggerElement::OnTriggerEnter()
{
    if (onEnter.Length() > 0)
        SoundEngine::Instance()->PlaySound(onEnter.CStr());
}

void SoundTriggerElement::OnTriggerLeave()
{
    if (onExit.Length() > 0)
        SoundEngine::Instance()->PlaySound(onExit.CStr());
}

void SoundTriggerElement::Update(float dt)
{
    TriggerElement::Update(dt);
    // Outside the triggers neither the countdown nor the voice's volume is touched.
    if (TerrainTrigger* nearest = FindNearestActiveTrigger())
        UpdateAmbient(dt, *nearest);
}

TerrainTrigger* SoundTriggerElement::FindNearestActiveTrigger() const
{
    TerrainTrigger* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const String& name : triggerNames) {
        TerrainTrigger* trigger = TerrainManager::Instance()->FindActiveTrigger(name.CStr());
        if (trigger == nullptr)
            continue;
        const float distance = trigger->GetDistanceSquared();
        // The first active trigger is taken whatever its distance; on a tie the earlier name
        // stays. Squared distances are enough for comparing.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = trigger;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void SoundTriggerElement::UpdateAmbient(float dt, TerrainTrigger& nearest)
{
    // Falls below zero while a long sound is still playing, so that sound may restart as soon as
    // it ends.
    replayCountdown -= dt;
    if (ambientVoice == nullptr && !ambientMissing) {
        ambientVoice = SoundEngine::CreateVoice(onUpdate.CStr());
        // The engine has said so once; asking every frame would only repeat it.
        ambientMissing = ambientVoice == nullptr;
    }
    if (ambientVoice == nullptr)
        return;
    if (!ambientVoice->IsPlaying() && replayCountdown < 0.0f) {
        ambientVoice->Play();
        // Counted from the start of the sound, not its end. With times of 5 and 15 and a draw of
        // 0.4 the wait is 9 seconds.
        replayCountdown = minPlayAgainTime + RandomFloat() * (maxPlayAgainTime - minPlayAgainTime);
    }
    // Asked again after Play, so a sound that has just started gets its volume in the same frame.
    if (ambientVoice->IsPlaying())
        ambientVoice->SetVolume(VolumeAt(std::sqrt(nearest.GetDistanceSquared()), nearest.GetScale()->x));
}

float SoundTriggerElement::VolumeAt(float distance, float triggerScaleX) const
{
    if (distance <= radiusFull)
        return 1.0f;
    // For an x scale of 40 and a full radius of 4 the fade is 10 - 4 = 6 long, so a distance of 7
    // gives 1 - 3 / 6 = 0.5.
    const float fadeLength = 0.25f * triggerScaleX - radiusFull;
    // Without this a fade length of zero would be divided by, and a negative one would make the
    // volume rise with distance.
    if (fadeLength <= 0.0f)
        return 0.0f;
    return std::clamp(1.0f - (distance - radiusFull) / fadeLength, 0.0f, 1.0f);
}
