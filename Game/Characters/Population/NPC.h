// NPC: a walking person of the practice yard or the town. A customer comes
// from the town along a path, waits on a waiting-room chair with an animal
// (or for a horse) until the player has examined it or it gives up, and
// walks back; a pedestrian strolls back and forth along a town path. Each
// is a game model driven by a state machine of twenty states, steered
// along NPC paths by its path walker and animated through its registered
// animations. The NPC manager makes, runs and deletes NPCs and lends them
// the chairs, points of interest and paths they hold.
//
// Contract:
// - Made by the model manager; nothing runs until StartCustomer or
//   StartPedestrian. While inactive the NPC does nothing, and the manager
//   deletes it at the end of its update.
// - A customer's animal is with the customer while it is in the held mode;
//   the NPC then moves, shows and draws it in its arms (or beside it, a big
//   dog). An animal without a cage is the NPC's own: deleting the NPC
//   deletes it and clears its record; a caged one goes back to the
//   manager's pick-up list unless examined. So every NPC must be deleted
//   before the animal manager shuts down and before the profile's records
//   change hands.
// - A failed StartCustomer takes back whatever it made (horse slot, animal
//   record, animal) and leaves the NPC as a plain one that deleting
//   releases nothing of.
// - Main thread only.
#pragma once

#include "Game/Characters/FiniteStateMachine.h"
#include "Game/Characters/GameModel.h"
#include "Game/Characters/PathWalkerAgent.h"
#include "Game/Characters/RegisteredAnimationAgent.h"

#include <memory>

class Animal;
class Capsule2D;
class Frustum;
class Horse;
class NPCPath;

class NPC : public GameModel, public RegisteredAnimationAgent, public PathWalkerAgent
{
public:
    enum State
    {
        Spawning = 0,
        FadingIn = 1,
        FadingOut = 2,
        WalkingToPractice = 3,
        WalkingToTown = 4,
        WalkingToChair = 5,
        Blocked = 6,
        TurningAround = 7,
        TurningToChair = 8,
        SittingDown = 9,
        Waiting = 10,
        StandingUp = 11,
        WalkingFromChair = 12,
        WalkingToPointOfInterest = 13,
        WalkingFromPointOfInterest = 14,
        LookingAround = 15,
        Removed = 16, // no state: the manager deletes the NPC
        PedestrianSpawning = 17,
        Strolling = 18,
        PedestrianBlocked = 19,
        PedestrianTurningAround = 20,
    };
    enum Kind
    {
        NoKind = -1,
        Customer = 0,
        Pedestrian = 1,
    };
    enum ExaminationStatus
    {
        NotExamined = 0,
        InExamination = 1,
        Examined = 2,
    };
    // What the day's schedule asks of a customer.
    struct CustomerRequest
    {
        bool pickup = false;
        int species = 0; // -1 a horse
        int nickname = 110090; // text id; 110090 none
        int textureVariant = -1; // -1 none
    };

    static constexpr float WalkTurnSpeed = 4.0f; // radians per second
    static constexpr float TurnAroundSpeed = 10.0f;
    static constexpr float FadeRate = 2.0f; // fade units per second
    static constexpr float PickupLeaveTime = 64800.0f; // 18:00
    static constexpr float PedestrianSpawnTimeout = 60.0f;
    static constexpr float LookAroundSeconds = 1.0f;

    NPC(Anim::SinewModel* owned, int modelRow);
    ~NPC() override;
    NPC(const NPC&) = delete;
    NPC& operator=(const NPC&) = delete;

    const char* GetClassName() const override { return "NPC"; }
    void Update(float dt) override;
    void Render() override;
    void RenderPlain();
    void Cull(const Frustum& frustum);

    bool StartCustomer(const CustomerRequest& request);
    bool StartPedestrian();
    bool SitDownAtOnce();
    void SetExaminationStatus(int status) { examinationStatus = status; }
    void OnExaminationClosed();

    bool TestBlockingSphere(const Sphere& sphere);
    bool TestBlockingCapsule(const Capsule2D& capsule);
    bool PushSphere(const Sphere& sphere, Vector3& push) const;
    bool PushCapsule(const Capsule2D& capsule, Vector3& push) const;
    bool IsNear(const Vector3& point, float radius) const;

