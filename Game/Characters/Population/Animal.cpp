/*
 * Plays the life of one animal, whose record is found by slot. A mode, set directly or asked for
 * through RequestMode, picks the state the machine starts in; from there the Next handlers lead
 * from state to state. Enter handlers start animations and set durations, CountTime adds up the
 * time, and exit handlers stop the animation and put the time back to 0. In the cage, walking and
 * idling take turns, and the spot saved by StopWalk links one walk to the next.
 */
#include "Game/Characters/Population/Animal.h"

#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Services/PositionalSampleManager.h"
#include "Game/World/CastLookup.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"

#include <algorithm>
#include <cmath>

namespace {

// The positional sound each species makes while idling, by species.
constexpr int SpeciesSounds[AnimalData::SpeciesCount] = { 1, 3, 11, 4, 9, 7, 10, -1, -1 };

// The primitive group of mesh entry 0 that casts no shadow, by species:
// ears and whiskers that would make a ragged blot.
constexpr int ShadowlessGroups[AnimalData::SpeciesCount] = { -1, 1, -1, -1, -1, 1, 4, 0, 1 };

bool IsSpecies(int species, Species kind)
{
    return species == int(kind);
}

} // namespace

Animal::Animal(Anim::SinewModel* owned, int slot)
    : PickableGameModel(owned)
    , RegisteredAnimationAgent(owned)
    , PathWalkerAgent(owned)
    , slot(slot)
    , machine(std::make_unique<FiniteStateMachine<Animal>>())
{
    // Without root motion the walk animation would play on the spot, since the walker only steers.
    model->SetRootMotion(true);
    const AnimalData& record = GetAnimalData();
    for (int row = 0; row < record.GetAnimationCount(); ++row)
        RegisterAnimation(
            record.GetAnimationRole(row), ModelData::GetRegisteredName(record.GetAnimationFileName(row)).CStr());
    // The machine must know its states before it is sent into one.
    AddStates();
    machine->ChangeState(InactiveState);
}

Animal::~Animal()
{
    // Stopped while the animal's members still exist, since the states' handlers work on them.
    machine->Stop();
}

void Animal::AddStates()
{
    using A = Animal;
    // The handlers stand in the order update, next, enter, exit. A state without a next handler,
    // such as PlainIdleState, does not end by itself.
    FiniteStateMachine<Animal>& m = *machine;
    m.AddState(InactiveState, this, nullptr, nullptr, nullptr, nullptr);
    m.AddState(PlainIdleState, this, &A::CountTime, nullptr, &A::PlainIdleEnter, &A::StopAnimationExit);
    m.AddState(
        IdleVariationsState, this, &A::IdleVariationsUpdate, nullptr, &A::IdleVariationsEnter, &A::StopAnimationExit);
    m.AddState(WalkOnceState, this, &A::CountTime, &A::WalkOnceNext, &A::WalkOnceEnter, &A::WalkExit);
    m.AddState(FlutteringState, this, &A::CountTime, nullptr, &A::FlutterEnter, &A::StopAnimationExit);
    m.AddState(DrinkingState, this, &A::CountTime, &A::MealNext, &A::MealEnter, &A::MealExit);
    m.AddState(EatingState, this, &A::CountTime, &A::MealNext, &A::MealEnter, &A::MealExit);
    m.AddState(FinishingDrinkState, this, &A::CountTime, &A::FinishingNext, &A::FinishingEnter, &A::StopAnimationExit);
    m.AddState(FinishingMealState, this, &A::CountTime, &A::FinishingNext, &A::FinishingEnter, &A::StopAnimationExit);
    m.AddState(CageWalkState, this, &A::CountTime, &A::CageWalkNext, &A::CageWalkEnter, &A::WalkExit);
    m.AddState(CageIdleState, this, &A::CountTime, &A::CageIdleNext, &A::CageIdleEnter, &A::StopAnimationExit);
}

AnimalData& Animal::GetAnimalData() const
{
    return GameData::Instance()->GetAnimalData(slot);
}

const AnimalData& Animal::GetRecord() const
{
    return GetAnimalData();
}

AnimalCage* Animal::Cage() const
{
    return AnimalManager::Instance()->GetCageOf(this);
}

int Animal::GetSpecies() const
{
    return GetAnimalData().GetSpecies();
}

bool Animal::IsBirdSpecies(int species)
{
    return IsSpecies(species, Species::Budgie) || IsSpecies(species, Species::Cockatoo);
}

bool Animal::IsBird() const
{
    return IsBirdSpecies(GetSpecies());
}

int Animal::GetSpeciesSound(int species)
{
    // Species 2 gives sound 11; species 7 gives -1 for no sound, as does a number out of range.
    return species >= 0 && species < AnimalData::SpeciesCount ? SpeciesSounds[species] : -1;
}

