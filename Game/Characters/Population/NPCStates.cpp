// The NPC's twenty states: what each does on entry, every frame and on
// exit, and which state follows.
#include "Game/Characters/Population/NPC.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Base/Debug.h"

namespace {

NPCManager& Manager()
{
    return *NPCManager::Instance();
}

// EnterSpawning parks a new NPC at one of these points until a free path is found; PlaceAtStart
// then moves it to the path.
const Vector3 CustomerSpawnPosition(65.0f, 0.0f, 56.0f);
const Vector3 PedestrianSpawnPosition(-11.39f, 0.0f, -42.21f);

} // namespace

// Only replaces the pointer, so a path still held must be released first or it would stay marked
// as taken.
void NPC::TakePath(NPCPath* path)
{
    currentPath = path;
    walker.SetPath(path, false);
}

void NPC::StartWalkAnimation()
{
    walker.SetWalking(true);
    walker.SetTurnSpeed(WalkTurnSpeed);
    oneShotAnimation = PlayWithAnimal("Walk", 0.8f, true);
}

void NPC::StopWalkAnimation()
{
    walker.SetWalking(false);
    SetSpeed(oneShotAnimation, 0.0f);
    oneShotAnimation = nullptr;
    PlayWithAnimal("Idle", 0.25f, true);
}

void NPC::PlaceAt(const Vector3& position, float heading)
{
    Matrix4 placed = *GetTransform();
    placed.SetTranslation(position.x, position.y, position.z);
    SetTransform(placed);
    // Both headings are set, so the walker has no turn left over from its former place.
    walker.SetHeading(heading);
    walker.SetTargetHeading(heading);
}

// Seats the NPC without the walk, for a catch-up or a late spawn. It keeps a chair it already
// holds; when none can be had it answers false before its state, path or point has changed.
bool NPC::SitDownAtOnce()
{
    if (chair < 0 && !Manager().ReserveChair(chair, false))
        return false;
    stateMachine->Stop();
    Manager().ReleasePath(currentPath);
    Manager().ReleasePointOfInterest(pointOfInterest);
    NPCPath* way = nullptr;
    // The way out is borrowed just for its start, which places the NPC at the chair, and is given
    // back at once so that nobody sitting holds it.
    if (Manager().FindPathFromChair(chair, way)) {
        TakePath(way);
        walker.SnapToStart();
        Manager().ReleaseChairWayOut(currentPath);
    }
    const float angle = Manager().GetChair(chair).orientationAngle;
    walker.SetHeading(angle);
    walker.SetTargetHeading(angle);
    oneShotAnimation = nullptr;
    PlayWithAnimal("SitIdle", 0.0f, true);
    stateMachine->ChangeState(Waiting);
    return true;
}

// Shared steps of the rules ---------------------------------------------

bool NPC::TryChair()
{
    if (!Manager().IsReceptionFree(*this))
        return false;
    // A chair won here stays held if no way in is found, and the next try goes on with it instead
    // of reserving another. A customer with a big dog asks for odd chairs only.
    if (chair < 0 && !Manager().ReserveChair(chair, HasBigDog()))
        return false;
    NPCPath* way = nullptr;
    if (!Manager().FindPathToChair(chair, way))
        return false;
    TakePath(way);
    return true;
}

bool NPC::TryPointOfInterest()
{
    // A new point is preferred; without one the customer goes back to the
    // one it holds.
    int other = -1;
    // The new point is reserved before the old one is released; the other way round, the search
    // could answer the same point again. Holding 2 and getting 4 frees 2.
    if (Manager().ReservePointOfInterest(other)) {
        Manager().ReleasePointOfInterest(pointOfInterest);
        pointOfInterest = other;
    }
    if (pointOfInterest < 0)
        return false;
    NPCPath* way = nullptr;
    if (!Manager().FindPathToPointOfInterest(pointOfInterest, way))
        return false;
    TakePath(way);
    return true;
}

int NPC::LeaveForTown()
{
    NPCPath* way = nullptr;
    if (Manager().FindDeparturePath(way)) {
        TakePath(way);
        return WalkingToTown;
    }
    // Without a way to town the NPC heads for a point of interest, and fades out where it stands
    // if that fails too.
    return TryPointOfInterest() ? WalkingToPointOfInterest : FadingOut;
}

