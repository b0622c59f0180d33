// SoundEngine::Voice: one playing instance of an event (see SoundEngine.h).
#include "Library/Audio/Sample.h"
#include "Library/Audio/SampleManager.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>

// Turns a drawn event into sound: InitFromEvent fixes volume and pitch, Play only raises a
// request, and the next Update fetches a sample by the event's name and starts it through
// AttachSample. Levels are combined with the group's settings and pushed to the sample; with no
// sample held they are just remembered. Update also steps the fades and lets go of a sample that
// has stopped.
void SoundEngine::Voice::InitFromEvent(const AudioEvent& source)
{
    // The pointer is cleared without stopping the sample, so a playing voice must be stopped
    // before it is set up again.
    sample = nullptr;
    volumeFactor = 1.0f;
    pan = 0.0f;
    playRequested = false;
    fadeState = NoFade;
    fadeSpeed = 1.0f;
    fadeProgress = 0.0f;
    event = source;
    // Reads the copy made just above, so the event must be assigned first. Volume 0.8, variation
    // 0.6 and a draw of 0.5 sum to 1.1, cut to 1; pitch has only the floor of 0.
    volume = std::clamp(RandomSignedFloat() * event.volumeVariation + event.volume, 0.0f, 1.0f);
    pitch = std::max(RandomSignedFloat() * event.pitchVariation + event.pitch, 0.0f);
}

const SoundEngine::GroupSettings& SoundEngine::Voice::Group() const
{
    return SoundEngine::Instance()->GetGroupSettings(event.group);
}

void SoundEngine::Voice::ApplyVolume()
{
    if (sample == nullptr)
        return;
    float fade = 1.0f;
    if (fadeState == FadingOut)
        fade = std::clamp(1.0f - fadeProgress, 0.0f, 1.0f);
    else if (fadeState == FadingIn)
        fade = std::clamp(fadeProgress, 0.0f, 1.0f);
    // Volume 0.8 in a group at 0.5, a quarter into a fade-out, gives 0.8 * 0.5 * 0.75 = 0.3 at
    // factor 1.
    sample->SetVolume(volume * Group().volume * fade * volumeFactor);
}

void SoundEngine::Voice::ApplyPitchAndPan()
{
    if (sample == nullptr)
        return;
    sample->SetPitch(Group().pitch * pitch);
    sample->SetPan(std::clamp(Group().pan + pan, -1.0f, 1.0f));
}

void SoundEngine::Voice::ApplyAll()
{
    ApplyVolume();
    ApplyPitchAndPan();
}

void SoundEngine::Voice::Play()
{
    playRequested = true;
    fadeState = NoFade;
    ApplyAll();
}

void SoundEngine::Voice::FadeIn()
{
    if (sample == nullptr || !sample->IsPlaying())
        Play();
    // Must follow Play, which resets the state to NoFade.
    fadeState = FadingIn;
    fadeProgress = 0.0f;
}

void SoundEngine::Voice::FadeOut()
{
    if (sample == nullptr || !sample->IsPlaying())
        return;
    fadeState = FadingOut;
    fadeProgress = 0.0f;
}

void SoundEngine::Voice::Stop()
{
    fadeState = NoFade;
    DetachSample();
}

void SoundEngine::Voice::DetachSample()
{
    if (sample != nullptr)
        sample->Stop();
    sample = nullptr;
}

bool SoundEngine::Voice::IsPlaying() const
{
    return sample != nullptr && sample->IsPlaying();
}

void SoundEngine::Voice::SetVolume(float factor)
{
    volumeFactor = factor;
    ApplyVolume();
}

void SoundEngine::Voice::SetPan(float newPan)
{
    pan = newPan;
    if (sample != nullptr)
        sample->SetPan(std::clamp(Group().pan + pan, -1.0f, 1.0f));
}

void SoundEngine::Voice::AttachSample(Sample* attached)
{
    if (attached == nullptr)
        return;
    sample = attached;
    // Applied before the start so that the sample does not begin at old levels; a fade-in begins
    // at 0.
    ApplyAll();
    if (!sample->IsPlaying()) {
        sample->Play(event.isLooping);
        playRequested = false;
    }
    ApplyAll();
}

bool SoundEngine::Voice::StepFade(float dt)
{
    // At speed 1, progress 0.9 and a dt of 0.25 make 1.15, cut to 1, which ends the fade.
    fadeProgress = std::clamp(dt * fadeSpeed + fadeProgress, 0.0f, 1.0f);
    return fadeProgress >= 1.0f;
}

void SoundEngine::Voice::Update(float dt)
{
    if (playRequested && sample == nullptr)
        AttachSample(SampleManager::Instance()->GetSample(event.GetName()));
    if (sample == nullptr)
        return;
    if (!sample->IsPlaying()) {
        // A one-shot ran out; the voice keeps its settings and may play again.
        sample = nullptr;
        return;
    }
    if (fadeState == FadingOut) {
        if (StepFade(dt)) {
            fadeProgress = 0.0f;
            Stop();
            fadeState = NoFade;
        }
        ApplyVolume();
    } else if (fadeState == FadingIn) {
        if (StepFade(dt)) {
            fadeProgress = 0.0f;
            fadeState = NoFade;
        }
        ApplyVolume();
    }
}