    bool IsSeated(int& chairIndex) const;
    int GetState() const;
    bool IsLeaveTime() const;
    bool HasBigDog() const;
    bool IsAnimalWithCustomer() const;

    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }
    bool IsVisible() const { return visible; }
    int GetKind() const { return kind; }
    int GetModelRow() const { return modelRow; }
    int GetExaminationStatus() const { return examinationStatus; }
    bool IsPickup() const { return isPickup; }
    bool BringsHorse() const { return bringsHorse; }
    int GetNewHorseSlot() const { return newHorseSlot; }
    Horse* GetPickupHorse() const { return pickupHorse; }
    Animal* GetAnimal() const { return animal; }
    int GetChair() const { return chair; }
    int GetPointOfInterest() const { return pointOfInterest; }
    NPCPath* GetCurrentPath() const { return currentPath; }
    bool IsBlocked() const { return blocked; }
    float GetLeaveTime() const { return leaveTime; }
    FiniteStateMachine<NPC>& GetStateMachine() { return *stateMachine; }

    // The manager's catch-up frees these behind the NPC's back.
    NPCPath*& HeldPath() { return currentPath; }
    int& HeldChair() { return chair; }

private:
    struct StateRow;
    static const StateRow StateTable[];

    void BuildStateMachine();
    const char* GetAnimationName(const char* baseName) const;
    // Plays the logical name (passed through GetAnimationName), and the
    // matching customer animation on an animal in the arms.
    Anim::AnimationTracker* PlayWithAnimal(const char* baseName, float blendSeconds, bool loop);
    void PlayQueuedWithAnimal(const char* baseName);
    void StartWalkAnimation();
    void StopWalkAnimation();
    void TakePath(NPCPath* path);
    void SetFadeWithAnimal(float value);
    void PlaceAt(const Vector3& position, float heading);
    void CarryAnimal(float dt);
    bool TakeHorse(const CustomerRequest& request);
    bool TakeAnimal(const CustomerRequest& request);
    void ReleaseCustomer();
    void ReleaseAnimal();
    void SetCarrying(int species);
    Vector3 GetFacing() const;
    float BlockingRadius() const;

    // Resource helpers of the rules.
    bool TryChair();
    bool TryPointOfInterest();
    int LeaveForTown();
    int WalkForwardsAgain(int state);

    // The states' behaviour.
    void EnterSpawning(int state, int previous);
    void UpdateSpawning(int state, float dt);
    int NextSpawning(int state);
    void EnterFadingIn(int state, int previous);
    void UpdateFadingIn(int state, float dt);
    void EnterFadingOut(int state, int previous);
    void UpdateFadingOut(int state, float dt);
    int NextFading(int state);
    void EnterWalking(int state, int previous);
    void UpdateWalking(int state, float dt);
    void ExitWalking(int state, int next);
    int CheckBlocking(int state);
    int NextWalkingToPractice(int state);
    int NextWalkingToTown(int state);
    int NextWalkingToChair(int state);
    int NextWalkingFromChair(int state);
    int NextWalkingToPointOfInterest(int state);
    int NextWalkingFromPointOfInterest(int state);
    int NextStrolling(int state);
    void EnterBlocked(int state, int previous);
    void UpdateBlocked(int state, float dt);
    int NextBlocked(int state);
    int NextPedestrianBlocked(int state);
    void EnterTurningAround(int state, int previous);
    void EnterTurningToChair(int state, int previous);
    void ExitTurning(int state, int next);
    int NextTurningAround(int state);
    int NextTurningToChair(int state);
    void EnterSittingDown(int state, int previous);
    int NextSittingDown(int state);
    void EnterWaiting(int state, int previous);
    void UpdateTimed(int state, float dt);
    int NextWaiting(int state);
    void EnterStandingUp(int state, int previous);
    int NextStandingUp(int state);
    void EnterLookingAround(int state, int previous);
    int NextLookingAround(int state);

    int modelRow;
    std::unique_ptr<FiniteStateMachine<NPC>> stateMachine;
    bool active = false;
    bool visible = false;
    int kind = NoKind;
    bool bringsHorse = false;
    int newHorseSlot = -1;
    Horse* pickupHorse = nullptr;
    Animal* animal = nullptr;
    int carryBone = 0;
    Vector3 carryOffset;
    int examinationStatus = NotExamined;
    bool isPickup = false;
    Anim::AnimationTracker* oneShotAnimation = nullptr;
    bool blocked = false;
    NPCPath* currentPath = nullptr;
    bool pathStarted = false;
    bool fadeDone = false;
    float stateTime = 0.0f;
    float stateDuration = 0.0f;
    float walkTime = 0.0f;
    float turnBackAfter = 0.0f;
    int turnBackCount = 0;
    float blockedTime = 0.0f;
    float clearTime = 0.0f;
    bool mayTurnBack = true;
    float lifetime = 0.0f;
    int resumeState = Removed;
    float leaveTime = 0.0f; // seconds of the day
    bool seated = false;
    int chair = -1;
    int pointOfInterest = -1;
    int entryAttempts = 0;
};