int NPC::WalkForwardsAgain(int state)
{
    walker.SetForward(true);
    return state;
}

int NPC::CheckBlocking(int state)
{
    // This ends a walk back. NextBlocked sets the limit, 2.5 s by default; once that much has been
    // walked, the NPC turns again and the count becomes 1. With a maximum of 1, a second walk back
    // is not cut short and can run to the path's start, which is why the walking rules test
    // IsForward.
    if (turnBackAfter > 0.0f && walkTime >= turnBackAfter && turnBackCount < Manager().maximumReverseWalks) {
        resumeState = state;
        ++turnBackCount;
        return state == Strolling ? PedestrianTurningAround : TurningAround;
    }
    if (state == Strolling)
        return blocked && mayTurnBack ? PedestrianBlocked : state;
    if (Manager().CanBeBlocked(*this, state) && blocked && mayTurnBack)
        return Blocked;
    return state;
}

// Spawning and fading ---------------------------------------------------

void NPC::EnterSpawning(int state, int previous)
{
    Manager().ReleaseChair(chair);
    Manager().ReleasePointOfInterest(pointOfInterest);
    pathStarted = false;
    leaveTime = 0.0f;
    seated = false;
    turnBackCount = 0;
    entryAttempts = 0;
    lifetime = 0.0f;
    turnBackAfter = 0.0f;
    mayTurnBack = true;
    PlaceAt(state == PedestrianSpawning ? PedestrianSpawnPosition : CustomerSpawnPosition, 0.0f);
}

void NPC::UpdateSpawning(int state, float dt)
{
    // The search below is repeated on each update until a path is free, and the time counted here
    // lets NextSpawning give up after its timeout.
    lifetime += dt;
    if (pathStarted)
        return;
    NPCPath* way = nullptr;
    const bool found = state == PedestrianSpawning ? Manager().FindStrollPath(way) : Manager().FindArrivalPath(way);
    if (!found)
        return;
    TakePath(way);
    walker.PlaceAtStart();
    pathStarted = true;
}

int NPC::NextSpawning(int state)
{
    const float timeout = state == PedestrianSpawning ? PedestrianSpawnTimeout : Manager().customerGenerationTimeout;
    if (lifetime > timeout) {
        active = false;
        return Removed;
    }
    if (!pathStarted)
        return state;
    if (state == PedestrianSpawning)
        return Strolling;
    resumeState = WalkingToPractice;
    return FadingIn;
}

void NPC::EnterFadingIn(int state, int previous)
{
    fadeDone = false;
    stateTime = 0.0f;
    SetFadeWithAnimal(0.0f);
    PlayWithAnimal("Idle", 0.0f, true);
}

void NPC::UpdateFadingIn(int state, float dt)
{
    stateTime += dt;
    const float fade = GetFade() + FadeRate * dt;
    fadeDone = fade >= 1.0f;
    SetFadeWithAnimal(fadeDone ? 1.0f : fade);
}

void NPC::EnterFadingOut(int state, int previous)
{
    fadeDone = false;
    stateTime = 0.0f;
    PlayWithAnimal("Idle", 0.0f, true);
}

void NPC::UpdateFadingOut(int state, float dt)
{
    // Counts down from the present fade, so an NPC that is partly faded doesn't jump to full
    // first.
    const float fade = GetFade() - FadeRate * dt;
    fadeDone = fade <= 0.0f;
    SetFadeWithAnimal(fadeDone ? 0.0f : fade);
}

int NPC::NextFading(int state)
{
    if (!fadeDone)
        return state;
    if (state == FadingIn)
        return resumeState;
    active = false;
    return Removed;
}

// Walking ---------------------------------------------------------------

void NPC::EnterWalking(int state, int previous)
{
    walkTime = 0.0f;
    StartWalkAnimation();
}

void NPC::UpdateWalking(int state, float dt)
{
    walkTime += dt;
}

void NPC::ExitWalking(int state, int next)
{
    StopWalkAnimation();
    // This also runs when a walk is left for Blocked, so NextBlocked has to set the limit
    // afterwards for it to reach the walk that follows the turn.
    turnBackAfter = 0.0f;
}

