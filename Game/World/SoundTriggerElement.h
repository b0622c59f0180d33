// SoundTriggerElement: sounds of a place. Walking into its triggers plays
// "OnEnter", leaving them plays "OnExit", and while the avatar is inside
// one, the ambient event "OnUpdate" plays again and again, louder the
// nearer the avatar is to the centre of the nearest of its triggers.
//
// Contract:
// - The enter and exit sounds are fire and forget; an empty name plays
//   nothing, and either works without the other.
// - The ambient voice is held from the first frame inside a trigger on; a
//   finished one starts again once the replay countdown, running only while
//   the avatar is inside, has passed: "MinPlayAgainTime" to
//   "MaxPlayAgainTime" seconds after it last started. An ambient event the
//   sound engine does not know is asked for once per reading of the
//   settings.
// - Volume 1 within "RadiusFull" of the trigger's centre, then falling to 0
//   at a quarter of the trigger's x scale; a trigger no wider than that
//   radius plays at 1 within it and at 0 beyond.
// - Reading or writing the settings and destruction give the voice back
//   (stopped) to the sound engine.
// - Main thread only.
#pragma once

#include "Game/World/TriggerElement.h"
#include "Library/Audio/SoundEngine.h"

class TerrainTrigger;

class SoundTriggerElement : public TriggerElement
{
public:
    ~SoundTriggerElement() override;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "SoundTriggerElement"; }
    void Update(float dt) override;
    void OnTriggerEnter() override;
    void OnTriggerLeave() override;

    // The ambient volume at distance from the centre of a trigger of that
    // x scale.
    float VolumeAt(float distance, float triggerScaleX) const;

    const SoundEngine::Voice* GetAmbientVoice() const { return ambientVoice; }
    float GetReplayCountdown() const { return replayCountdown; }

private:
    // Of the element's triggers that hold the tracked object, the nearest.
    TerrainTrigger* FindNearestActiveTrigger() const;
    void UpdateAmbient(float dt, TerrainTrigger& nearest);
    void ReleaseAmbientVoice();

    String onEnter;
    String onExit;
    String onUpdate;
    float radiusFull = 0.0f;
    SoundEngine::Voice* ambientVoice = nullptr;
    float minPlayAgainTime = 0.0f;
    float maxPlayAgainTime = 0.0f;
    float replayCountdown = 0.0f;
    bool ambientMissing = true; // no "OnUpdate", or the engine knows no such event
};
