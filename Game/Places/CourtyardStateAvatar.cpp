// The yard's avatar: the player's steering, what may not leave the stable,
// the ground under avatar and horse, the rope, the collisions with the
// scene, the horse and the people, and the views that match where the
// avatar arrives.
#include "Game/Places/CourtyardState.h"

#include "Game/Characters/Population/NPCManager.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/AvatarSteering.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/Leash.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/WorldPlace.h"
#include "Game/World/CastLookup.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/World/TerrainElement.h"
#include "Library/Text/TextManager.h"
#include "Library/World/TerrainManager.h"
#include "Library/World/TerrainSector.h"

#include <algorithm>
#include <cmath>

Vector3 CourtyardState::PositionOf(const GameModel* model)
{
    return WorldPlace::PositionOf(model);
}

void CourtyardState::MoveModel(GameModel* model, const Vector3& to)
{
    WorldPlace::MoveModel(model, to);
}

// A null model counts as standing at (0, 0, 0), so its point is taken two units above the world
// origin.
Vector2 ScreenPointAboveModel(const GameModel* model)
{
    const Vector3 head = CourtyardState::PositionOf(model) + Vector3(0.0f, 2.0f, 0.0f);
    Vector2 point;
    SpriteManager* sprites = SpriteManager::Instance();
    // The projection gives window pixels. PixelToVirtual then rewrites the same point in place, so
    // the two calls must keep this order.
    sprites->WorldToScreen(head, &point);
    sprites->PixelToVirtual(point);
    return point;
}

Anim::AnimationTracker* FindElementAnimation(const char* elementName)
{
    const TerrainElement* element = FindTerrainElementInCast("Level", elementName);
    // A missing element, an element without a sampler and a sampler without trackers all end in
    // null. The count is checked before tracker 0 is asked for.
    const Anim::SinewAnimationSampler* sampler = element != nullptr ? element->GetAnimationSampler() : nullptr;
    return sampler != nullptr && sampler->GetTrackerCount() > 0 ? sampler->GetTracker(0) : nullptr;
}

void CourtyardState::ActivateContainingCameraTriggers()
{
    WorldPlace::SnapContainingCameraTrigger("CourtyardState_Objects");
}

void CourtyardState::ActivateContainingVisibilityTriggers()
{
    WorldPlace::SnapContainingVisibilityTrigger("CourtyardState_Objects");
}

void CourtyardState::SetStableArea(bool inside)
{
    stableArea = inside;
}

// Runs once per movement sub-step. Carried things are dropped before steering, and the ground is
// followed after it, so that the height belongs to the place just reached.
void CourtyardState::UpdateAvatar(float step, bool hudTookMouse)
{
    if (avatar == nullptr)
        return;
    DropWhatLeavesTheStable();
    AvatarSteering::Frame frame;
    frame.hudTookMouse = hudTookMouse;
    frame.overviewMapOpen = overviewMapOpen;
    // The null test keeps two unset cameras from comparing equal and passing as an active avatar
    // camera.
    frame.avatarCameraActive = activeCamera != nullptr && activeCamera == avatarCamera;
    frame.cameraGroundForward = cameraGroundForward;
    AvatarSteering::Steer(*avatar, step, frame);
    FollowAvatarGround(step);
}

// Saddles and food buckets stay in the stable: walking out with one puts
// it down, with a word above the avatar's head.
void CourtyardState::DropWhatLeavesTheStable()
{
    // Only the step out counts: before true and now false goes on, while staying inside, staying
    // outside or walking in returns here.
    if (!stableAreaBefore || stableArea)
        return;
    // Read once before anything is dropped, because it picks both the text and the drop. With both
    // in hand the saddle goes first.
    const bool saddle = avatar->IsCarryingSaddle();
    if (!saddle && !avatar->IsCarryingBucket())
        return;
    Hud::Instance()->ShowMessage(
        TextManager::Instance()->GetText(saddle ? SaddleStaysText : BucketStaysText), ScreenPointAboveModel(avatar));
    if (saddle)
        avatar->DropSaddle();
    else
        avatar->DropBucket();
    avatar->ResumeWalking();
}

