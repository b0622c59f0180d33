// The yard's world: the horses, the stable, the paddock, the yard gate and
// the yard's sounds.
#include "Game/Places/Scripts/YardScriptWorld.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/Paddock.h"
#include "Game/Horses/Stall.h"
#include "Game/World/Path.h"
#include "Game/World/PositionElement.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"

#include <algorithm>
#include <cstring>

namespace {

// The terrain elements that make up the gate between the yard and the
// paddock.
constexpr const char* YardGateName = "Courtyard_WallBricks_Gate";

// A paddock horse walks its path in stretches of 10 to 19 curve points and
// never pauses within the last 10.
constexpr int PauseStretch = 10;

// Sets the horse walking in its gait as the path is handed over.
void StartGait(Horse* horse)
{
    horse->InitRiding(nullptr);
    // The state is read after InitRiding, so it reflects that call. The gait is moved on from
    // state 0 alone; a horse in another state keeps the gait it has.
    if (horse->GetRidingAnimationState() == 0)
        horse->ContinueRidingAnimation();
}

} // namespace

void YardScriptWorld::ResetHorsePose(Horse* horse)
{
    if (horse == nullptr)
        return;
    horse->ResetRidingAnimations();
    horse->StopTurnAnimations();
}

void YardScriptWorld::CancelHorsePath(Horse* horse)
{
    // Aborts only a path that is being followed, so a script may call this without knowing what
    // the horse is doing.
    if (horse != nullptr && horse->IsFollowingPath())
        horse->AbortPath();
}

void YardScriptWorld::SetHorsePosition(Horse* horse, const Vector3& position)
{
    // A horse is moved like any other model; the null check is in SetModelPosition.
    SetModelPosition(horse, position);
}

// Gets the gait going, hands over the points and then turns the horse to match. With initRiding
// false the riding set-up is left as it is, for a horse that is already under way.
void YardScriptWorld::LeadHorseAlong(Horse* horse, const std::vector<Vector3>& points, bool initRiding)
{
    if (horse == nullptr)
        return;
    if (initRiding)
        horse->InitRiding(nullptr);
    if (horse->GetRidingAnimationState() == 0)
        horse->ContinueRidingAnimation();
    horse->FollowPoints(points, false);
    // The heading is read after FollowPoints, so the horse is turned by the route it has just been
    // given rather than the one before.
    horse->SetAngle(horse->GetRidingHeading());
}

void YardScriptWorld::LeadHorseTo(Horse* horse, const Vector3& target)
{
    if (horse == nullptr)
        return;
    Vector3 position;
    horse->GetPosition(&position);
    // The horse's present position is the first point, so the route is a line from where it stands
    // to the target and it does not jump at the start.
    LeadHorseAlong(horse, { position, target }, true);
}

void YardScriptWorld::AdvanceHorseGait(Horse* horse)
{
    if (horse != nullptr)
        horse->StartRidingAnimation();
}

bool YardScriptWorld::IsFollowingPath(Horse* horse)
{
    return horse != nullptr && horse->IsFollowingPath();
}

bool YardScriptWorld::IsPausedOnPath(Horse* horse)
{
    return horse != nullptr && horse->IsPausedAtStop();
}

// Serves two situations with one call: a horse paused at a stop goes on along its path and may get
// a further stop, while a horse that is not paused is put on the path from new. randomPause
// matters in the second case alone.
void YardScriptWorld::FollowPath(Horse* horse, Path* path, bool randomPause)
{
    if (horse == nullptr)
        return;
    if (horse->IsPausedAtStop()) {
        StartGait(horse);
        horse->ResumeFromStop();
        // Without a path the horse still walks on, but no new stop can be worked out.
        if (path == nullptr)
            return;
        const int count = path->GetCurvePointCount();
        const int current = horse->GetCurrentPoint();
        // Too near the end for another stop, so the horse walks the rest through. With 60 curve
        // points and the horse at 40, 50 >= 50 holds and no stop is set; at 30 the test fails and
        // the stop is drawn between 40 and min(50, 50) = 50.
        if (current + PauseStretch >= count - PauseStretch)
            return;
        const int pauseAt
            = RandomRange(current + PauseStretch, std::min(current + 2 * PauseStretch, count - PauseStretch));
        Debug::Print("Horse PauseAt:%i,currentwaypoint:%i,getwaypointcount:%i\n", pauseAt, current, count);
        horse->SetStopIndex(pauseAt);
        return;
    }
    if (path == nullptr)
        return;
    StartGait(horse);
    horse->FollowPath(*path);
    const int count = path->GetCurvePointCount();
    // Needs more than 20 curve points, which keeps the lower bound below the upper one. With 25
    // points and the horse at 0, the stop is drawn between 10 and min(20, 15) = 15.
    if (randomPause && count - PauseStretch > PauseStretch) {
        const int current = horse->GetCurrentPoint();
        horse->SetStopIndex(RandomRange(PauseStretch, std::min(current + 2 * PauseStretch, count - PauseStretch)));
    }
}

