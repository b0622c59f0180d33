// TerrainSoundTrigger: a trigger volume that plays a sound while the
// tracked object (the avatar) stands in it: a brook, a barking yard, the
// wind on a hill. The volume is the sphere of "Trigger_Sphere" scaled by
// the element.
//
// Contract:
// - On entry the sound plays at once; with "PlayOnce" once per entry, else
//   again "MinPlayAgainTime" to "MaxPlayAgainTime" seconds after it ended,
//   for as long as the object stays inside. Leaving stops and releases the
//   voice.
// - Volume: full within "RadiusFull" of the trigger's position, falling
//   linearly to silence at a quarter of the element's x scale.
// - Pan: with "AvatarView" from the object's own frame, else from the
//   trigger's place across the camera's view.
// - The voice belongs to the trigger and is released when it dies.
// - Main thread only.
#pragma once

#include "Library/Audio/SoundEngine.h"
#include "Library/World/TerrainTrigger.h"

class TerrainSoundTrigger : public TerrainTrigger
{
public:
    // The volume's model; its sphere has radius 1.
    static constexpr const char* VolumeArchetype = "Trigger_Sphere";
    // The sound falls silent at this share of the element's x scale.
    static constexpr float SilentScaleShare = 0.25f;

    TerrainSoundTrigger();
    ~TerrainSoundTrigger() override;

    const char* GetClassName() const override { return "TerrainSoundTrigger"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;

    const String& GetSound() const { return sound; }
    SoundEngine::Voice* GetVoice() const { return voice; }
    float GetCountdown() const { return countdown; }
    // The voice's volume and pan for the tracked object where it stands.
    float ComputeVolume(float distance) const;
    float ComputePan(float distance) const;

private:
    void ReleaseVoice();
    // Whether the voice should sound this frame; starts it when its time
    // has come.
    bool StartWhenDue(float dt);
    float AvatarViewPan(float distance) const;
    float CameraViewPan() const;

    String sound;
    float radiusFull = 0.0f;
    float minPlayAgainTime = 0.0f;
    float maxPlayAgainTime = 0.0f;
    SoundEngine::Voice* voice = nullptr;
    float countdown = 0.0f;
    bool playOnce = false;
    bool played = false;
    bool avatarView = true;
};
