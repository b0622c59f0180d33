// Script: a short scripted sequence of the yard (leading a horse out of its
// stall, saddling, feeding, a paddock horse grazing), written as a body of
// primitive calls that is evaluated again from its top in every pass.
//
// How a body runs: every primitive call takes the next index of the pass;
// only the primitive whose index is the current step acts, and it completes
// the step at once or once what it waits for has happened. A frame runs
// passes until the step stops moving (at most MaxPasses), so the steps that
// complete at once follow each other in the same frame and a frame ends at
// the first step that has to wait.
//
// Contract:
// - A body calls the same primitives in the same order in every pass; it
//   may branch on a parameter, never on anything that changes while it
//   runs. Values are passed between steps through the primitives' returns
//   (a Wait fed by RandomFloatValue draws its number once).
// - The owner fills GetParameters before the first Update, calls Update
//   once per frame and deletes the script once IsFinished. A finished
//   script that is updated again does nothing.
// - A script owns its nested scripts. A blocking one runs instead of the
//   body until it finishes; a parallel one runs after the body in every
//   pass. Nested scripts share their parent's world.
// - A name the factory does not know starts nothing and completes its
//   step; so do the primitives on a model or object that is missing (the
//   world answers "done" for it). Nothing is reported beyond the factory's
//   message.
// - Random values come from the game's one generator.
// - The stalls, the paddock and the avatar start scripts as HorseScripts:
//   the maker this engine registers makes the named script and copies the
//   owner's parameters into it.
// - Main thread only.
#pragma once

#include "Game/Horses/HorseScript.h"
#include "Game/Horses/ScriptParameters.h"
#include "Library/Core/Base/Factory.h"
#include "Library/Core/Math/MathHelpers.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class ScriptWorld;

class Script : public HorseScript
{
public:
    // The kinds of value a step keeps.
    static constexpr int WaitTimeValue = 0;
    static constexpr int RandomValue = 1;
    // The first pass of a frame and up to 100 more.
    static constexpr int MaxPasses = 101;

    Script();
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void Update(float dt) override;

    bool IsFinished() const override { return finished; }
    ScriptParameters& GetParameters() override { return parameters; }
    int GetStep() const { return step; }
    // The game's yard unless set; set it before the first Update.
    void SetWorld(ScriptWorld* acting) { world = acting; }

protected:
    // The standing loop every horse returns to after a scripted animation.
    static constexpr const char* HorseIdleLoop = "GenericHorse_IdleLoop";

    // The scripts give their angles in degrees.
    static constexpr float Radians(float degrees) { return degrees * Pi / 180.0f; }

    virtual void Body();

    // Flow and time.
    void End();
    void Wait(float seconds);
    float RandomFloatValue(float min, float max);
    int RandomIntValue(int min, int max);
    void Restart();
    bool IsCurrentStep();
    void CompleteStep();
    bool HasStepValue(int kind) const;
    float GetStepValue(int kind);
    void SetStepValue(int kind, float value);

    // Nested scripts.
    void RunScript(const char* name);
    void StartScript(const char* name);

    // Game models, by the name of their entry in the parameters' models.
    void MoveTo(const char* name, const Vector3& target, float speed);
    void WaitUntilStopped(const char* name);
    void SetRotationY(const char* name, float angle);
    void SetOrientation(const char* name, const Matrix3& orientation);
    void SetModelPosition(const char* name, const Vector3& position);
    void PlayAnimation(const char* name, const char* animation, bool loop, float speed);
    void PlayAnimationTimes(const char* name, const char* animation, int loopCount);
    void StopAnimation(const char* name, const char* animation);
    void StopAllAnimations(const char* name);
    void WaitAnimationDone(const char* name, const char* animation);
    void CrossFade(const char* name, const char* from, const char* to, float blendTime, bool loop, float speed);
    void PlayInterlude(
        const char* name, const char* base, const char* interlude, float blendTime, bool loop, float speed);
    void PlayModelAnimation(GameModel* model, const char* animation, bool loop, float speed);
    void StopModelAnimation(GameModel* model, const char* animation);

    // Objects, by the name of their entry in the parameters' objects.
    void PlayObjectAnimation(const char* name, const char* animation, bool loop, float speed);
    void WaitObjectAnimationDone(const char* name, const char* animation);
    void FillTrough(Stall* stall, int food);

    // The avatar (the model "avatar").
    void LockAvatar(bool locked);
    void ResumeAvatarWalking();
    void UpdateCarriedItemAnimations();
    void RestartCarriedItemLoops(float speed);
    void EndBucketTip();
    void TakeHorse(int horseIndex);
    void ReleaseHorse();
    void SaddleHorse(int horseIndex);
    void UnsaddleHorse();
    void FinishMount();

    // The horse (the object "horse").
    void ResetHorsePose();
    void CancelHorsePath();
    void SetHorsePosition(const Vector3& position);
    void LeadHorseAlongWayPoints(bool initRiding);
    void LeadHorseTo(const Vector3& target);
    void AdvanceHorseGait();
    void WaitHorsePathDone();
    void FollowPath(bool randomPause);
    void WaitHorsePathDoneOrPaused();
    void TurnHorse(float heading);
    void WaitHorseTurned();
    void PlaceHorseAtPosition();
    void WaitHorsePlaced();
    void CloseStallGate();
    void CloseStableDoor();
    void PutHorseInPaddock(int horseIndex);

    // The yard and the game state.
    void PlaySound(const char* event);
    void PlaySoundAt(const char* event, const Vector3& position);
    void SetPaddockZoomFlag(bool on);
    void OpenYardGate();
    void CloseYardGate();
    void WaitForYardGate();

    // The avatar's animation speed of the yard's settings, read anew in
    // every pass.
    float AvatarSpeed() const;

private:
    using StepKey = std::pair<int, int>; // (kind, primitive index)

    void RunPass(float dt);
    void UpdateBlocking(float dt);
    void UpdateParallel(float dt);
    std::unique_ptr<Script> CreateNested(const char* name) const;
    GameModel* Model(const char* name);
    GameModel* Avatar();
    Horse* HorseObject();
    // Completes the current step when done.
    void CompleteWhen(bool done);
    // Does the primitive's effect at its step, which completes at once.
    template <class Effect> void Act(const Effect& effect)
    {
        if (!IsCurrentStep())
            return;
        effect();
        CompleteStep();
    }

    int callCounter = 0;
    int step = 0;
    bool finished = false;
    float frameTime = 0.0f; // seconds, the dt of the running Update
    bool stepCompleted = false;
    ScriptParameters parameters;
    std::vector<std::unique_ptr<Script>> blockingStack;
    std::vector<std::unique_ptr<Script>> parallelScripts;
    std::map<StepKey, float> stepValues;
    ScriptWorld* world;
};

using ScriptFactory = Factory<Script>;
