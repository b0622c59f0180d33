// RidingAnimations: the gait machine of a ridden horse. Each of the 22
// riding animation states plays up to three animations (straight, leaning
// left, leaning right) in step on three models at once: the horse, the
// rider and the tack. A request starts a change; the change itself waits
// for the right moment on the horse's clock, then blends the old state's
// animations out and the new one's in, the new ones started at the point of
// their cycle that matches where the old ones were. One-shot states (starts,
// stops, jumps, disobediences, idle variations) move on to their follow-up
// state by themselves. Gestures (spur kicks, rein pulls, tail flicks) play
// once on the models' first animation layer, over the gait.
//
// Contract:
// - Every model has 54 animation slots (0 never used); a slot's animation
//   is the model's prefix plus the slot's suffix, and a model that lacks an
//   animation simply has no tracker in that slot: requests for it do
//   nothing.
// - A speed-up or slow-down is refused while a change runs and for 0.1 s
//   after one; a disobedience, a jump and an idle variation are not.
// - A clip of zero length counts as being at its start, so no change ever
//   divides by its length.
// - The trackers belong to the models; this object only drives them, and
//   stops every one it knows when it is deleted. The rider and tack models
//   must outlive their binding (rebind or unbind with null first).
// - Main thread only.
#pragma once

#include "Game/Horses/Gait/HorseGaitData.h"
#include "Game/Horses/Gait/RidingAnimationState.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <array>

namespace Anim {
class AnimationTracker;
class SinewModel;
} // namespace Anim

class RidingAnimations : public Object
{
public:
    enum ModelKind : int
    {
        HorseModel = 0,
        TackModel = 1,
        RiderModel = 2,
        ModelKindCount = 3,
    };

    static constexpr int SlotCount = 54;
    static constexpr int IdleSlot = 1;
    static constexpr int WalkStartSlot = 18;
    // Gestures play once on the first animation layer.
    enum GestureSlot : int
    {
        KickSpurSlot = 43,
        RowelSlot = 44,
        ReinInSlot = 45,
        FirstTwitchSlot = 47, // a twitch n plays slot 47 + n
        PunchAirSlot = 52,
        HeadDropSlot = 53,
    };
    static constexpr int FirstGestureSlot = KickSpurSlot;
    static constexpr int LastGestureSlot = HeadDropSlot;
    static constexpr int TwitchCount = 5;
    // The idle variations are the horse's slots 30 to 39; standing still,
    // the machine picks among the first six on its own.
    static constexpr int FirstIdleVariationSlot = 30;
    static constexpr int IdleVariationCount = 10;
    static constexpr int StandingIdleVariationCount = 6;
    static constexpr int StallIdleCount = 11;

    // A request waits this long after a completed change.
    static constexpr float ChangeCooldown = 0.1f;
    // A steer closer to 0 than this leans nowhere.
    static constexpr float LeanThreshold = 0.05f;
    static constexpr float DefaultTwitchMin = 3.0f; // seconds
    static constexpr float DefaultTwitchMax = 5.0f;
    static constexpr float IdleMin = 5.0f;
    static constexpr float IdleMax = 8.0f;

    enum JumpKind : int
    {
        JumpLow = 0,
        JumpMedium = 1,
        JumpHigh = 2,
        JumpWide = 3,
        JumpDown = 4,
        JumpKindCount = 5,
    };
    // Where the riding state takes the horse off and lands it: distances
    // ahead of the obstacle, times into the jump's animation.
    struct JumpData
    {
        int kind;
        int state;
        float takeoffDistance;
        float arcStartTime; // seconds
        float landingDistance;
        float arcEndTime; // seconds
    };
    // How one state hands over to another: at which point of the old
    // state's main animation, how far into the new one's cycle, and over
    // how long a blend. A negative exit clock means "near the end".
    struct Transition
    {
        int from;
        int to;
        float exitClock; // seconds
        float startOffset; // seconds
        float blend; // seconds
    };

    explicit RidingAnimations(Anim::SinewModel* horse);
    ~RidingAnimations() override;
    RidingAnimations(const RidingAnimations&) = delete;
    RidingAnimations& operator=(const RidingAnimations&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "RidingAnimations"; }

