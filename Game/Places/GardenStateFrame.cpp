// The garden's frame: input and the gesture test, the walk along the way
// points, the rubbing activity with its animation sets, the result in the
// flower beds, the camera, the HUD, the ground and the spray.
#include "Game/Places/GardenState.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/Hud.h"
#include "Game/Services/MessageBoxManager.h"
#include "Game/World/Path.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/FollowController.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextManager.h"
#include "Library/World/Effects/ParticleSystem.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainSector.h"

#include <algorithm>
#include <cmath>

namespace {

float Input(int action)
{
    return InputController::Instance()->GetValue(action, 0);
}

// The flower beds after a worked walk: the texts of the message, and what
// changes (the stage now, or the stage of the next day).
struct BedResult
{
    int title;
    int body;
    int stage; // -1: unchanged
    int next; // -1: unchanged
};

// Sowing bare beds (stage 0) moves them to stage 1 at once; sowing again just changes the text.
// Watering never alters the present stage: at 1 it sets 2 for the next day, at 2 it sets 3, and
// from 3 on it keeps 3.
BedResult ResultFor(int mode, int stage)
{
    if (mode == GardenState::Seeding)
        return stage == 0 ? BedResult { GardenState::SeedingTitle, 400005, 1, -1 }
                          : BedResult { GardenState::SeedingTitle, 80011, -1, -1 };
    switch (stage) {
    // Watering beds where nothing is sown changes nothing and shows the seeding title.
    case 0: return { GardenState::SeedingTitle, 80026, -1, -1 };
    case 1: return { GardenState::WateringTitle, 80021, -1, 2 };
    case 2: return { GardenState::WateringTitle, 80021, -1, 3 };
    default: return { GardenState::WateringTitle, 80020, -1, 3 };
    }
}

} // namespace

// The order within the frame counts. The avatar is updated before the phase logic reads its
// position and trackers, and the spray comes last, after the ground correction, so that it is
// aimed from the final position.
bool GardenState::Update(float dt)
{
    if (!BaseState::Update(dt))
        return false;
    // A refused garden only waits to be left.
    if (phase == NoPhase)
        return false;
    // Game data and the animals are updated before the message box test, so they still get their
    // time while a box is open.
    if (!GameData::Instance()->Update(dt))
        return false;
    AnimalPropertiesManager::Instance()->Update(dt);
    if (MessageBoxManager::Instance()->IsMessageBoxOpen())
        return false;
    HandleInput(dt);
    UpdateAvatar(dt);
    UpdateCamera(dt);
    UpdateHud(dt);
    UpdateTerrain(dt);
    UpdatePhase(dt);
    progressBar->Update(dt);
    CourtyardMovementEffects* effects = CourtyardMovementEffects::Instance();
    effects->SetListener(AvatarPosition(), GraphicsManager::Instance()->GetViewTranslation());
    effects->Update(dt);
    KeepAvatarOnGround();
    UpdateSpray(dt);
    return true;
}

bool GardenState::HandleInput(float dt)
{
    // Sets phase directly, because SetPhase(Finished) would call ApplyResult.
    if (selectedAction == LeaveAction)
        phase = Finished;
    // The gesture is tracked in each phase, not just during the activity, so the rate is already
    // current when rubbing begins to count.
    gesture.UpdateOnAxis(dt, 0);
    if (phase == Activity && Input(ActionButton) != 0.0f) {
        // hudHasMouse dates from the previous frame, as UpdateHud runs after this. The flag is
        // only raised here; UpdateActivity lowers it once it has been used.
        if (IsGestureGood(gesture.GetRate()) && !hudHasMouse)
            gestureGood = true;
    }
    return true;
}