bool Animal::IsBusy() const
{
    const int state = GetState();
    return state == EatingState || state == FinishingMealState;
}

int Animal::GetDaysInCare() const
{
    return GetAnimalData().GetInpatientDaysRemaining();
}

int Animal::GetTreatmentState() const
{
    return GetAnimalData().GetCaseStage();
}

String* Animal::GetSpeciesName(String* out) const
{
    *out = GetAnimalData().GetSpeciesName();
    return out;
}

String* Animal::GetNickname(String* out) const
{
    *out = GetAnimalData().GetNickname();
    return out;
}

void Animal::SetHeading(float angle)
{
    walker.SetHeading(angle);
}

// --- Modes -----------------------------------------------------------------

void Animal::SetMode(int newMode)
{
    if (newMode == mode)
        return;
    // The machine stops while mode still holds the old value, which MealExit reads. The request is
    // cleared after that, so a wish for the cage made on the way out of a meal cannot undo the new
    // mode.
    machine->Stop();
    StopAll();
    model->SetRootMotion(true);
    mode = newMode;
    requestedMode = NoMode;
    requestForced = true;
    // With the path gone, StartWalk picks a new one for the next walk.
    walker.SetPath(nullptr, true);
    quiet = false;
    // A meal lets the cage walk that follows it go on from the bowl; the
    // cage mode keeps that wish for its walk, every other mode drops it.
    if (newMode == EatingMode || newMode == DrinkingMode)
        resumeWalk = true;
    else if (newMode != InCageMode)
        resumeWalk = false;
    switch (newMode) {
    case InCageMode:
        if (IsBird()) {
            PlaceAtIdlePosition();
            machine->ChangeState(IdleVariationsState);
        } else {
            machine->ChangeState(CageWalkState);
        }
        break;
    case ExaminedMode:
    case StrokedMode:
        machine->ChangeState(IdleVariationsState);
        break;
    case HeldMode:
        // A held animal enters no state and is not moved by its animations; the next SetMode turns
        // root motion on again.
        model->SetRootMotion(false);
        break;
    case FeedingWaitMode:
    case FeedingWaitAlternativeMode:
        machine->ChangeState(PlainIdleState);
        break;
    case EatingMode:
        machine->ChangeState(EatingState);
        break;
    case DrinkingMode:
        machine->ChangeState(DrinkingState);
        break;
    case MiniGameMode:
        machine->ChangeState(InactiveState);
        break;
    default:
        break;
    }
}

void Animal::RequestMode(int newMode, bool forced)
{
    // A request for the mode already running is dropped and leaves an earlier request waiting; an
    // accepted one replaces it.
    if (newMode == mode || newMode < 0 || newMode >= ModeCount)
        return;
    requestedMode = newMode;
    requestForced = forced;
}

// --- Frame -----------------------------------------------------------------

void Animal::Update(float dt)
{
    // An unforced request waits until the animal is out of sight. The change comes first, so that
    // the rest of the frame runs in the new mode.
    if (requestedMode >= 0 && requestedMode < ModeCount && (requestForced || !visible))
        SetMode(requestedMode);
    // The walker sets heading and height before the model's own update, and the animations advance
    // before the machine, whose FinishingNext asks whether one has ended.
    walker.Update(dt);
    ground = walker.GetGround();
    RegisteredAnimationAgent::Update(dt);
    machine->Update(dt);
    GameModel::Update(dt);
    if (visible)
        UpdateBoneMatrices();
    GetAnimalData().GetProperties().UpdateAnimalEating(dt, *this);
}

void Animal::Render()
{
    if (!visible || std::fabs(fade) <= FadeTolerance)
        return;
    // One technique serves all animals, so the fade is set anew before each Begin.
    static TextureFadeTechnique technique(false);
    technique.SetFade(fade);
    if (technique.Begin(false)) {
        for (int pass = 0; pass < technique.GetPassCount(); ++pass) {
            technique.ApplyPass(pass);
            GameModel::Render();
        }
    }
    technique.End();
}

void Animal::RenderPlain()
{
    if (visible && std::fabs(fade) > FadeTolerance)
        GameModel::Render();
}

void Animal::RenderShadow()
{
    const int species = GetSpecies();
    const int group = species >= 0 && species < AnimalData::SpeciesCount ? ShadowlessGroups[species] : -1;
    Mesh* mesh = model->GetMeshCount() > 0 ? model->GetMesh(0) : nullptr;
    if (group < 0 || mesh == nullptr || group >= mesh->GetGroupCount()) {
        RenderPlain();
        return;
    }
    // The group is switched off for this draw only; left off, it would be missing from the animal
    // itself.
    mesh->GetGroup(group).enabled = false;
    RenderPlain();
    mesh->GetGroup(group).enabled = true;
}

