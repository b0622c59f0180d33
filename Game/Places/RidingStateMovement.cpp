// Riding out: energy and stamina, the movement step with its jumps,
// avoidance and collision, the jump arc, the ground and the pick-ups.
#include "Game/Places/RidingState.h"

#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Hud/RaceHudItem.h"
#include "Game/World/TerrainObstacle.h"
#include "Game/World/TerrainPickUp.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/World/Collision/CollisionContact.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainSector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float Degree = Pi / 180.0f;
// Avoid tries both sides at each multiple of this step, so steps of 15 degrees up to 180 give
// twelve pairs of probes, the last pointing straight back.
constexpr float AvoidStep = 15.0f * Degree;
constexpr float AvoidLimit = 180.0f * Degree;
constexpr float StraightOffset = 5.0f * Degree;

struct PantEntry
{
    float below;
    const char* sound;
};
// The rows must stay in ascending order of their bounds, because PantSoundFor takes the first row
// whose bound lies above the level.
const PantEntry PantSounds[] = { { 0.15f, "horsePant06" }, { 0.3f, "horsePant05" }, { 0.45f, "horsePant04" },
    { 0.6f, "horsePant03" }, { 0.75f, "horsePant02" }, { 0.9f, "horsePant01" } };

bool IsJumpState(int state)
{
    // This relies on the jump states lying next to each other in the enumeration, from
    // GALLOP_JUMP_LOW to GALLOP_JUMP_DOWN.
    return state >= Gait::GALLOP_JUMP_LOW && state <= Gait::GALLOP_JUMP_DOWN;
}

} // namespace

RidingState::GaitGroup RidingState::GroupOf(int state)
{
    // Turning on the spot and the gallop idle count as stopped; states without a case, such as
    // WALK_START and the jumps, belong to no group.
    switch (state) {
    case Gait::STOPPED:
    case Gait::TURN_LEFT:
    case Gait::TURN_RIGHT:
    case Gait::GALLOP_IDLE:
        return GaitGroup::Stopped;
    case Gait::WALK:
        return GaitGroup::Walk;
    case Gait::TROT:
        return GaitGroup::Trot;
    case Gait::CANTER:
        return GaitGroup::Canter;
    case Gait::GALLOP:
        return GaitGroup::Gallop;
    default:
        return GaitGroup::None;
    }
}

// A level of 0.2 fails the 0.15 row and takes "horsePant05" from the 0.3 row. From 0.9 upwards no
// row matches, and the null result means silence.
const char* RidingState::PantSoundFor(float level)
{
    for (const PantEntry& entry : PantSounds) {
        if (level < entry.below)
            return entry.sound;
    }
    return nullptr;
}

float RidingState::ApproachAngle(const Vector3& axis, const Vector3& direction)
{
    // Rounding can lift the dot product of two unit vectors past 1.
    return std::fabs(std::acos(std::clamp(axis.Dot(direction), -1.0f, 1.0f)));
}

// Both angles are in radians. The approach is measured against the obstacle's own axis, so
// square-on is 90 degrees: an obstacle angle of 60 accepts anything strictly between 60 and 120.
bool RidingState::IsWithinApproach(float angle, float obstacleAngle)
{
    const float half = obstacleAngle / 2.0f;
    return angle > HalfPi - half && angle < HalfPi + half;
}

Vector3 RidingState::HorsePosition() const
{
    return horse->GetTransform()->GetTranslation();
}

float RidingState::HorseHeading() const
{
    return horse->GetRidingHeading();
}

void RidingState::PlaceHorse(const Vector3& position)
{
    // Starting from a copy of the current transform keeps the horse's rotation while only its
    // translation changes.
    Matrix4 placed = *horse->GetTransform();
    placed.SetTranslation(position.x, position.y, position.z);
    horse->SetTransform(placed);
    horse->FollowRider();
}

// A positive amount drains and a negative one restores. Draining 0.5 from 0.3 clamps to 0 and
// shows the message, which noEnergyShown then holds back on later calls.
void RidingState::ChangeEnergy(float amount)
{
    energy = std::clamp(energy - amount, 0.0f, 1.0f);
    if (std::fabs(energy) > Epsilon || noEnergyShown)
        return;
    raceItem->ShowMessage(NoEnergy, 0, 1.0f);
    GameData::Instance()->ShowFirstPlayedMessage("FirstPlayedRidingNoEnergy", "RidingStateNoEnergy", 1);
    noEnergyShown = true;
}

void RidingState::RestartPantTimer()
{
    // The stamina stretches the pause: with an interval of 4, a minimum of 1 and stamina at 0.5,
    // the next pant is due in 3 seconds.
    pantTimer = stamina * Tuning().pantInterval + Tuning().minPantInterval;
}

