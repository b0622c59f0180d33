/*
 * Runs the gait machine of a ridden horse and keeps the animations of horse, tack and rider in
 * step. A request such as SpeedUp or Jump only names a target state through StartTransition; a
 * later Update carries it out, blends the two rows and settles when the horse's clock reaches
 * nextClock. While previousState differs from currentState a blend or one-shot is under way, and
 * while targetState differs a change is waiting. ApplySteering shares the weights among straight
 * and leaning animations, and gestures play on a separate layer.
 */
#include "Game/Horses/Gait/RidingAnimations.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"

#include <algorithm>
#include <cmath>

namespace {

using Anim::AnimationTracker;

// The three animations of a row, in the order a change eases them.
enum RowAnimation
{
    // The values are indexes into the slots array in RowTracker, so both must keep the same order.
    LeanLeft,
    LeanRight,
    Main,
};
constexpr RowAnimation RowAnimations[] = { LeanLeft, LeanRight, Main };

// Clears the eases along with the weight and the active flag, so that a later start finds no
// leftover fade. Null is allowed because the tables hold null for animations a model lacks.
void StopTracker(AnimationTracker* tracker)
{
    if (tracker == nullptr)
        return;
    tracker->DisableEaseIn();
    tracker->DisableEaseOut();
    tracker->SetWeight(0.0f);
    tracker->SetActive(false);
}

void SetWeight(AnimationTracker* tracker, float weight)
{
    if (tracker != nullptr)
        tracker->SetWeight(weight);
}

} // namespace

// The horse must not be null: its layers are read here and its clock drives Update. The rows have
// to be filled before BindHorse, which prepares the STOPPED row from them.
RidingAnimations::RidingAnimations(Anim::SinewModel* horse)
{
    SetUpRows();
    twitchTimer = RandomBetween(twitchMin, twitchMax);
    idleTimer = RandomBetween(IdleMin, IdleMax);
    models[HorseModel] = horse;
    AddLayerIfMissing(horse);
    BindHorse();
}

// Touches every tracker still in the tables, so the models that were bound must outlive this
// object or be unbound first.
RidingAnimations::~RidingAnimations()
{
    for (int kind = 0; kind < ModelKindCount; ++kind)
        StopTable(ModelKind(kind));
}

void RidingAnimations::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("RidingAnimations", name);
    for (int state = 0; state < Gait::StateCount; ++state) {
        serializer.SetOptions("popup", "");
        serializer.SerializeObject(Gait::StateName(state), gaits[size_t(state)]);
    }
    serializer.SerializeFloat("Twitch Time Min", twitchMin);
    serializer.SerializeFloat("Twitch Time Max", twitchMax);
    serializer.EndGroup();
}

// A random factor of 0.25 between 2 and 6 gives 2 + 0.25 * 4 = 3.
float RidingAnimations::RandomBetween(float min, float max)
{
    return min + RandomFloat() * (max - min);
}

// FillTable points the gestures at target index 1, which exists only with two layers. The test
// keeps a model that is bound again from gaining another layer each time.
void RidingAnimations::AddLayerIfMissing(Anim::SinewModel* model)
{
    // The gestures play on the first layer, over the gait.
    if (model->GetLayerCount() < 2)
        model->AddLayer(1.0f, 1.0f);
}

void RidingAnimations::BindHorse()
{
    FillTable(HorseModel);
    PrepareRow(HorseModel, Gait::STOPPED);
}

void RidingAnimations::SetRiderModel(Anim::SinewModel* model)
{
    Bind(RiderModel, model);
}

void RidingAnimations::SetTackModel(Anim::SinewModel* model)
{
    Bind(TackModel, model);
}

// Binding the same model again changes nothing, so its running animations aren't restarted. Null
// unbinds the model and leaves its table empty.
void RidingAnimations::Bind(ModelKind kind, Anim::SinewModel* model)
{
    if (model == models[size_t(kind)])
        return;
    // The table still points at the old model's trackers, so they have to be stopped before it is
    // refilled.
    StopTable(kind);
    models[size_t(kind)] = model;
    if (model != nullptr)
        AddLayerIfMissing(model);
    FillTable(kind);
    PrepareRow(kind, Gait::STOPPED);
}

