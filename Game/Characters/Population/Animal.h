// Animal: a practice animal as the player sees it, the body and behaviour
// of one of the profile's animal records: a budgie, cat, cockatoo, dog,
// guinea pig, hamster or rabbit living in a cage of an animal house. In its
// cage it idles and walks the cage's paths (birds sit at their idle
// position); feeding makes it eat or drink at the cage's bowl; the
// examination, the ball game, stroking and a customer carrying it take it
// over through its behaviour mode.
//
// Contract:
// - The model is owned (deleted with the animal); the record is the
//   profile's record of the animal's slot, read each time it is needed.
// - A new animal does nothing (state Inactive) until a mode is set; the
//   animal houses set InCage when they cage it.
// - SetMode with the mode the animal already has changes nothing; a mode
//   asked for with RequestMode is applied by the next Update, at once when
//   forced, else only while the animal is out of view.
// - Timed states last a random time between the tuning's minimum and
//   maximum; a maximum below its minimum counts as the minimum, so no
//   state gets a negative duration.
// - A cage walk without a path ends at once: the animal idles instead.
// - Main thread only.
#pragma once

#include "Game/Characters/FiniteStateMachine.h"
#include "Game/Characters/PathWalkerAgent.h"
#include "Game/Characters/PickableGameModel.h"
#include "Game/Characters/RegisteredAnimationAgent.h"
#include "Game/Data/AnimalBehaviour.h"

#include <memory>

class AnimalCage;
class String;

class Animal : public PickableGameModel, public RegisteredAnimationAgent, public PathWalkerAgent, public AnimalBehaviour
{
public:
    // Behaviour modes, set by whoever holds the animal.
    enum Mode : int
    {
        NoMode = -1,
        InCageMode = 0,
        ExaminedMode = 1,
        HeldMode = 2,
        StrokedMode = 3,
        FeedingWaitMode = 4,
        FeedingWaitAlternativeMode = 5,
        EatingMode = 6,
        DrinkingMode = 7,
        MiniGameMode = 8,
        ModeCount = 9,
    };
    // Behaviour states of the machine.
    enum State : int
    {
        InactiveState = 0,
        PlainIdleState = 1,
        IdleVariationsState = 2,
        WalkOnceState = 3,
        DrinkingState = 4,
        EatingState = 5,
        FlutteringState = 6,
        FinishingDrinkState = 7,
        FinishingMealState = 8,
        CageWalkState = 9,
        CageIdleState = 10,
    };
    static constexpr float WalkTurnSpeed = 3.0f; // radians per second
    static constexpr float FadeTolerance = 1.1920929e-7f;
    // The cast of the animal houses' positions and paths.
    static constexpr const char* HousesCast = "AnimalHouses";

    Animal(Anim::SinewModel* model, int slot);
    ~Animal() override;

    const char* GetClassName() const override { return "Animal"; }
    void Update(float dt) override;
    void Render() override;
    // The draw without a fade technique, for the tinted and shadow passes.
    void RenderPlain();
    void RenderShadow();

    void SetMode(int newMode);
    void RequestMode(int newMode, bool forced);
    bool IsBusy() const;
    int GetDaysInCare() const;
    int GetTreatmentState() const;
    String* GetSpeciesName(String* out) const;
    String* GetNickname(String* out) const;
    int GetSpecies() const;
    bool IsBird() const;
    void SetHeading(float angle);

    int GetMode() const { return mode; }
    int GetRequestedMode() const { return requestedMode; }
    int GetState() const { return machine->GetCurrentState(); }
    int GetSlot() const { return slot; }
    bool IsVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    void SetQuiet(bool on) { quiet = on; }
    float GetStateTime() const { return stateTime; }
    float GetStateDuration() const { return stateDuration; }
    const Vector3& GetSavedPosition() const { return savedPosition; }

    // The profile's record of the animal's slot.
    AnimalData& GetAnimalData() const;

    // AnimalBehaviour
    const AnimalData& GetRecord() const override;
    int GetBehaviourState() const override { return GetState(); }
    int GetBehaviourMode() const override { return mode; }

    // The positional sound of a species' idling; -1 for none.
    static int GetSpeciesSound(int species);
    static bool IsBirdSpecies(int species);

private:
    struct TimeRange
    {
        float minimum;
        float maximum;
    };

    void AddStates();
    AnimalCage* Cage() const;
    // Of the tuning, by the species' group.
    TimeRange WalkTimes() const;
    TimeRange IdleTimes() const;
    static float RandomTime(TimeRange range);
    float NextIdleDelay() const;
    bool IsStateOver() const { return stateDuration > 0.0f && stateTime >= stateDuration; }

    void StartWalk(bool restart);
    void StopWalk();
    void RestorePosition();
    void GoToMealPosition(bool eating);
    void PlaceAtIdlePosition();
    // Stands at the named position element of the houses' cast, if any.
    void PlaceAt(const String& positionName);
    void PlaySpeciesSound();
    void StopStateAnimation();

    // State callbacks.
    void CountTime(int state, float dt);
    void IdleVariationsUpdate(int state, float dt);
    int WalkOnceNext(int state);
    int MealNext(int state);
    int FinishingNext(int state);
    int CageWalkNext(int state);
    int CageIdleNext(int state);
    void PlainIdleEnter(int state, int previous);
    void IdleVariationsEnter(int state, int previous);
    void WalkOnceEnter(int state, int previous);
    void MealEnter(int state, int previous);
    void FlutterEnter(int state, int previous);
    void FinishingEnter(int state, int previous);
    void CageWalkEnter(int state, int previous);
    void CageIdleEnter(int state, int previous);
    void StopAnimationExit(int state, int next);
    void WalkExit(int state, int next);
    void MealExit(int state, int next);

    bool visible = false;
    int mode = NoMode;
    int requestedMode = NoMode;
    bool requestForced = true;
    int slot;
    bool resumeWalk = false;
    Vector3 savedPosition;
    float savedHeading = 0.0f;
    bool quiet = false;
    std::unique_ptr<FiniteStateMachine<Animal>> machine;
    Anim::AnimationTracker* stateAnimation = nullptr;
    float stateTime = 0.0f; // seconds in the current state
    float stateDuration = 0.0f; // seconds the state lasts; 0 untimed
};