void RidingState::UpdatePanting(float dt)
{
    pantTimer -= dt;
    if (pantTimer > 0.0f)
        return;
    // The timer restarts even when no sound fits the energy, so the level is looked up again only
    // after another full pause.
    RestartPantTimer();
    if (const char* sound = PantSoundFor(energy))
        SoundEngine::Instance()->PlaySound(sound);
}

bool RidingState::IsPathBlocked(const Ray& probe) const
{
    // This reads the list that MoveHorse gathered, so it sees only elements around the horse's
    // position of this frame. Triggers never block.
    for (const TerrainElement* element : nearby) {
        if (!element->IsTrigger() && element->IntersectsRay(probe))
            return true;
    }
    return false;
}

TerrainElement* RidingState::FindNearestObstacle(const Ray& probe) const
{
    TerrainElement* nearest = nullptr;
    float best = 0.0f;
    for (TerrainElement* element : nearby) {
        CollisionContact hit;
        if (!element->IntersectRay(probe, hit))
            continue;
        const float d = (hit.point - element->GetTransform()->GetTranslation()).Length();
        if (nearest == nullptr || d < best) {
            nearest = element;
            best = d;
        }
    }
    return nearest;
}

// True tells MoveHorse to leave the steering alone, either because the jump began or because the
// horse is still too far away and should run on. False lets Avoid steer round the element.
bool RidingState::TryJump(TerrainElement* element, const Ray& probe)
{
    auto* obstacle = dynamic_cast<TerrainObstacle*>(element);
    if (obstacle == nullptr || !element->IsObstacle() || !horse->IsGalloping())
        return false;
    const Vector3 axis = element->GetTransform()->GetRotation().GetRow0();
    const float angle = ApproachAngle(axis, probe.direction);
    if (!IsWithinApproach(angle, obstacle->GetAngle()))
        return false;
    // The sine reduces the distance to the centre to the part square to the obstacle's axis: 4
    // units away at 60 degrees counts as about 3.46.
    const float distance
        = (element->GetTransform()->GetTranslation() - HorsePosition()).Length() * std::fabs(std::sin(angle));
    // The threshold is the full width of the take-off window. A distance of 3 with a threshold of
    // 1 jumps strictly between 2.5 and 3.5, refuses at 2.5 or less and waits at 3.5 or more.
    const float window = obstacle->GetThreshold() / 2.0f;
    const char* name = element->GetName() != nullptr ? element->GetName() : "";
    if (distance <= obstacle->GetDistance() - window) {
        std::printf("Jump failed (too close) %s at %fm and %f°!\n", name, distance, angle / Degree);
        return false;
    }
    if (distance >= obstacle->GetDistance() + window)
        return true;
    horse->StartJump(obstacle->GetJumpType());
    std::printf("Jumped %s at %fm and %f°!\n", name, distance, angle / Degree);
    // The arc state is reset here because UpdateJump counts jumpTime from the take-off and opens a
    // new arc only while arcStarted is false.
    jumping = true;
    arcStarted = false;
    jumpTime = 0.0f;
    jumpKind = obstacle->GetJumpType();
    // A negative id means the obstacle carries no bonus. Setting the flag is what lets
    // CollectPickUps collect a proxy pick-up with the same id.
    if (obstacle->GetBonusId() >= 0)
        GameData::Instance()->SetBonusPickedUp(obstacle->GetBonusId(), true);
    return true;
}

void RidingState::MoveHorse(float /*dt*/, const Vector3& previousPosition)
{
    // During a jump the position belongs to UpdateJump, so steering, avoidance and collision all
    // rest until it clears the flag.
    if (jumping)
        return;
    Vector3 position = HorsePosition();
    Vector3 step(position.x - previousPosition.x, 0.0f, position.z - previousPosition.z);
    const float length = step.Length();
    // The horizontal step is cut to MaxStepPerFrame with its direction kept. The length test also
    // avoids dividing by zero when the horse stands still.
    if (length > Epsilon)
        position = previousPosition + step / length * std::min(length, MaxStepPerFrame);
    // The height stays that of the previous frame; FollowGround sets it from the terrain.
    position.y = previousPosition.y;
    nearby.clear();
    // The path probes below and those in Avoid search this list, so it must be filled before them.
    // Collide replaces it with its own, which is why it comes last.
    TerrainManager::Instance()->QuerySphere(Sphere(position, NearbyRadius), nearby);
    PlaceHorse(position);
    const float speed = horse->GetGaitSpeed();
    Ray probe;
    horse->GetForwardRay(0.0f, ProbeLength, &probe);
    bool avoid = true;
    if (IsPathBlocked(probe)) {
        if (TerrainElement* obstacle = FindNearestObstacle(probe))
            avoid = !TryJump(obstacle, probe);
    }
    if (avoid)
        Avoid(probe, speed);
    PlaceHorse(Collide(position));
}