// --- Timing ----------------------------------------------------------------

Animal::TimeRange Animal::WalkTimes() const
{
    const BehaviourParameter* p = BehaviourParameter::Instance();
    const int species = GetSpecies();
    if (IsSpecies(species, Species::Cat))
        return { p->catCageWalkTimeMin, p->catCageWalkTimeMax };
    if (IsSpecies(species, Species::DogBig) || IsSpecies(species, Species::DogSmall))
        return { p->dogCageWalkTimeMin, p->dogCageWalkTimeMax };
    return { p->smallAnimalCageWalkTimeMin, p->smallAnimalCageWalkTimeMax };
}

Animal::TimeRange Animal::IdleTimes() const
{
    const BehaviourParameter* p = BehaviourParameter::Instance();
    const int species = GetSpecies();
    if (IsSpecies(species, Species::Cat))
        return { p->catCageIdleTimeMin, p->catCageIdleTimeMax };
    if (IsSpecies(species, Species::DogBig) || IsSpecies(species, Species::DogSmall))
        return { p->dogCageIdleTimeMin, p->dogCageIdleTimeMax };
    return { p->smallAnimalCageIdleTimeMin, p->smallAnimalCageIdleTimeMax };
}

// With minimum 4, maximum 10 and a random 0.5 the time is 4 + 0.5 * 6 = 7; a maximum of 2 makes
// the span 0 and the time 4.
float Animal::RandomTime(TimeRange range)
{
    // A maximum the designers set below the minimum means the minimum: a
    // negative span would give a duration that never runs out.
    return range.minimum + RandomFloat() * (std::max(range.minimum, range.maximum) - range.minimum);
}

float Animal::NextIdleDelay() const
{
    const BehaviourParameter* p = BehaviourParameter::Instance();
    return RandomTime({ p->animalNextIdleTimeMin, p->animalNextIdleTimeMax });
}

// --- Walking and places ----------------------------------------------------

void Animal::StartWalk(bool restart)
{
    // A path is picked only when there is none, so a walk broken off by idling goes on towards the
    // same target.
    if (walker.GetPath() == nullptr) {
        AnimalHouse* house = AnimalManager::Instance()->GetHouseOf(this);
        AnimalCage* cage = Cage();
        walker.SetPath(house != nullptr && cage != nullptr ? cage->PickPath(house->GetLevel()) : nullptr, false);
        // SetPath has put the laps back to 1; 0 makes the walk endless, so in the cage it is the
        // state's time that ends it.
        walker.SetLaps(0);
        if (restart)
            walker.PlaceAtStart();
    }
    walker.SetWalking(true);
    walker.SetTurnSpeed(WalkTurnSpeed);
    Play("StartWalk", 0.8f, false);
    // The looping Walk is the one remembered, as StartWalk runs out by itself.
    stateAnimation = PlayNext("Walk", true);
}

void Animal::StopWalk()
{
    // Saved before StopWalk plays, because with root motion on the animations that follow may
    // still move the model; RestorePosition brings it back here.
    savedPosition = model->GetTransform()->GetTranslation();
    savedHeading = walker.GetHeading();
    walker.SetWalking(false);
    SetSpeed(GetCurrentTracker(), 0.0f);
    stateAnimation = nullptr;
    Play("StopWalk", 0.25f, false);
}

void Animal::RestorePosition()
{
    Matrix4 transform = *model->GetTransform();
    transform.SetTranslation(savedPosition.x, savedPosition.y, savedPosition.z);
    model->SetTransform(transform);
    // The heading goes through the walker, which would otherwise turn the model back to the one it
    // remembers.
    SetHeading(savedHeading);
}

void Animal::PlaceAt(const String& positionName)
{
    const PositionElement* position = FindPositionElementInCast(HousesCast, positionName.CStr());
    if (position == nullptr)
        return;
    const Matrix4& placed = *position->GetTransform();
    Matrix4 transform = *model->GetTransform();
    const Vector3 at = placed.GetTranslation();
    transform.SetTranslation(at.x, at.y, at.z);
    model->SetTransform(transform);
    // Only the turn about the vertical axis is taken, so a tilted position element does not tilt
    // the animal.
    SetHeading(placed.GetRotation().GetRotationY());
}

void Animal::GoToMealPosition(bool eating)
{
    stateTime = 0.0f;
    const BehaviourParameter* p = BehaviourParameter::Instance();
    stateDuration = eating ? p->animalEatingTime : p->animalDrinkingTime;
    // Without a cage the animal has its meal where it stands.
    if (const AnimalCage* cage = Cage())
        PlaceAt(eating ? cage->GetEatPositionName() : cage->GetDrinkPositionName());
    Play("StartDrinkEat", 0.0f, false);
    stateAnimation = PlayNext("DrinkEat", true);
}