    void BindHorse();
    // Null unbinds.
    void SetRiderModel(Anim::SinewModel* model);
    void SetTackModel(Anim::SinewModel* model);

    bool StartTransition(int from, int to);
    // Unguarded, a change runs even during another or within the cooldown.
    bool SpeedUp(bool guarded = true);
    bool SlowDown(bool guarded = true);
    bool Disobey(bool left);
    bool TurnLeft();
    bool TurnRight();
    bool EndTurn();
    bool QuickStart();
    bool QuickStop();
    bool Jump(int kind);
    // n from 0 to 9: the horse's slots 30 to 39.
    bool PlayIdleVariation(int n);
    void Reset();

    void Update(float dt);
    // Negative leans left; -1 to 1.
    void ApplySteering(float steer);
    // Kick-spur, rowel, rein-in, punch-air, head-drop or a twitch slot;
    // plays once on every model that has it.
    void PlayGesture(int slot);

    float GetSpeed() const;
    float GetSteerFactor() const { return gaits[size_t(currentState)].steerFactor; }
    int GetCurrentState() const { return currentState; }
    int GetPreviousState() const { return previousState; }
    int GetTargetState() const { return targetState; }
    float GetCooldown() const { return cooldown; }
    float GetNextClock() const { return nextClock; }
    float GetBlendTime() const { return blendTime; }
    float GetTwitchTimer() const { return twitchTimer; }
    float GetIdleTimer() const { return idleTimer; }
    HorseGaitData& GetGait(int state) { return gaits[size_t(state)]; }
    Anim::SinewModel* GetModel(ModelKind kind) const { return models[size_t(kind)]; }
    Anim::AnimationTracker* GetTracker(ModelKind kind, int slot) const { return trackers[size_t(kind)][size_t(slot)]; }

    // Null outside the five kinds.
    static const JumpData* GetJumpData(int kind);
    // The first row for the pair, or the default (-1, 0, 0.3).
    static const Transition& FindTransition(int from, int to);

    // Loads (or, preloading, queues the reading of) the model's riding
    // animations: every slot, or with subset only those the yard plays.
    static void LoadAnimations(ModelKind kind, bool preload, bool subset);
    // The model's animation in a slot; empty when it has none.
    static String GetAnimationName(ModelKind kind, int slot);
    static String GetHorseAnimationName(int slot) { return GetAnimationName(HorseModel, slot); }
    // The paddock's idle variations (0 to 9) and the stall's idles (0 to
    // 10), as the horse's animation names.
    static const String& GetIdleVariationName(int index);
    static const String& GetStallIdleName(int index);

private:
    using TrackerTable = std::array<Anim::AnimationTracker*, SlotCount>;

    void SetUpRows();
    void Bind(ModelKind kind, Anim::SinewModel* model);
    void FillTable(ModelKind kind);
    void StopTable(ModelKind kind);
    void PrepareRow(ModelKind kind, int state);
    void StopRow(int state);
    void LeanRow(ModelKind kind, int state, float steer);
    void CarryOutChange();
    float StartClockOf(const Transition& change, int from, int to) const;
    float WaitFor(const Transition& change, int to) const;
    void UpdateTwitches(float dt);
    void UpdateIdleVariations(float dt);
    void StopFinishedGestures();
    Anim::AnimationTracker* RowTracker(ModelKind kind, int state, int which) const;
    static void AddLayerIfMissing(Anim::SinewModel* model);
    static float RandomBetween(float min, float max);

    std::array<Anim::SinewModel*, ModelKindCount> models {};
    std::array<TrackerTable, ModelKindCount> trackers {};
    std::array<HorseGaitData, Gait::StateCount> gaits;
    int previousState = Gait::STOPPED;
    int currentState = Gait::STOPPED;
    int targetState = Gait::STOPPED;
    float blendTime = 0.0f; // seconds, of the running change
    float cooldown = 0.0f; // seconds before the next guarded change
    float nextClock = 0.0f; // horse clock of the change's next step
    float clock = 0.0f; // horse clock at the last update
    float twitchMin = DefaultTwitchMin;
    float twitchMax = DefaultTwitchMax;
    float twitchTimer = 0.0f;
    float idleTimer = 0.0f;
};