void YardScriptWorld::TurnHorse(Horse* horse, float heading)
{
    if (horse != nullptr)
        horse->StartTurn(heading, 0.5f);
}

bool YardScriptWorld::IsTurning(Horse* horse)
{
    return horse != nullptr && horse->IsTurning();
}

void YardScriptWorld::PlaceHorseAt(Horse* horse, const char* positionName)
{
    const Cast* positions = CastManager::Instance()->GetCast("Positions");
    if (horse == nullptr || positions == nullptr)
        return;
    // A name that leads to no PositionElement leaves the horse where it is.
    const auto* place = dynamic_cast<PositionElement*>(positions->FindNamed(positionName));
    // The move runs as a fade rather than at once; a script that needs the horse in place waits on
    // IsBeingPlaced.
    if (place != nullptr)
        horse->FadeOutAndMoveTo(*place->GetTransform());
}

bool YardScriptWorld::IsBeingPlaced(Horse* horse)
{
    // Each non-zero horse state counts as being placed, not one particular state.
    return horse != nullptr && horse->GetState() != 0;
}

void YardScriptWorld::PutHorseInPaddock(int horseIndex)
{
    Paddock::Instance()->PutHorse(horseIndex, false);
}

void YardScriptWorld::CloseStallGate(Stall* stall)
{
    if (stall != nullptr)
        stall->AnimateDoor(false);
}

void YardScriptWorld::CloseStableDoor(Anim::AnimationTracker* door)
{
    // Backwards from its own end to its start.
    if (door != nullptr)
        door->PlayBackwards();
}

void YardScriptWorld::PlaySound(const char* event)
{
    SoundEngine::Instance()->PlaySound(event);
}

void YardScriptWorld::PlaySoundAt(const char* event, const Vector3& position)
{
    CourtyardMovementEffects::Instance()->PlaySoundAt(position, false, event);
}

void YardScriptWorld::SetPaddockZoomFlag(bool on)
{
    GameData::Instance()->SetYardFlag(on);
}

// The body stands in this source file and not in the header, so the template can be used with new
// visitors from here alone.
template <class Visit> void YardScriptWorld::ForEachYardGateTracker(const Visit& visit)
{
    const TerrainManager* terrain = TerrainManager::Instance();
    for (int i = 0; i < terrain->GetElementCount(); ++i) {
        const TerrainElement* element = terrain->GetElement(i);
        const Anim::SinewAnimationSampler* sampler = element->GetAnimationSampler();
        // The order of the tests matters: the name is checked for null before strcmp reads it, and
        // the sampler before its trackers are counted. Elements that share the gate's name but
        // have no animation are passed over.
        if (element->GetName() == nullptr || std::strcmp(element->GetName(), YardGateName) != 0 || sampler == nullptr
            || sampler->GetTrackerCount() == 0)
            continue;
        visit(sampler->GetTracker(0));
    }
}

void YardScriptWorld::OpenYardGate()
{
    ForEachYardGateTracker([](Anim::AnimationTracker* gate) {
        // One pass, so the gate comes to rest at the end of its animation and IsYardGateFinished
        // can answer true.
        gate->SetLoopCount(1);
        gate->Restart();
    });
}

void YardScriptWorld::CloseYardGate()
{
    ForEachYardGateTracker([](Anim::AnimationTracker* gate) {
        gate->SetLoopCount(1);
        gate->PlayBackwards();
    });
}

bool YardScriptWorld::IsYardGateFinished()
{
    // Starts true and is joined with each gate part in turn, so one part still running makes the
    // answer false, and a terrain without a gate answers finished at once.
    bool finished = true;
    ForEachYardGateTracker(
        [&finished](const Anim::AnimationTracker* gate) { finished = finished && gate->IsFinished(); });
    return finished;
}