int NPC::NextWalkingToPractice(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    Manager().ReleasePath(currentPath);
    // Finished but not forwards means the customer has backed all the way to where its path began,
    // so it goes.
    if (!walker.IsForward())
        return FadingOut;
    if (TryChair())
        return WalkingToChair;
    ++entryAttempts;
    NPCPath* way = nullptr;
    if (Manager().ReservePointOfInterest(pointOfInterest)) {
        if (!Manager().FindPathToPointOfInterest(pointOfInterest, way))
            return FadingOut;
        TakePath(way);
        return WalkingToPointOfInterest;
    }
    if (!Manager().FindDeparturePath(way))
        return FadingOut;
    TakePath(way);
    return WalkingToTown;
}

int NPC::NextWalkingToTown(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    Manager().ReleasePath(currentPath);
    return FadingOut;
}

int NPC::NextWalkingToChair(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    Manager().ReleaseChairWayIn(currentPath);
    if (walker.IsForward())
        return TurningToChair;
    Manager().ReleaseChair(chair);
    return LeaveForTown();
}

int NPC::NextWalkingFromChair(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    // The reverse end of this path is the chair, so the walker sets off again on the same held
    // path.
    if (!walker.IsForward())
        return WalkForwardsAgain(state);
    Manager().ReleaseChairWayOut(currentPath);
    // The chair is kept until the walk out is over, so nobody is sent to it while its last
    // customer is still leaving.
    Manager().ReleaseChair(chair);
    return LeaveForTown();
}

int NPC::NextWalkingToPointOfInterest(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    if (!walker.IsForward())
        return WalkForwardsAgain(state);
    Manager().ReleasePath(currentPath);
    return LookingAround;
}

int NPC::NextWalkingFromPointOfInterest(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    if (!walker.IsForward())
        return WalkForwardsAgain(state);
    Manager().ReleasePath(currentPath);
    const int retries = Manager().customerPraxisEntryRetries;
    // An owner who comes to collect may try for a chair after each visit to a point; others stop
    // trying once entryAttempts reaches the limit, with a failed first arrival counted as one.
    if (examinationStatus == NotExamined && (isPickup || entryAttempts < retries)) {
        if (TryChair()) {
            Manager().ReleasePointOfInterest(pointOfInterest);
            return WalkingToChair;
        }
        ++entryAttempts;
    }
    if (examinationStatus == Examined || entryAttempts > retries || !GameData::Instance()->IsOfficeHours()) {
        NPCPath* way = nullptr;
        // The point is given up only with a path in hand; otherwise TryPointOfInterest below can
        // still fall back on it.
        if (Manager().FindDeparturePath(way)) {
            Manager().ReleasePointOfInterest(pointOfInterest);
            TakePath(way);
            return WalkingToTown;
        }
    }
    return TryPointOfInterest() ? WalkingToPointOfInterest : FadingOut;
}

int NPC::NextStrolling(int state)
{
    if (!walker.IsFinished())
        return CheckBlocking(state);
    // A pedestrian goes up and down one path and keeps hold of it. Each new leg starts with a
    // fresh allowance of walks back.
    walker.SetForward(!walker.IsForward());
    turnBackAfter = 0.0f;
    turnBackCount = 0;
    return state;
}

// Blocked and turning ---------------------------------------------------

void NPC::EnterBlocked(int state, int previous)
{
    blockedTime = 0.0f;
    clearTime = 0.0f;
    resumeState = previous;
}

void NPC::UpdateBlocked(int state, float dt)
{
    // blockedTime adds up over short gaps, while clearTime must run unbroken. With the defaults, 3
    // s blocked, 0.2 s clear and 2.1 s blocked make 5.1 s, over the limit of 5.
    if (blocked) {
        clearTime = 0.0f;
        blockedTime += dt;
    } else {
        clearTime += dt;
    }
}

int NPC::NextBlocked(int state)
{
    if (clearTime > Manager().blockedTimeOutContinue)
        return resumeState;
    if (blockedTime <= Manager().blockedTimeOutReverse)
        return state;
    if (walker.IsForward() && Manager().CanTurnBack(*this, resumeState)) {
        turnBackAfter = Manager().walkReverseTimeOut;
        return TurningAround;
    }
    // Neither waiting nor turning has helped, so the NPC walks on: with mayTurnBack false,
    // CheckBlocking no longer answers Blocked.
    mayTurnBack = false;
    return resumeState;
}