void RidingAnimations::FillTable(ModelKind kind)
{
    TrackerTable& table = trackers[size_t(kind)];
    // Cleared first so that no tracker of the former model remains where the new one has none.
    table.fill(nullptr);
    const Anim::SinewModel* model = models[size_t(kind)];
    if (model == nullptr)
        return;
    for (int slot = 1; slot < SlotCount; ++slot) {
        const String name = GetAnimationName(kind, slot);
        if (name.Length() > 0)
            table[size_t(slot)] = model->FindTracker(name.CStr());
    }
    for (int slot = FirstGestureSlot; slot <= LastGestureSlot; ++slot)
        if (table[size_t(slot)] != nullptr)
            table[size_t(slot)]->SetTargetIndex(1);
}

void RidingAnimations::StopTable(ModelKind kind)
{
    for (AnimationTracker* tracker : trackers[size_t(kind)])
        StopTracker(tracker);
}

// Leads from a state's row through its slot to the model's tracker: WALK and Main give slot 17,
// the walk loop. Null means no slot or no such animation on the model. The state itself isn't
// checked, so NoState must not be passed.
AnimationTracker* RidingAnimations::RowTracker(ModelKind kind, int state, int which) const
{
    const HorseGaitData& row = gaits[size_t(state)];
    const int slots[] = { row.leanLeftAnimation, row.leanRightAnimation, row.mainAnimation };
    const int slot = slots[which];
    return slot > 0 && slot < SlotCount ? trackers[size_t(kind)][size_t(slot)] : nullptr;
}

// Rewinds a row and makes it active at weight 0, so it isn't seen until CarryOutChange or LeanRow
// raises the weight. Without a main animation the whole row is skipped, leans included.
void RidingAnimations::PrepareRow(ModelKind kind, int state)
{
    if (RowTracker(kind, state, Main) == nullptr)
        return;
    const HorseGaitData& row = gaits[size_t(state)];
    for (RowAnimation which : RowAnimations) {
        AnimationTracker* tracker = RowTracker(kind, state, which);
        if (tracker == nullptr)
            continue;
        tracker->SetActive(true);
        tracker->SetRawLocalClock(0.0f);
        tracker->SetWeight(0.0f);
        tracker->SetSpeed(row.animationSpeed);
        tracker->SetLoopCount(row.oneShot != 0 ? 1 : 0);
        tracker->DisableEaseIn();
        tracker->DisableEaseOut();
    }
}

void RidingAnimations::StopRow(int state)
{
    for (int kind = 0; kind < ModelKindCount; ++kind)
        for (RowAnimation which : RowAnimations)
            StopTracker(RowTracker(ModelKind(kind), state, which));
}

// Only records the request. Since nextClock is set to the horse's present clock, the next Update
// can carry it out without waiting. A request for the same state returns false, but still puts the
// idle timer back to its maximum.
bool RidingAnimations::StartTransition(int from, int to)
{
    idleTimer = IdleMax;
    if (from == to)
        return false;
    nextClock = models[HorseModel]->GetClock();
    for (int kind = 0; kind < ModelKindCount; ++kind)
        PrepareRow(ModelKind(kind), to);
    targetState = to;
    // Setting both to the old state drops a blend still under way, and with blendTime at 0
    // GetSpeed reports the old state's speed until the change is carried out.
    currentState = previousState = from;
    cooldown = ChangeCooldown;
    blendTime = 0.0f;
    return true;
}

// The next step is read from the target, not from the current state, so an unguarded second call
// goes one further: from WALK with TROT waiting, the target becomes CANTER. Guarded calls are
// refused during the cooldown and during a blend.
bool RidingAnimations::SpeedUp(bool guarded)
{
    if (guarded && (cooldown > 0.0f || currentState != previousState))
        return false;
    const int up = gaits[size_t(targetState)].upState;
    return up != Gait::NoState && StartTransition(currentState, up);
}