// Scores the rate on a sine hump that peaks at perfectSpeed and accepts a score above 0. That is
// reached half a spread from the peak: with 4, 4 and 4, rates between about 2 and 6 pass. Rate 3
// scores sin(pi/4), about 0.71, and passes; 1.5 scores about -0.38 and fails.
bool GardenState::IsGestureGood(float rate) const
{
    const GardenParameter::Gesture& wanted = parameters.GetGesture(mode);
    const float p = wanted.perfectSpeed;
    const float l = wanted.leftSpread;
    const float r = wanted.rightSpread;
    // The negated comparison also rejects NaN. Rates outside the spreads leave here, so a spread
    // of 0 never reaches the division below.
    if (!(rate > 1.1920929e-7f) || rate <= p - l || rate >= p + r)
        return false;
    const float pi = 4.0f * std::atan(1.0f);
    const float score
        = rate < p ? std::sin(pi * (rate - (p - l)) / l - pi / 2.0f) : std::sin(pi * (rate - p) / r + pi / 2.0f);
    return score + 1.0f > 1.0f;
}

void GardenState::UpdatePhase(float dt)
{
    switch (phase) {
    case AtWaypoint:
        // Seeding without a seed in the inventory walks past the worked way points; watering needs
        // no item.
        if (parameters.IsActivityWaypoint(waypointIndex)
            && (mode == Watering || GameData::Instance()->HasItem(FlowerSeed))) {
            avatar->StopAllAnimations();
            gestureGood = gestureLatched = false;
            SetAnimationSet(IdleSet);
            phase = Activity;
        } else {
            SetPhase(WalkingOn);
        }
        break;
    case Turning: TurnTowardsNext(dt); break;
    case WalkingOn: UpdateWalking(dt); break;
    case Activity: UpdateActivity(); break;
    case Finished:
        // Waits for the result box to close, and asks for the yard just once, since later frames
        // find the switch pending.
        if (!MessageBoxManager::Instance()->IsMessageBoxOpen() && !MainProgram::Instance()->IsSwitchPending())
            GameData::Instance()->ChangeStatePassingTime("CourtyardState", StateParameters());
        break;
    default: break;
    }
}

void GardenState::TurnTowardsNext(float dt)
{
    // waypointIndex still names the way point just worked; StartWalkingOn raises it after the
    // turn.
    const float target = HeadingTo(Waypoint(waypointIndex + 1));
    const float angle = avatar->GetAngle();
    const float diff = AngleDifference(angle, target);
    const float step = dt * parameters.avatarTurnRate;
    // The last step snaps to the target instead of swinging past it. At 5 radians per second and
    // 0.02 seconds a step is 0.1, so a remaining 0.05 is finished at once.
    if (std::fabs(diff) <= step) {
        avatar->SetAngle(target);
        SetPhase(WalkingOn);
    } else {
        avatar->SetAngle(diff > 0.0f ? angle + step : angle - step);
    }
}

void GardenState::UpdateWalking(float dt)
{
    const bool activity = parameters.IsActivityWaypoint(waypointIndex);
    // A worked way point is reached when the walk itself has ended. A plain one has its target
    // beyond it, so nearness decides there, or a walk that stopped early.
    const bool arrived = !avatar->IsMoving() || (!activity && HasArrived(Waypoint(waypointIndex)));
    if (arrived) {
        // With a count of 4, way points 1 and 2 go back to AtWaypoint and 3 ends the walk, even if
        // it is flagged as worked.
        if (waypointIndex < parameters.waypointCount - 1)
            phase = AtWaypoint;
        else
            SetPhase(Finished);
    }
    FollowWalkHeading(dt);
}

// Turns the avatar while it walks, starting from the angle StartWalkingOn noted. The target is
// worked out anew each frame because the avatar moves. Once it is met, steering stops until the
// next way point, so passing the point cannot turn the avatar round.
void GardenState::FollowWalkHeading(float dt)
{
    if (headingReached)
        return;
    const float target = HeadingTo(Waypoint(waypointIndex));
    const float diff = AngleDifference(walkHeading, target);
    const float step = dt * parameters.avatarTurnRate;
    if (std::fabs(diff) <= step) {
        avatar->SetAngle(target);
        avatar->AlignCarriedItem();
        headingReached = true;
        return;
    }
    walkHeading += diff > 0.0f ? step : -step;
    avatar->SetAngle(walkHeading);
    avatar->AlignCarriedItem();
}