int NPC::NextPedestrianBlocked(int state)
{
    if (clearTime > Manager().blockedTimeOutContinue)
        return resumeState;
    if (blockedTime > Manager().blockedTimeOutReverse) {
        turnBackAfter = Manager().walkReverseTimeOut;
        return PedestrianTurningAround;
    }
    return state;
}

void NPC::EnterTurningAround(int state, int previous)
{
    // The direction is flipped first, because the next point to face depends on it.
    walker.SetForward(!walker.IsForward());
    walker.SetTurning(true);
    walker.FaceNextPoint();
    walker.SetTurnSpeed(TurnAroundSpeed);
}

void NPC::EnterTurningToChair(int state, int previous)
{
    walker.SetTargetHeading(Manager().GetChair(chair).orientationAngle);
    walker.SetTurning(true);
    walker.SetTurnSpeed(TurnAroundSpeed);
}

void NPC::ExitTurning(int state, int next)
{
    walker.SetTurning(false);
    walker.SetTurnSpeed(WalkTurnSpeed);
}

int NPC::NextTurningAround(int state)
{
    return walker.IsTurnDone() ? resumeState : state;
}

int NPC::NextTurningToChair(int state)
{
    return walker.IsTurnDone() ? SittingDown : state;
}

// On the chair ----------------------------------------------------------

void NPC::EnterSittingDown(int state, int previous)
{
    oneShotAnimation = PlayWithAnimal("SitDown", 0.2f, false);
    // Queued behind the one-shot, so the seated pose follows it directly; NextSittingDown waits
    // for the one-shot alone.
    PlayQueuedWithAnimal("SitIdle");
}

int NPC::NextSittingDown(int state)
{
    return IsFinished(oneShotAnimation) ? Waiting : state;
}

void NPC::EnterWaiting(int state, int previous)
{
    stateTime = 0.0f;
    GameData& profile = *GameData::Instance();
    // Stored in seconds of the day: sitting down at 36000 with a wait of 45 minutes gives 36000 +
    // 2700 = 38700.
    leaveTime = isPickup ? PickupLeaveTime : profile.GetTime() + Manager().GetRandomWaitMinutes() * 60.0f;
    profile.AddStatistic(GameData::CustomersToday, 1);
    profile.AddStatistic(GameData::CustomersTotal, 1);
    seated = true;
    // The log says when the waiting room fills, the cue to go and examine.
    if (chair >= 0)
        Debug::Print("NPC: a customer waits on chair %d (%s)\n", chair, Manager().GetChair(chair).triggerName.CStr());
}

void NPC::UpdateTimed(int state, float dt)
{
    stateTime += dt;
}

int NPC::NextWaiting(int state)
{
    // A refusal by the clock, the corridor or the path search leaves the customer seated with its
    // chair, and the question is asked again on the next update.
    if (!IsLeaveTime() || !Manager().IsCorridorFree())
        return state;
    NPCPath* way = nullptr;
    if (!Manager().FindPathFromChair(chair, way))
        return state;
    TakePath(way);
    walker.SnapToStart();
    seated = false;
    return StandingUp;
}

void NPC::EnterStandingUp(int state, int previous)
{
    oneShotAnimation = PlayWithAnimal("StandUp", 0.2f, false);
    PlayQueuedWithAnimal("Idle");
    seated = false;
}

int NPC::NextStandingUp(int state)
{
    return IsFinished(oneShotAnimation) ? WalkingFromChair : state;
}

void NPC::EnterLookingAround(int state, int previous)
{
    stateTime = 0.0f;
    stateDuration = LookAroundSeconds;
    PlayWithAnimal("Idle", 0.0f, true);
}

int NPC::NextLookingAround(int state)
{
    if (stateTime < stateDuration)
        return state;
    NPCPath* way = nullptr;
    // Without a free way back the customer stays and keeps its point; stateTime is already past
    // the limit, so the search is repeated on the next update.
    if (!Manager().FindPathFromPointOfInterest(pointOfInterest, way))
        return state;
    TakePath(way);
    return WalkingFromPointOfInterest;
}