bool RidingAnimations::SlowDown(bool guarded)
{
    if (guarded && (cooldown > 0.0f || currentState != previousState))
        return false;
    const int down = gaits[size_t(targetState)].downState;
    return down != Gait::NoState && StartTransition(currentState, down);
}

// Has no cooldown guard and goes by the current state. A walking horse stops on either side, and
// one that stands has no disobey state, so the result is false.
bool RidingAnimations::Disobey(bool left)
{
    const HorseGaitData& row = gaits[size_t(currentState)];
    const int to = left ? row.disobeyLeftState : row.disobeyRightState;
    return to != Gait::NoState && StartTransition(currentState, to);
}

bool RidingAnimations::TurnLeft()
{
    return currentState == Gait::STOPPED && cooldown <= 0.0f && StartTransition(Gait::STOPPED, Gait::TURN_LEFT);
}

bool RidingAnimations::TurnRight()
{
    return currentState == Gait::STOPPED && cooldown <= 0.0f && StartTransition(Gait::STOPPED, Gait::TURN_RIGHT);
}

// No transition row leads from a turn to STOPPED, so the default blend of 0.3 seconds applies.
bool RidingAnimations::EndTurn()
{
    const bool turning = currentState == Gait::TURN_LEFT || currentState == Gait::TURN_RIGHT;
    return turning && cooldown <= 0.0f && StartTransition(currentState, Gait::STOPPED);
}

bool RidingAnimations::QuickStart()
{
    const bool standing
        = currentState == Gait::STOPPED || currentState == Gait::TURN_LEFT || currentState == Gait::TURN_RIGHT;
    return standing && cooldown <= 0.0f && StartTransition(currentState, Gait::QUICK_START);
}

bool RidingAnimations::QuickStop()
{
    const bool running = currentState == Gait::CANTER || currentState == Gait::GALLOP;
    return running && cooldown <= 0.0f && StartTransition(currentState, Gait::QUICK_STOP);
}

// Starts from whatever state is current, without regard to cooldown or blend, so the caller
// decides when a jump is allowed.
bool RidingAnimations::Jump(int kind)
{
    const JumpData* jump = GetJumpData(kind);
    return jump != nullptr && StartTransition(currentState, jump->state);
}

bool RidingAnimations::PlayIdleVariation(int n)
{
    if (n < 0 || n >= IdleVariationCount)
        return false;
    // All the variations share the GALLOP_IDLE row, so the slot must be written before
    // StartTransition prepares that row.
    gaits[Gait::GALLOP_IDLE].mainAnimation = FirstIdleVariationSlot + n;
    return StartTransition(Gait::STOPPED, Gait::GALLOP_IDLE);
}

// Goes to standing at once, without a blend. The old row is stopped before STOPPED is prepared,
// because the two may be the same row and stopping it last would silence the idle.
void RidingAnimations::Reset()
{
    StartTransition(currentState, Gait::STOPPED);
    StopRow(currentState);
    for (int kind = 0; kind < ModelKindCount; ++kind) {
        PrepareRow(ModelKind(kind), Gait::STOPPED);
        SetWeight(trackers[size_t(kind)][IdleSlot], 1.0f);
    }
    previousState = currentState = targetState = Gait::STOPPED;
    nextClock = cooldown = 0.0f;
}

// Restarts one gesture from its beginning on each model that has it, cutting short a run still in
// progress. Slots outside the gesture range are ignored, which keeps the gait animations out of
// reach.
void RidingAnimations::PlayGesture(int slot)
{
    if (slot < FirstGestureSlot || slot > LastGestureSlot)
        return;
    for (const TrackerTable& table : trackers) {
        AnimationTracker* tracker = table[size_t(slot)];
        if (tracker == nullptr)
            continue;
        tracker->DisableEaseIn();
        tracker->DisableEaseOut();
        tracker->SetWeight(1.0f);
        tracker->SetLoopCount(1);
        tracker->SetRawLocalClock(0.0f);
        tracker->SetLoopIndex(0);
        tracker->SetActive(true);
    }
}