void RidingState::Avoid(const Ray& straight, float speed)
{
    auto isFree = [&](float offset) {
        Ray probe;
        horse->GetForwardRay(offset, speed, &probe);
        return !IsPathBlocked(probe);
    };
    (void)straight;
    // Probing 5 degrees to each side as well makes the horse steer before it grazes something
    // beside its line. The probes are as long as the current gait speed.
    if (isFree(0.0f) && isFree(StraightOffset) && isFree(-StraightOffset))
        return;
    float h = AvoidStep;
    // The search widens in pairs, 15, -15, 30, -30 and so on, and stops at the smallest free
    // offset. Epsilon keeps rounding in the repeated sums from dropping the last pair.
    for (; h <= AvoidLimit + Epsilon; h += AvoidStep) {
        if (isFree(h))
            break;
        if (isFree(-h)) {
            h = -h;
            break;
        }
    }
    // Only the side matters, not the size of the offset: a free path at -45 degrees gives -1,
    // which raises the steer input by 1, up to its limit.
    const float sign = h > 0.0f ? 1.0f : (h < 0.0f ? -1.0f : 0.0f);
    horse->SetSteerInput(std::clamp(horse->GetSteerInput() - sign, -1.0f, 1.0f));
}

Vector3 RidingState::Collide(const Vector3& position)
{
    Sphere sphere(position, CollisionRadius);
    nearby.clear();
    TerrainManager::Instance()->QuerySphere(sphere, nearby);
    CollisionContact deepest;
    std::vector<CollisionContact> contacts;
    // Being pushed out of one element can press the sphere into another, so the moved sphere is
    // tested again in each round against the same list.
    for (int round = 0; round < CollisionRounds; ++round) {
        for (const TerrainElement* element : nearby) {
            if (element->IsSector() || element->IsTrigger())
                continue;
            contacts.clear();
            element->CollideSphere(sphere, contacts);
            for (CollisionContact& contact : contacts) {
                // Flattening the normal keeps the push horizontal, so a collision cannot lift or
                // sink the horse.
                contact.normal.y = 0.0f;
                sphere.centre += contact.normal * contact.depth;
                if (contact.depth > deepest.depth)
                    deepest = contact;
            }
        }
    }
    if (deepest.depth > 0.0f)
        Refuse(deepest.normal);
    return sphere.centre;
}

// Chooses between slowing down and disobeying by how squarely the horse ran into the contact; a
// walking horse does neither.
void RidingState::Refuse(const Vector3& normal)
{
    Ray look;
    horse->GetForwardRay(0.0f, 1.0f, &look);
    // Adding half a turn compares the heading with the direction into the surface. Looking along
    // +z at a normal along -z gives 180 - 0 + 180 = 360 degrees, which wraps to 0, a head-on hit.
    const float a = WrapAngle(std::atan2(normal.x, normal.z) - std::atan2(look.direction.x, look.direction.z) + Pi);
    RidingAnimations* gaits = horse->GetRidingAnimations();
    const int state = horse->GetRidingAnimationState();
    if (gaits == nullptr || state == Gait::WALK || state == Gait::WALK_START)
        return;
    if (std::fabs(a) >= Tuning().disobeyAngle) {
        gaits->SlowDown();
        return;
    }
    if (gaits->Disobey(a > 0.0f)) {
        char sound[32];
        std::snprintf(sound, sizeof(sound), "horseJumpFail0%d", RandomInt(3) + 1);
        SoundEngine::Instance()->PlaySound(sound);
    }
}