void GardenState::SetPhase(int newPhase)
{
    // Asking for the current phase does nothing, so the result is not applied twice.
    if (newPhase == phase)
        return;
    switch (newPhase) {
    case WalkingOn: StartWalkingOn(); break;
    case Activity:
        gestureGood = gestureLatched = false;
        avatar->StopAllAnimations();
        SetAnimationSet(IdleSet);
        break;
    case Finished: ApplyResult(); break;
    default: break;
    }
    // Assigned after the entry work, because StartWalkingOn still looks at the phase being left.
    phase = newPhase;
}

// Worked way points are walked to slowly and exactly; the others are aimed
// past, so the walk goes through them without a stop.
void GardenState::StartWalkingOn()
{
    ++waypointIndex;
    if (phase == Activity) {
        avatar->ResumeWalking();
        avatar->UpdateCarriedItemAnimations();
    }
    const Vector3 at = AvatarPosition();
    const Vector3& next = Waypoint(waypointIndex);
    Vector3 target = next;
    float speed = ActivityWalkSpeed;
    if (!parameters.IsActivityWaypoint(waypointIndex)) {
        Vector3 d = next - at;
        if (d.Length() < 1.0f)
            d.Normalize();
        // From z 0 to a way point at z 4 the target is z 5. A way point 0.4 away is first
        // stretched to length 1, giving a target 1.25 away.
        target = at + d * Overshoot;
        speed = WalkSpeed;
    }
    // The activity stops the avatar's animations, so walking is resumed before WalkTo is called.
    if (!avatar->IsMoving()) {
        avatar->ResumeWalking();
        avatar->UpdateCarriedItemAnimations();
    }
    avatar->WalkTo(target, speed);
    avatar->SetCarriedItemLoopSpeed(speed);
    walkHeading = avatar->GetAngle();
    headingReached = false;
}

void GardenState::ApplyResult()
{
    GameData* data = GameData::Instance();
    // The seed is used up at the end of the walk, because UpdatePhase asks for it at each worked
    // way point; taken sooner, the remaining beds would be passed by.
    if (mode == Seeding && data->HasItem(FlowerSeed))
        data->RemoveItem(FlowerSeed);
    const BedResult result = ResultFor(mode, data->GetFlowerBedsState());
    if (result.stage >= 0)
        data->SetFlowerBedsState(result.stage);
    if (result.next >= 0)
        data->SetFlowerBedsNext(result.next);
    TextManager* texts = TextManager::Instance();
    MessageBoxManager::Instance()->ShowGenericMessageBox(texts->GetText(result.body), texts->GetText(result.title), 0, 9);
}

// Silences each tracker of both models first, so that no earlier set blends in, then starts the
// matching pair from the beginning: LoopSet (2) gives trackers 2 and 6. Calling it with the set
// already playing restarts that set, which is how loops are repeated.
void GardenState::SetAnimationSet(int set)
{
    for (Anim::SinewModel* model : { avatar->GetModel(), CarriedItem() }) {
        if (model == nullptr)
            continue;
        for (int i = 0; i < model->GetTrackerCount(); ++i) {
            model->GetTracker(i)->SetWeight(0.0f);
            model->GetTracker(i)->Deactivate();
        }
    }
    for (Anim::AnimationTracker* tracker : { trackers[size_t(AvatarIdle + set)], trackers[size_t(ItemIdle + set)] }) {
        if (tracker == nullptr)
            continue;
        tracker->SetWeight(1.0f);
        tracker->Start(0.0f);
    }
    animationSet = set;
}

namespace {

// A tracker that is missing counts as finished, so a model without the
// animation cannot hold the activity up.
bool HasFinished(const Anim::AnimationTracker* tracker)
{
    return tracker == nullptr || tracker->IsFinished();
}

} // namespace