void RidingAnimations::ApplySteering(float steer)
{
    for (int kind = 0; kind < ModelKindCount; ++kind) {
        LeanRow(ModelKind(kind), currentState, steer);
        // During a blend the fading row must lean as well, or the horse would straighten up in the
        // middle of a turn.
        if (previousState != currentState)
            LeanRow(ModelKind(kind), previousState, steer);
    }
}

void RidingAnimations::LeanRow(ModelKind kind, int state, float steer)
{
    AnimationTracker* main = RowTracker(kind, state, Main);
    AnimationTracker* left = RowTracker(kind, state, LeanLeft);
    AnimationTracker* right = RowTracker(kind, state, LeanRight);
    if (main == nullptr || left == nullptr || right == nullptr) {
        SetWeight(main, 1.0f);
        return;
    }
    // A steer of 0.4 beyond LeanThreshold gives right 0.4, left 0 and main 0.6, so the weights add
    // up to 1. Steer must stay within -1 to 1, or the main weight turns negative.
    const float toRight = steer >= LeanThreshold ? steer : 0.0f;
    const float toLeft = steer <= -LeanThreshold ? -steer : 0.0f;
    right->SetWeight(toRight);
    left->SetWeight(toLeft);
    main->SetWeight(1.0f - toRight - toLeft);
}

float RidingAnimations::GetSpeed() const
{
    const float current = gaits[size_t(currentState)].speed;
    if (currentState == previousState || blendTime <= 0.0f || clock > nextClock)
        return current;
    const float previous = gaits[size_t(previousState)].speed;
    // Halfway through a 0.3 second blend from WALK to TROT, 0.15 seconds remain and the speed is 2
    // + 1 * 0.5 = 2.5. In a one-shot state more time than the blend may remain; the minimum then
    // holds the previous speed until the last blendTime seconds.
    return previous + (current - previous) * (1.0f - std::min(1.0f, (nextClock - clock) / blendTime));
}

// A change passes through here in stages: it is carried out, runs until nextClock, and then
// settles. A settled one-shot asks for its up state on the following Update, while any other state
// lets its cooldown run down, so the cooldown counts only settled time.
void RidingAnimations::Update(float dt)
{
    UpdateTwitches(dt);
    UpdateIdleVariations(dt);
    clock = models[HorseModel]->GetClock();
    if (currentState == targetState) {
        if (previousState == currentState) {
            if (gaits[size_t(currentState)].oneShot != 0)
                StartTransition(currentState, gaits[size_t(currentState)].upState);
            else
                cooldown = std::max(0.0f, cooldown - dt);
        } else if (clock >= nextClock) {
            // The old row has faded out by now and is stopped, so it doesn't stay active at no
            // weight.
            if (gaits[size_t(currentState)].mainAnimation != 0)
                StopRow(previousState);
            previousState = currentState;
        }
    }
    // Comes after the block above so that a one-shot's onward change can be carried out in the
    // same Update that asks for it.
    if (currentState != targetState && clock >= nextClock)
        CarryOutChange();
    StopFinishedGestures();
}

void RidingAnimations::UpdateTwitches(float dt)
{
    // In other states the timer stands still and goes on from the same value later.
    if (currentState != Gait::STOPPED && currentState != Gait::WALK)
        return;
    twitchTimer -= dt;
    if (twitchTimer >= 0.0f)
        return;
    PlayGesture(FirstTwitchSlot + RandomInt(TwitchCount));
    twitchTimer = RandomBetween(twitchMin, twitchMax);
}

void RidingAnimations::UpdateIdleVariations(float dt)
{
    // The exact comparison works because Update clamps the cooldown to 0.0.
    if (currentState != Gait::STOPPED || cooldown != 0.0f)
        return;
    idleTimer -= dt;
    if (idleTimer >= 0.0f)
        return;
    PlayIdleVariation(RandomInt(StandingIdleVariationCount));
    // Must follow PlayIdleVariation, whose StartTransition sets the timer to IdleMax.
    idleTimer = RandomBetween(IdleMin, IdleMax);
}