void Animal::PlaceAtIdlePosition()
{
    if (const AnimalCage* cage = Cage())
        PlaceAt(cage->GetIdlePositionName());
}

void Animal::PlaySpeciesSound()
{
    const int sound = GetSpeciesSound(GetSpecies());
    if (visible && sound >= 0)
        PositionalSampleManager::Instance()->Request(sound, model->GetTransform()->GetTranslation());
}

void Animal::StopStateAnimation()
{
    Stop(stateAnimation);
    stateAnimation = nullptr;
}

// --- States ----------------------------------------------------------------

void Animal::CountTime(int, float dt)
{
    stateTime += dt;
}

void Animal::IdleVariationsUpdate(int state, float dt)
{
    CountTime(state, dt);
    if (!IsStateOver())
        return;
    // A quiet animal keeps counting and drawing new delays, but makes no sound and plays no
    // variation.
    if (!quiet) {
        PlaySpeciesSound();
        Play("Idle2", 0.5f, false);
        stateAnimation = PlayNext("Idle", true);
    }
    stateTime = 0.0f;
    stateDuration = NextIdleDelay();
}

int Animal::WalkOnceNext(int state)
{
    return walker.IsFinished() ? PlainIdleState : state;
}

int Animal::MealNext(int state)
{
    if (!IsStateOver())
        return state;
    // Birds go through a closing animation after the meal; the others idle at once until the cage
    // request of MealExit is served.
    return IsBird() ? FinishingMealState : PlainIdleState;
}

int Animal::FinishingNext(int state)
{
    return IsFinished(stateAnimation) ? PlainIdleState : state;
}

int Animal::CageWalkNext(int state)
{
    // Without a path there is nothing to walk: the walk is over at once.
    const bool walked = walker.GetPath() == nullptr || walker.IsFinished();
    return walked || IsStateOver() ? CageIdleState : state;
}

int Animal::CageIdleNext(int state)
{
    return IsStateOver() ? CageWalkState : state;
}

void Animal::PlainIdleEnter(int, int)
{
    stateAnimation = Play("Idle", 0.0f, true);
}

void Animal::IdleVariationsEnter(int, int)
{
    // This counts on stateTime being 0, which the exit handlers see to.
    stateDuration = NextIdleDelay();
    stateAnimation = Play("Idle", 0.0f, true);
}

void Animal::WalkOnceEnter(int, int previous)
{
    stateTime = 0.0f;
    if (walker.GetPath() != nullptr) {
        // After a meal the leg starts at the bowl, so the passing of the target is judged from
        // there; going back to the saved spot would make the animal jump.
        if (previous == DrinkingState || previous == EatingState)
            walker.SetPreviousPoint(model->GetTransform()->GetTranslation());
        else
            RestorePosition();
    }
    StartWalk(true);
}

void Animal::MealEnter(int state, int)
{
    GoToMealPosition(state == EatingState);
}

void Animal::FlutterEnter(int, int)
{
    stateAnimation = Play("Flutter", 0.0f, true);
}

void Animal::FinishingEnter(int, int)
{
    stateAnimation = Play("StopDrinkEat", 0.25f, false);
}

void Animal::CageWalkEnter(int, int)
{
    stateTime = 0.0f;
    stateDuration = RandomTime(WalkTimes());
    // After idling, the path is kept and the animal returns to the spot StopWalk saved. After a
    // meal, SetMode has dropped the path, and resumeWalk lets the new one be walked from the bowl.
    // Otherwise there is no path yet, and StartWalk places the animal on the first point of a new
    // one.
    if (walker.GetPath() != nullptr && !resumeWalk)
        RestorePosition();
    StartWalk(!resumeWalk);
    // The wish holds for one walk; the next one in the cage follows an idle, not a meal.
    resumeWalk = false;
}

void Animal::CageIdleEnter(int, int)
{
    stateDuration = RandomTime(IdleTimes());
    PlaySpeciesSound();
    Play("Idle2", 0.2f, false);
    stateAnimation = PlayNext("Idle", true);
}

void Animal::StopAnimationExit(int, int)
{
    StopStateAnimation();
    stateTime = 0.0f;
}

void Animal::WalkExit(int, int)
{
    StopWalk();
    stateTime = 0.0f;
}

void Animal::MealExit(int, int)
{
    StopStateAnimation();
    stateTime = 0.0f;
    stateDuration = 0.0f;
    // Update serves this request at the start of a later frame. A bird in sight goes through
    // FinishingMealState and then idles until it is hidden; only then does InCageMode put it on
    // its perch. Other animals change over in the next Update, seen or not.
    if (mode != InCageMode) {
        // A bird goes back to its perch only while nobody looks.
        requestedMode = InCageMode;
        requestForced = !IsBird();
    }
}