// Runs idle, start, loop, stop and idle again. With 2 playbacks required, a good gesture starts
// the first loop; another during it leads straight into the second, otherwise the stop set plays
// and the count waits at 1 for a new gesture. After the second loop come stop and idle, and the
// avatar turns to go on.
void GardenState::UpdateActivity()
{
    const int required = parameters.GetRequiredPlaybacks(mode);
    float partial = 0.0f;
    switch (animationSet) {
    case IdleSet:
        // Tested before the gesture, so a gesture left over from the last loop cannot start one
        // too many.
        if (playbackCount >= required) {
            playbackCount = 0;
            phase = Turning;
        } else if (gestureGood || gestureLatched) {
            gestureLatched = false;
            SetAnimationSet(StartSet);
        }
        break;
    case StartSet:
        if (HasFinished(trackers[ItemStart]))
            SetAnimationSet(LoopSet);
        break;
    case LoopSet:
        // gestureGood lasts one frame, so the latch remembers it until the loop or stop set has
        // ended.
        if (gestureGood)
            gestureLatched = true;
        // The item's tracker decides when a loop is over; the avatar's tracker below only supplies
        // the fraction for the progress bar.
        if (HasFinished(trackers[ItemLoop])) {
            ++playbackCount;
            if (gestureLatched && playbackCount < required) {
                gestureLatched = false;
                SetAnimationSet(LoopSet);
            } else {
                SetAnimationSet(StopSet);
            }
        } else if (const Anim::AnimationTracker* loop = trackers[AvatarLoop]) {
            const float duration = loop->GetDuration();
            // Guards the division for an empty animation. With 0.5 of 2 seconds left, partial is
            // 0.75.
            if (duration > 0.0f)
                partial = 1.0f - std::clamp(loop->GetDurationLeft(), 0.0f, duration) / duration;
        }
        break;
    case StopSet:
        if (gestureGood)
            gestureLatched = true;
        if (HasFinished(trackers[ItemStop]))
            SetAnimationSet(IdleSet);
        break;
    default: break;
    }
    // One finished loop and half of the next, with 2 required, show 0.75.
    progressBar->SetProgress((float(playbackCount) + partial) / float(required));
    gestureGood = false;
}

void GardenState::UpdateCamera(float dt)
{
    // The camera follows the avatar on the middle of the walk and holds its last target near both
    // ends. With a count of 6 it follows at indexes 2 to 4; with 3 it stays where Init aimed it.
    if (waypointIndex > 1 && waypointIndex < parameters.waypointCount - 1)
        followController->SetTarget(
            AvatarPosition() + parameters.lookTargetOffset, followController->GetTargetLookDirection(), false);
    activeCamera->Update(dt);
    activeCamera->Apply();
}

void GardenState::UpdateHud(float dt)
{
    Vector2 pointer(Input(PointerX), Input(PointerY));
    SpriteManager::Instance()->PixelToVirtual(pointer);
    Hud* hud = Hud::Instance();
    // Kept for HandleInput in the next frame, so that a press on the HUD does not count as
    // rubbing.
    hudHasMouse = hud->HandleMouse(pointer.x, pointer.y, Input(ActionButton) > 0.0f);
    hud->mouseNotConsumed = !hudHasMouse;
    hud->Update(dt);
}

void GardenState::UpdateAvatar(float dt)
{
    avatar->UpdateInView();
    avatar->Update(dt);
    const Vector3 at = AvatarPosition();
    float height = at.y;
    Color colour = Color::White;
    const TerrainSector* sector = TerrainManager::Instance()->GetGroundInfo(at.x, at.z, height, &colour, nullptr);
    // Off the terrain the avatar keeps the ground values it had.
    if (sector == nullptr)
        return;
    GroundInfo& ground = avatar->GetGround();
    ground.groundType1 = sector->GetGroundType(0);
    ground.groundType2 = sector->GetGroundType(1);
    ground.tint = levelParameter.GetLightDiffuse(colour);
    ground.waterLevel = sector->GetWaterLevel();
}