// The avatar (and the horse it leads or rides) on the ground, and the
// ground's record that lights it and sounds its steps.
void CourtyardState::FollowAvatarGround(float step)
{
    TerrainManager* terrain = TerrainManager::Instance();
    const Vector3 at = PositionOf(avatar);
    // Starts from the present height and is overwritten by the ground query. Without a sector the
    // avatar is not moved.
    float height = at.y;
    Color colour = Color::White;
    const TerrainSector* sector = terrain->GetGroundInfo(at.x, at.z, height, &colour, nullptr);
    if (sector != nullptr)
        MoveModel(avatar, Vector3(at.x, height, at.z));
    Horse* horse = avatar->GetHorse();
    // A horse that is neither led nor ridden is left alone here. For the others only y changes, x
    // and z stay.
    if (horse != nullptr && (avatar->IsLeadingHorse() || avatar->IsRiding())) {
        const Vector3 horseAt = PositionOf(horse);
        float horseHeight = horseAt.y;
        Color horseColour = Color::White;
        sector = terrain->GetGroundInfo(horseAt.x, horseAt.z, horseHeight, &horseColour, nullptr);
        if (sector != nullptr) {
            MoveModel(horse, Vector3(horseAt.x, horseHeight, horseAt.z));
            // The horse takes the ground colour as it was read, whereas the avatar's is shifted
            // and scaled further down.
            horse->GetGround() = GroundInfo { sector->GetGroundType(0), sector->GetGroundType(1), horseColour,
                sector->GetWaterLevel() };
            if (avatar->IsRiding())
                horse->FollowRider();
        }
    }
    // Both calls come before the sector test, so the avatar keeps being updated where there is no
    // ground.
    avatar->UpdateInView();
    avatar->Update(step);
    if (sector == nullptr)
        return;
    const Color& offset = levelParameter.diffuseOffset;
    // Each channel is the ground colour less the level's offset, doubled and held in 0 to 1. With
    // an offset of 0.5, 0.75 gives 0.5, 0.4 gives 0 and 1.0 gives 1. Alpha comes from the offset
    // alone: 0.75 gives 0.5.
    const Color lit(std::clamp((colour.r - offset.r) * 2.0f, 0.0f, 1.0f),
        std::clamp((colour.g - offset.g) * 2.0f, 0.0f, 1.0f), std::clamp((colour.b - offset.b) * 2.0f, 0.0f, 1.0f),
        std::clamp((1.0f - offset.a) * 2.0f, 0.0f, 1.0f));
    avatar->GetGround()
        = GroundInfo { sector->GetGroundType(0), sector->GetGroundType(1), lit, sector->GetWaterLevel() };
}

// Both ends are set before the leash is updated, so it works with this step's hand and horse.
void CourtyardState::UpdateLeash(float step)
{
    if (leash == nullptr || avatar == nullptr)
        return;
    Matrix4 hand;
    avatar->GetHandTransform(&hand);
    const Vector3 handPoint = hand.GetTranslation();
    leash->SetStartPoint(handPoint);
    Horse* horse = avatar->GetHorse();
    if (horse != nullptr && avatar->IsWithHorseOnFoot()) {
        Matrix4 lip;
        horse->GetLipTransform(&lip);
        leash->SetEndPoint(lip.GetTranslation());
    } else {
        // With no horse led on foot, both ends meet in the hand and the rope spans no distance.
        leash->SetEndPoint(handPoint);
    }
    leash->Update(step);
}

// The order is scene, horse, then people. Each pass moves models, so positions are read again
// rather than kept from before.
void CourtyardState::CollideAvatarAndHorse(float step)
{
    if (avatar == nullptr)
        return;
    const CourtyardParameters& p = parameters;
    avatar->CollideWithScene(step, p.avatarSceneRadius);
    avatar->CollideWithHorse(step, p.maxLeashLength, p.horseCapsuleExtent, p.horseCapsuleRadius,
        p.horseAvatarCapsuleExtent, p.horseAvatarCapsuleRadius, p.avatarSceneRadius);
    NPCManager* people = NPCManager::Instance();
    Horse* horse = avatar->GetHorse();
    if (horse != nullptr && (avatar->IsLeadingHorse() || avatar->IsRiding())) {
        // The angle is in radians and 0 looks along +z: sine and cosine give (0, 1), and a quarter
        // turn gives (1, 0), which is +x.
        const float h = horse->GetAngle();
        const Vector3 at = PositionOf(horse);
        // People are tested in the ground plane, so the capsule's second coordinate is the world's
        // z.
        Capsule2D capsule(
            Vector2(at.x, at.z), Vector2(std::sin(h), std::cos(h)), p.horseCapsuleExtent, p.horseCapsuleRadius);
        Vector3 push;
        if (people->CollideCapsule(capsule, push))
            MoveModel(horse, at + push);
    }
    // While riding, only the horse's capsule is tested against people. On foot the avatar is
    // pushed by itself, from where the earlier passes left it.
    if (!avatar->IsRiding()) {
        Sphere sphere(PositionOf(avatar), p.avatarSceneRadius);
        Vector3 push;
        if (people->CollideSphere(sphere, push))
            MoveModel(avatar, PositionOf(avatar) + push);
    }
}
