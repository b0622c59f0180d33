// RegisteredAnimationAgent: the animation side that animals, customers,
// pedestrians and shopkeepers share. Character logic asks for short logical
// names ("Idle", "Walk", "SitDown"), and the data decides which of the
// model's animations each name stands for. One animation plays at a time,
// cross-faded linearly from the one before, and a follow-up can be queued
// to start when the current one has finished.
//
// Contract:
// - The trackers belong to the model; the agent never creates or deletes
//   them, and the model must outlive the agent.
// - A logical name is case-sensitive and may be registered for several
//   animations: each request then plays one of them at random, drawn from
//   the game's one generator.
// - Playing the animation already current restarts nothing: it keeps its
//   clock and takes full weight at once.
// - A cross-fade needs something playing with weight: otherwise the new
//   animation starts at full weight at once. At the end of a cross-fade the
//   old tracker has weight 0 but stays active until a later Play stops it.
// - A queued animation starts, looping, in the first Update after the
//   current one has finished.
// - Main thread only.
#pragma once

#include <map>
#include <string>

namespace Anim {
class AnimationTracker;
class SinewModel;
} // namespace Anim

class RegisteredAnimationAgent
{
public:
    explicit RegisteredAnimationAgent(Anim::SinewModel* model);
    ~RegisteredAnimationAgent();
    RegisteredAnimationAgent(const RegisteredAnimationAgent&) = delete;
    RegisteredAnimationAgent& operator=(const RegisteredAnimationAgent&) = delete;

    // False, registering nothing, when the model has no such animation.
    bool RegisterAnimation(const char* logicalName, const char* animationName);
    // A name not registered plays nothing and stops what played.
    Anim::AnimationTracker* Play(const char* logicalName, float blendSeconds, bool loop);
    Anim::AnimationTracker* PlayNext(const char* logicalName, bool loop);
    // Advances the cross-fade and starts the queued animation; once per
    // frame, before the model's own update.
    void Update(float dt);

    void Stop(Anim::AnimationTracker* tracker);
    void StopCurrent() { Stop(currentTracker); }
    void StopAll();
    bool IsFinished(const Anim::AnimationTracker* tracker) const;
    void SetSpeed(Anim::AnimationTracker* tracker, float factor);
    float GetClock(const Anim::AnimationTracker* tracker) const;

    Anim::AnimationTracker* FindAnimation(const char* logicalName) const;
    Anim::AnimationTracker* PlayTracker(Anim::AnimationTracker* tracker, float blendSeconds, bool loop);

    Anim::AnimationTracker* GetCurrentTracker() const { return currentTracker; }
    Anim::AnimationTracker* GetQueuedTracker() const { return queuedTracker; }
    Anim::AnimationTracker* GetFadingTracker() const { return fadingTracker; }

private:
    bool IsCrossFading() const { return fadeDuration > 0.0f && fadeDuration > fadeTime; }
    // Gives up a cross-fade that was set up but never advanced: the one
    // that was fading out plays again in full.
    void UndoUnstartedFade();
    // The queued animation takes the finished current one's place, at its
    // weight.
    void PromoteQueued();

    Anim::SinewModel* animatedModel;
    Anim::AnimationTracker* currentTracker = nullptr;
    Anim::AnimationTracker* queuedTracker = nullptr;
    Anim::AnimationTracker* fadingTracker = nullptr;
    float fadeTime = 0.0f; // seconds into the cross-fade
    float fadeDuration = 0.0f; // seconds the cross-fade lasts
    std::multimap<std::string, Anim::AnimationTracker*> registry;
};