void RidingState::UpdateJump(float dt)
{
    if (!jumping)
        return;
    const RidingAnimations::JumpData* row = RidingAnimations::GetJumpData(jumpKind);
    if (row == nullptr) {
        jumping = false;
        return;
    }
    jumpTime += dt;
    const float reach = row->landingDistance - row->takeoffDistance;
    // Only wide and down jumps move along an arc. It opens in the first frame inside the time
    // window, and a frame long enough to skip the whole window opens none.
    if (!arcStarted && jumpTime < row->arcEndTime
        && (jumpKind == RidingAnimations::JumpWide || jumpKind == RidingAnimations::JumpDown)
        && jumpTime >= row->arcStartTime) {
        arcStarted = true;
        arcStart = HorsePosition();
        Vector3 forward = horse->GetTransform()->GetRotation().GetRow2();
        forward.y = 0.0f;
        arcTarget = arcStart + forward * reach;
        const float ground = TerrainManager::Instance()->GetGroundHeight(arcTarget.x, arcTarget.z);
        // Without ground under the landing the arc would dive a thousand
        // units: it keeps its height instead.
        arcTarget.y = ground < NoGroundBelow ? arcStart.y : ground;
        arcDirection = arcTarget - arcStart;
        const float span = arcDirection.Length();
        arcDirection = span > Epsilon ? arcDirection / span : Vector3(0.0f, 0.0f, 1.0f);
    }
    if (arcStarted) {
        if (jumpTime < row->arcEndTime) {
            // The fraction runs over the arc's window, not the whole jump: a window from 0.2 to
            // 0.6 seconds gives 0.5 at 0.4 seconds.
            const float f = (jumpTime - row->arcStartTime) / (row->arcEndTime - row->arcStartTime);
            const Vector3 p = arcStart + arcDirection * reach * f;
            arcHeight = p.y;
            PlaceHorse(p);
            const float run = std::sqrt(arcDirection.x * arcDirection.x + arcDirection.z * arcDirection.z);
            // A climbing arc gives a negative pitch, the same sign that FollowGround uses for
            // rising ground.
            pitch = -std::atan2(arcDirection.y, run);
        } else {
            arcStarted = false;
        }
    }
    // Both conditions are needed: the time must be up and the animation must have left the jump
    // states before MoveHorse takes over again.
    if (jumpTime >= row->arcEndTime && !IsJumpState(horse->GetRidingAnimationState()))
        jumping = false;
}

void RidingState::FollowGround(float /*dt*/)
{
    const Vector3 at = HorsePosition();
    Vector3 forward = horse->GetTransform()->GetRotation().GetRow2();
    forward.y = 0.0f;
    const Vector3 behind = at - forward * GroundSampleDistance;
    const Vector3 ahead = at + forward * GroundSampleDistance;
    TerrainManager* terrain = TerrainManager::Instance();
    float hb = terrain->GetGroundHeight(behind.x, behind.z);
    float hf = 0.0f;
    Color colour;
    TerrainSector* sector = terrain->GetGroundInfo(ahead.x, ahead.z, hf, &colour, nullptr);
    // While an arc runs, the height and pitch left by UpdateJump win over the terrain, which would
    // otherwise pull the horse down to the ground.
    float height = arcHeight;
    float slope = pitch;
    if (!arcStarted) {
        if (hb < NoGroundBelow)
            hb = at.y;
        if (hf < NoGroundBelow)
            hf = at.y;
        height = hb + (hf - hb) * 0.5f;
        // With 1.0 behind, 1.5 ahead and the samples 2 apart, the height is 1.25 and the slope
        // about -14 degrees.
        slope = -std::atan2(hf - hb, (ahead - behind).Length());
    }
    horse->SetHeightAndPitch(height, slope);
    // Where no sector lies ahead, the horse keeps its last ground data and the light its last
    // colours.
    if (sector == nullptr)
        return;
    GroundInfo& ground = horse->GetGround();
    ground.groundType1 = sector->GetGroundType(0);
    ground.groundType2 = sector->GetGroundType(1);
    ground.tint = colour;
    ground.waterLevel = sector->GetWaterLevel();
    light->SetDiffuse(levelParameter.GetLightDiffuse(colour));
    light->SetAmbient(levelParameter.ambientColor);
    GraphicsManager::Instance()->SetLight(0, light.get());
}

void RidingState::ShowPickUpMessage(int value)
{
    raceItem->ShowMessage(PickedUp, value, 1.0f);
    SoundEngine::Instance()->PlaySound("pickupBonus");
}

void RidingState::CollectPickUps(float /*dt*/, const Vector3& horsePosition)
{
    if (pickUps == nullptr)
        return;
    GameData* data = GameData::Instance();
    for (int i = 0; i < pickUps->GetMemberCount(); ++i) {
        auto* pickUp = dynamic_cast<TerrainPickUp*>(pickUps->GetMemberAt(i).object);
        if (pickUp == nullptr || !pickUp->IsVisible())
            continue;
        // A proxy is not touched itself: it counts as collected once its bonus id is flagged, as
        // TryJump does. Other pick-ups go by the horse's position.
        const bool touched
            = pickUp->IsProxy() ? data->IsBonusPickedUp(pickUp->GetBonusId()) : pickUp->IsReached(horsePosition);
        if (!touched)
            continue;
        data->SetBonusPickedUp(pickUp->GetBonusId(), true);
        data->AddBonus(pickUp->GetBonusValue());
        ShowPickUpMessage(pickUp->GetBonusValue());
        // Hiding the pick-up is what keeps it from paying out again, since the loop skips
        // invisible ones.
        pickUp->SetVisible(false);
        data->ShowFirstPlayedMessage("FirstPlayedBonusPickup", "BonusPickup", 2);
    }
}