void RidingAnimations::CarryOutChange()
{
    const Transition& change = FindTransition(currentState, targetState);
    // Taken from the horse's trackers and used for every model, so that tack and rider start at
    // the same point as the horse.
    const float start = StartClockOf(change, currentState, targetState);
    blendTime = change.blend;
    nextClock = clock + WaitFor(change, targetState);
    for (int kind = 0; kind < ModelKindCount; ++kind) {
        for (RowAnimation which : RowAnimations) {
            if (AnimationTracker* old = RowTracker(ModelKind(kind), currentState, which))
                old->EaseOut(0.0f, blendTime, 1.0f, 0.0f, 0.0f, 0.0f);
            if (AnimationTracker* next = RowTracker(ModelKind(kind), targetState, which)) {
                next->SetRawLocalClock(start);
                next->SetWeight(1.0f);
                next->EaseIn(0.0f, blendTime, 0.0f, 0.0f, 0.0f, 1.0f);
            }
        }
    }
    // The old state is kept as the previous one, because steering, GetSpeed and the later StopRow
    // still need the fading row.
    previousState = currentState;
    currentState = targetState;
}

// Where the new state's animations start: as far into their cycle as the
// old state's main animation still had to go to its exit clock, measured
// as a share of each one's own length.
float RidingAnimations::StartClockOf(const Transition& change, int from, int to) const
{
    if (change.startOffset <= 0.0f)
        return 0.0f;
    const AnimationTracker* target = RowTracker(HorseModel, to, Main);
    if (target == nullptr)
        return change.startOffset;
    float phase = 0.0f;
    const AnimationTracker* current = RowTracker(HorseModel, from, Main);
    // A clip of no length is always at its start.
    if (change.exitClock > 0.0f && current != nullptr && current->GetDuration() > 0.0f)
        phase = (change.exitClock - current->GetRawLocalClock()) / current->GetDuration();
    const float length = target->GetDuration();
    // From WALK to TROT, with a walk clip of 1.2 seconds standing at 0.66, the phase is (0.96 -
    // 0.66) / 1.2 = 0.25. A trot clip of 0.8 seconds then starts at 0.45 + 0.8 * 0.25 = 0.65.
    float start = change.startOffset + length * phase;
    // Past the exit clock the phase is negative, and one clip length brings the start back into
    // the cycle.
    if (start < 0.0f)
        start += length;
    if (length > 0.0f && start > length) {
        start = std::fmod(start, length);
        // A whole number of cycles becomes the clip's end, just as a start equal to the length is
        // left alone: 3.0 in a clip of 1.5 gives 1.5.
        if (start == 0.0f)
            start = length;
    }
    return start;
}

// How long the new state runs before its next step: the blend for a
// gait; for a one-shot state, until its own hand-over, or to the end of
// its clip less the blend out of it.
float RidingAnimations::WaitFor(const Transition& change, int to) const
{
    const HorseGaitData& target = gaits[size_t(to)];
    if (target.oneShot == 0)
        return change.blend;
    // A low jump hands over to GALLOP at 1.866, so that is its wait. TROT_DISOBEY_LEFT has no row
    // to STOPPED, so a clip of 2 seconds waits 2 - 0.3 = 1.7.
    const Transition& onward = FindTransition(to, target.upState);
    if (onward.exitClock >= 0.0f)
        return onward.exitClock;
    const AnimationTracker* main = RowTracker(HorseModel, to, Main);
    return main != nullptr ? main->GetDuration() - onward.blend : 0.0f;
}

// Each tracker is checked by itself, since the same gesture may end at different times on horse,
// tack and rider.
void RidingAnimations::StopFinishedGestures()
{
    for (const TrackerTable& table : trackers)
        for (int slot = FirstGestureSlot; slot <= LastGestureSlot; ++slot) {
            AnimationTracker* tracker = table[size_t(slot)];
            if (tracker != nullptr && tracker->IsActive() && tracker->IsFinished())
                StopTracker(tracker);
        }
}