// Corrects just the height, after walking and phase changes are done; rotation stays as it is in
// the copied matrix. Without ground below, the avatar is left where it stands.
void GardenState::KeepAvatarOnGround()
{
    const Vector3 at = AvatarPosition();
    float height = at.y;
    if (TerrainManager::Instance()->GetGroundInfo(at.x, at.z, height, nullptr, nullptr) == nullptr)
        return;
    Matrix4 placed = *avatar->GetTransform();
    placed.SetTranslation(at.x, height, at.z);
    avatar->SetTransform(placed);
}

// Measured on the ground plane, so a difference in height between path and terrain cannot prevent
// arrival. Offsets of 0.1 and 0.1 give about 0.14 and count as arrived.
bool GardenState::HasArrived(const Vector3& point) const
{
    const Vector3 at = AvatarPosition();
    const float dx = point.x - at.x;
    const float dz = point.z - at.z;
    return std::sqrt(dx * dx + dz * dz) < ArrivalDistance;
}

Vector3 GardenState::AvatarPosition() const
{
    Vector3 at;
    if (avatar != nullptr)
        avatar->GetPosition(&at);
    return at;
}

const Vector3& GardenState::Waypoint(int index) const
{
    const Path& path = *gardenPath;
    // With 5 points, index 7 gives point 4 and -1 gives point 0. The path must exist and have
    // points, which RefusalReason has made sure of before the walk starts.
    return path.GetPoint(std::clamp(index, 0, path.GetPointCount() - 1));
}

float GardenState::HeadingTo(const Vector3& point) const
{
    const Vector3 d = point - AvatarPosition();
    // With x as the first argument, 0 points along +z and a quarter turn along +x.
    return std::atan2(d.x, d.z);
}

Vector3 GardenState::ToWorld(const Vector3& local) const
{
    return avatar->GetModel()->GetTransform()->GetRotation().Transform(local) + AvatarPosition();
}

void GardenState::AimSpray()
{
    if (mode == Seeding) {
        Anim::SinewModel* model = avatar->GetModel();
        const int bone = model->GetSkeleton() != nullptr ? model->GetSkeleton()->FindBone(HandBone) : -1;
        // Without the bone the emitter keeps its previous position.
        if (bone < 0)
            return;
        Matrix4 hand;
        model->GetBoneMatrix(bone, hand);
        seedingParticles->PositionEmitter().GetEmitter()->SetPosition(ToWorld(hand.GetTranslation()));
        return;
    }
    Anim::SinewModel* can = avatar->GetWaterCan();
    const int bone = can != nullptr && can->GetSkeleton() != nullptr ? can->GetSkeleton()->FindBone(WaterCanBone) : -1;
    if (bone < 0)
        return;
    Matrix4 spout;
    can->GetBoneMatrix(bone, spout);
    Vector3 local;
    // The offset goes through the bone's matrix, so the starting point moves with the can as it
    // tips.
    spout.TransformPoint(local, parameters.waterCanOffset);
    wateringParticles->PositionEmitter().GetEmitter()->SetPosition(ToWorld(local));
}

void GardenState::UpdateSpray(float dt)
{
    AimSpray();
    // Both rates drop to zero each frame and one is raised again only while the avatar's loop
    // plays, so any way out of the activity ends the spray.
    seedingParticles->SetEmissionRate(0.0f);
    wateringParticles->SetEmissionRate(0.0f);
    const Anim::AnimationTracker* loop = trackers[AvatarLoop];
    if (phase == Activity && loop != nullptr && loop->IsActive() && !loop->IsFinished()) {
        if (mode == Seeding)
            seedingParticles->SetEmissionRate(SeedRate);
        else
            wateringParticles->SetEmissionRate(WaterRate);
    }
    // Both systems are updated even at rate zero, so particles already in the air can finish.
    seedingParticles->Update(dt);
    wateringParticles->Update(dt);
}
