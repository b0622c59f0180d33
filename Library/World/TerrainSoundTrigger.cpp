/*
 * Drives one sound voice from the inside flag that the base trigger carries. Each update either
 * releases the voice, when the tracked object is outside, or makes sure a voice exists, starts it
 * when it is due, and sets its volume and pan from the object's distance. The countdown and the
 * played flag decide when a silent voice may start again. Reading new settings drops the voice, so
 * the next update inside creates one for the new sound.
 */
#include "Library/World/TerrainSoundTrigger.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/IPositionable.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/World/TerrainManager.h"

#include <cmath>

namespace {

GameElementFactory::Registrar<TerrainSoundTrigger> registerTerrainSoundTrigger("TerrainSoundTrigger");

// Closer than this, the sound has no direction; a fade shorter than this
// has no slope.
constexpr float Near = 0.01f;

} // namespace

TerrainSoundTrigger::TerrainSoundTrigger()
{
    SetArchetype(TerrainManager::Instance()->FindArchetype(VolumeArchetype));
}

TerrainSoundTrigger::~TerrainSoundTrigger()
{
    ReleaseVoice();
}

void TerrainSoundTrigger::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("TerrainSoundTrigger", name);
    if (SerializeElementGroup(serializer, name)) {
        serializer.SerializeString("Sound", sound);
        serializer.SerializeFloat("RadiusFull", radiusFull);
        serializer.SerializeFloat("MinPlayAgainTime", minPlayAgainTime);
        serializer.SerializeFloat("MaxPlayAgainTime", maxPlayAgainTime);
        serializer.SerializeBool("PlayOnce", playOnce);
        serializer.SerializeBool("AvatarView", avatarView);
    }
    serializer.EndGroup();
    // A voice of the sound named before would go on playing it.
    if (serializer.IsReading())
        ReleaseVoice();
}

void TerrainSoundTrigger::ReleaseVoice()
{
    // Update comes here in every frame spent outside, so having no voice is a normal case.
    if (voice == nullptr)
        return;
    voice->Stop();
    SoundEngine::Instance()->ReleaseVoice(voice);
}

void TerrainSoundTrigger::Update(float dt)
{
    TerrainTrigger::Update(dt);
    // Clearing the played flag is what lets a "PlayOnce" sound play again on the next entry.
    if (!IsInside()) {
        ReleaseVoice();
        played = false;
        return;
    }
    if (sound.Length() == 0)
        return;
    // The voice is created on the first frame inside, not on loading. If none could be created,
    // the next frame tries again.
    if (voice == nullptr)
        voice = SoundEngine::CreateVoice(sound.CStr());
    // The order of these tests matters: StartWhenDue counts down and may start the voice, so it
    // must run only for a voice that exists and is silent. Volume and pan are then set in every
    // sounding frame, the starting one included.
    if (voice == nullptr || (!voice->IsPlaying() && !StartWhenDue(dt)))
        return;
    const float distance = std::sqrt(GetDistanceSquared());
    voice->SetVolume(ComputeVolume(distance));
    voice->SetPan(ComputePan(distance));
}

bool TerrainSoundTrigger::StartWhenDue(float dt)
{
    // The countdown runs only while the sound is silent and starts at 0, so
    // the first entry plays at once.
    countdown -= dt;
    if (playOnce) {
        if (played)
            return false;
        played = true;
    } else {
        if (countdown >= 0.0f)
            return false;
        // The next wait is drawn when the sound starts but runs down only after it ends. With
        // times 4 and 10 and a random value of 0.5, the silence lasts 7 seconds.
        countdown = minPlayAgainTime + RandomFloat() * (maxPlayAgainTime - minPlayAgainTime);
    }
    voice->Play();
    return true;
}

// With "RadiusFull" 2 and an x scale of 40, silence begins at 10, so a distance of 6 gives 1 - 4 /
// 8 = 0.5.
float TerrainSoundTrigger::ComputeVolume(float distance) const
{
    if (distance <= radiusFull)
        return 1.0f;
    const float silent = GetScaling().x * SilentScaleShare;
    // The two radii nearly coincide, so the slope below would divide by almost zero.
    if (std::fabs(silent - radiusFull) < Near)
        return 0.0f;
    return Clamp(1.0f - (distance - radiusFull) / (silent - radiusFull), 0.0f, 1.0f);
}

float TerrainSoundTrigger::ComputePan(float distance) const
{
    return avatarView ? AvatarViewPan(distance) : CameraViewPan();
}

float TerrainSoundTrigger::AvatarViewPan(float distance) const
{
    const IPositionable* tracked = GetTrackedObject();
    if (distance < Near || tracked == nullptr)
        return 0.0f;
    const Matrix4& frame = *tracked->GetTransform();
    // This points from the trigger to the object, which is why the pan negates x. For an unrotated
    // object at the origin and a trigger at x = 5, the direction is -1 in x and the pan becomes
    // +1.
    Vector3 direction = frame.GetTranslation() - transform.GetTranslation();
    direction.Normalize();
    const Vector3 local = frame.GetRotation().Inverse().Transform(direction);
    return Clamp(-local.x, -1.0f, 1.0f);
}

float TerrainSoundTrigger::CameraViewPan() const
{
    // Across the view, the volume's own radius is the width from the
    // middle to one side.
    const float width = GetScaling().x;
    // Guards the division below. With a width of 20, a trigger 5 units to the side in view space
    // pans by 0.25, and from 20 units on it pans fully.
    if (width < Near)
        return 0.0f;
    Vector3 inView;
    GraphicsManager::Instance()->GetMatrix(MatrixStack::View).TransformPoint(inView, transform.GetTranslation());
    return Clamp(inView.x / width, -1.0f, 1.0f);
}
