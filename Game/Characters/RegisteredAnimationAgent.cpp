/*
 * Maps logical names to the model's trackers and steers up to three of them: the current one, the
 * one fading out and the one queued. Play looks a name up and passes the tracker to PlayTracker,
 * which sets up a cut or a cross-fade. Update then shifts the weights each frame and starts the
 * queued tracker once the current one has finished.
 */
#include "Game/Characters/RegisteredAnimationAgent.h"

#include "Game/Characters/GameModel.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include <iterator>

using Anim::AnimationTracker;

RegisteredAnimationAgent::RegisteredAnimationAgent(Anim::SinewModel* model)
    : animatedModel(model)
{
}

RegisteredAnimationAgent::~RegisteredAnimationAgent() = default;

bool RegisteredAnimationAgent::RegisterAnimation(const char* logicalName, const char* animationName)
{
    AnimationTracker* tracker = animatedModel->FindTracker(animationName);
    if (tracker == nullptr)
        return false;
    // A repeated name adds a further entry instead of replacing the first, which gives
    // FindAnimation a choice.
    registry.emplace(logicalName, tracker);
    return true;
}

AnimationTracker* RegisteredAnimationAgent::FindAnimation(const char* logicalName) const
{
    const auto [first, last] = registry.equal_range(logicalName);
    const int count = int(std::distance(first, last));
    if (count == 0)
        return nullptr;
    auto chosen = first;
    if (count > 1)
        std::advance(chosen, RandomRange(0, count));
    return chosen->second;
}

AnimationTracker* RegisteredAnimationAgent::Play(const char* logicalName, float blendSeconds, bool loop)
{
    return PlayTracker(FindAnimation(logicalName), blendSeconds, loop);
}

AnimationTracker* RegisteredAnimationAgent::PlayNext(const char* logicalName, bool loop)
{
    AnimationTracker* tracker = FindAnimation(logicalName);
    queuedTracker = tracker;
    // With nothing current, PlayTracker starts the animation at once and empties the queue again.
    // The loop flag counts only in this case, since Update starts a queued animation looping. An
    // unregistered name clears the queue.
    if (currentTracker == nullptr)
        PlayTracker(tracker, 0.0f, loop);
    return tracker;
}

void RegisteredAnimationAgent::UndoUnstartedFade()
{
    Stop(currentTracker);
    currentTracker = fadingTracker;
    fadingTracker = nullptr;
}

// Lets a new cross-fade start from the follow-up that was already due instead of from the finished
// animation.
void RegisteredAnimationAgent::PromoteQueued()
{
    const float weight = currentTracker->GetWeight();
    Stop(currentTracker);
    queuedTracker->SetLoopCount(0);
    queuedTracker->SetSpeed(1.0f);
    queuedTracker->SetWeight(weight);
    queuedTracker->Start(0.0f);
    currentTracker = queuedTracker;
    queuedTracker = nullptr;
}

AnimationTracker* RegisteredAnimationAgent::PlayTracker(AnimationTracker* tracker, float blendSeconds, bool loop)
{
    // Covers two requests before one Update. If "Walk" plays and "SitDown" then "Idle" are asked
    // for with a blend, "SitDown" still has weight 0; making "Walk" current again lets "Idle" fade
    // from it instead of cutting in.
    if (blendSeconds > 0.0f && fadeDuration > 0.0f && fadeTime == 0.0f)
        UndoUnstartedFade();
    // Forgotten as well as stopped: a stale pointer would stop whatever
    // later plays on that tracker when the next animation is asked for.
    Stop(fadingTracker);
    fadingTracker = nullptr;
    fadeTime = 0.0f;
    fadeDuration = 0.0f;
    const bool alreadyCurrent = tracker == currentTracker;
    float startWeight = 1.0f;
    if (!alreadyCurrent) {
        // Nothing to fade into is a cut: a fade towards nothing would never
        // advance (Update waits for a current tracker), and the old
        // animation would play on in full.
        const bool canFade = tracker != nullptr && currentTracker != nullptr && currentTracker->GetWeight() != 0.0f;
        fadeDuration = canFade ? blendSeconds : 0.0f;
        if (fadeDuration > 0.0f) {
            if (queuedTracker != nullptr && currentTracker->IsFinished())
                PromoteQueued();
            fadingTracker = currentTracker;
            startWeight = 0.0f;
        } else {
            Stop(currentTracker);
        }
    }
    if (tracker != nullptr) {
        // A current animation asked for again 1.2 seconds in goes on from 1.2, while its loop
        // count, speed and weight are set anew. A loop count of 0 means endless.
        const float startClock = alreadyCurrent ? tracker->GetRawLocalClock() : 0.0f;
        tracker->SetLoopCount(loop ? 0 : 1);
        tracker->SetSpeed(1.0f);
        tracker->SetWeight(startWeight);
        tracker->Start(startClock);
    }
    currentTracker = tracker;
    // Each request discards the queue, so a follow-up has to be queued after Play.
    queuedTracker = nullptr;
    return tracker;
}

void RegisteredAnimationAgent::Update(float dt)
{
    if (currentTracker == nullptr)
        return;
    float weight = 1.0f;
    if (IsCrossFading()) {
        fadeTime += dt;
        if (fadeTime >= fadeDuration) {
            fadeTime = 0.0f;
            fadeDuration = 0.0f;
            fadingTracker->SetWeight(0.0f);
            fadingTracker = nullptr;
        } else {
            // In a 0.5 second fade, 0.1 seconds in gives the new animation 0.2 and the old one
            // 0.8.
            weight = fadeTime / fadeDuration;
            fadingTracker->SetWeight(1.0f - weight);
        }
    }
    currentTracker->SetWeight(weight);
    // The zero blend makes this a cut at full weight.
    if (currentTracker->IsFinished() && queuedTracker != nullptr)
        PlayTracker(queuedTracker, 0.0f, true);
}

void RegisteredAnimationAgent::Stop(AnimationTracker* tracker)
{
    // PlayTracker passes null when nothing is fading, so StopTracker has to accept it.
    GameModel::StopTracker(tracker);
}

void RegisteredAnimationAgent::StopAll()
{
    // Goes through the model's whole tracker list, so it also reaches trackers the agent no longer
    // points to.
    for (int i = 0; i < animatedModel->GetTrackerCount(); ++i)
        Stop(animatedModel->GetTracker(i));
    currentTracker = nullptr;
    queuedTracker = nullptr;
    fadingTracker = nullptr;
    fadeTime = 0.0f;
    fadeDuration = 0.0f;
}

bool RegisteredAnimationAgent::IsFinished(const AnimationTracker* tracker) const
{
    // Null counts as finished, so code waiting on an unregistered animation does not wait forever.
    return tracker == nullptr || tracker->IsFinished();
}

void RegisteredAnimationAgent::SetSpeed(AnimationTracker* tracker, float factor)
{
    // The factor lasts until PlayTracker next starts this tracker and sets its speed back to 1.
    if (tracker != nullptr)
        tracker->SetSpeed(factor);
}

float RegisteredAnimationAgent::GetClock(const AnimationTracker* tracker) const
{
    return tracker != nullptr ? tracker->GetRawLocalClock() : 0.0f;
}
