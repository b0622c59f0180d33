/*
 * Drives a person of the yard, either a customer who brings or fetches an animal or a horse, or a
 * pedestrian, through one table-driven state machine. Construction only registers animations and
 * states; StartCustomer or StartPedestrian then sets the kind and enters the first state. Each
 * Update advances the walker, runs the state, poses the model and finally places the carried
 * animal on it. The blocking tests set a flag between updates, which stands during the next one
 * and is then cleared. The destructor gives back the path, the seat and what the customer still
 * holds.
 */
#include "Game/Characters/Population/NPC.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Characters/Population/NPCPath.h"
#include "Game/Characters/Population/PeopleDrawing.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/Records/ModelData.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Frustum.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/Text/TextManager.h"

#include <string>

namespace {

NPCManager& Manager()
{
    return *NPCManager::Instance();
}

GameData& Profile()
{
    return *GameData::Instance();
}

// Species carried in the arms with animations of their own; birds sit on
// the shoulder and the big dog walks beside, both with the plain ones.
bool HasOwnCustomerAnimations(int species)
{
    switch (Species(species)) {
    case Species::Cat:
    case Species::DogSmall:
    case Species::GuineaPig:
    case Species::Hamster:
    case Species::RabbitEarsDown:
    case Species::RabbitEarsUp:
        return true;
    default:
        return false;
    }
}

const char* const BirdBone = "bjLeftClavicle_r";
const Vector3 BirdOffset(0.0f, 0.09f, 0.04f);
const Vector3 BigDogOffset(0.5f, 0.0f, 0.0f);

} // namespace

struct NPC::StateRow
{
    int id;
    FiniteStateMachine<NPC>::UpdateCallback update;
    FiniteStateMachine<NPC>::NextStateCallback next;
    FiniteStateMachine<NPC>::EnterCallback enter;
    FiniteStateMachine<NPC>::ExitCallback exit;
};

// All seven walking rows share their update, enter and exit callbacks and differ only in next, so
// a change to UpdateWalking reaches both customers and pedestrians. Customers enter at Spawning,
// pedestrians at PedestrianSpawning.
const NPC::StateRow NPC::StateTable[] = {
    { Spawning, &NPC::UpdateSpawning, &NPC::NextSpawning, &NPC::EnterSpawning, nullptr },
    { FadingIn, &NPC::UpdateFadingIn, &NPC::NextFading, &NPC::EnterFadingIn, nullptr },
    { FadingOut, &NPC::UpdateFadingOut, &NPC::NextFading, &NPC::EnterFadingOut, nullptr },
    { WalkingToPractice, &NPC::UpdateWalking, &NPC::NextWalkingToPractice, &NPC::EnterWalking, &NPC::ExitWalking },
    { WalkingToTown, &NPC::UpdateWalking, &NPC::NextWalkingToTown, &NPC::EnterWalking, &NPC::ExitWalking },
    { WalkingToChair, &NPC::UpdateWalking, &NPC::NextWalkingToChair, &NPC::EnterWalking, &NPC::ExitWalking },
    { Blocked, &NPC::UpdateBlocked, &NPC::NextBlocked, &NPC::EnterBlocked, nullptr },
    { TurningAround, nullptr, &NPC::NextTurningAround, &NPC::EnterTurningAround, &NPC::ExitTurning },
    { TurningToChair, nullptr, &NPC::NextTurningToChair, &NPC::EnterTurningToChair, &NPC::ExitTurning },
    { SittingDown, nullptr, &NPC::NextSittingDown, &NPC::EnterSittingDown, nullptr },
    { Waiting, &NPC::UpdateTimed, &NPC::NextWaiting, &NPC::EnterWaiting, nullptr },
    { StandingUp, nullptr, &NPC::NextStandingUp, &NPC::EnterStandingUp, nullptr },
    { WalkingFromChair, &NPC::UpdateWalking, &NPC::NextWalkingFromChair, &NPC::EnterWalking, &NPC::ExitWalking },
    { WalkingToPointOfInterest, &NPC::UpdateWalking, &NPC::NextWalkingToPointOfInterest, &NPC::EnterWalking,
        &NPC::ExitWalking },
    { WalkingFromPointOfInterest, &NPC::UpdateWalking, &NPC::NextWalkingFromPointOfInterest, &NPC::EnterWalking,
        &NPC::ExitWalking },
    { LookingAround, &NPC::UpdateTimed, &NPC::NextLookingAround, &NPC::EnterLookingAround, nullptr },
    { PedestrianSpawning, &NPC::UpdateSpawning, &NPC::NextSpawning, &NPC::EnterSpawning, nullptr },
    { Strolling, &NPC::UpdateWalking, &NPC::NextStrolling, &NPC::EnterWalking, &NPC::ExitWalking },
    { PedestrianBlocked, &NPC::UpdateBlocked, &NPC::NextPedestrianBlocked, &NPC::EnterBlocked, nullptr },
    { PedestrianTurningAround, nullptr, &NPC::NextTurningAround, &NPC::EnterTurningAround, &NPC::ExitTurning },
};

NPC::NPC(Anim::SinewModel* owned, int modelRow)
    : GameModel(owned)
    , RegisteredAnimationAgent(owned)
    , PathWalkerAgent(owned)
    , modelRow(modelRow)
{
    owned->SetDeformationDisabled(true);
    owned->SetRootMotion(true);
    for (int i = 0; i < ModelData::GetAnimationCount(modelRow); ++i)
        RegisterAnimation(
            ModelData::GetAnimationRole(modelRow, i).CStr(), ModelData::GetAnimationFile(modelRow, i, true).CStr());
    BuildStateMachine();
}

// The machine is stopped before the path, chair and point of interest go back, and destroyed
// before the animal may be deleted, so no state runs on something already given up. Only a
// customer has things to return; a failed StartCustomer has reset kind for that reason.
NPC::~NPC()
{
    stateMachine->Stop();
    Manager().ReleasePath(currentPath);
    Manager().ReleaseChair(chair);
    Manager().ReleasePointOfInterest(pointOfInterest);
    stateMachine.reset();
    if (kind == Customer)
        ReleaseCustomer();
    kind = NoKind;
}

void NPC::BuildStateMachine()
{
    stateMachine = std::make_unique<FiniteStateMachine<NPC>>();
    for (const StateRow& row : StateTable)
        stateMachine->AddState(row.id, this, row.update, row.next, row.enter, row.exit);
}

// Animals ---------------------------------------------------------------

bool NPC::IsAnimalWithCustomer() const
{
    return animal != nullptr && animal->GetMode() == Animal::HeldMode;
}

bool NPC::HasBigDog() const
{
    return animal != nullptr && animal->GetSpecies() == int(Species::DogBig);
}

// The pointer is into one static string shared by all NPCs and holds only until the next call. A
// held cat gets its species key appended to the base name; a held bird or big dog leaves it plain.
const char* NPC::GetAnimationName(const char* baseName) const
{
    static std::string name;
    name = baseName;
    if (IsAnimalWithCustomer() && HasOwnCustomerAnimations(animal->GetSpecies()))
        name += AnimalData::GetSpeciesKey(animal->GetSpecies());
    return name.c_str();
}

// Person and animal start matching animations with the same blend and loop: for "SitIdle" the
// animal plays "SitIdleWithCustomer". The tracker returned is the person's.
Anim::AnimationTracker* NPC::PlayWithAnimal(const char* baseName, float blendSeconds, bool loop)
{
    Anim::AnimationTracker* tracker = Play(GetAnimationName(baseName), blendSeconds, loop);
    if (IsAnimalWithCustomer())
        animal->Play((std::string(baseName) + "WithCustomer").c_str(), blendSeconds, loop);
    return tracker;
}

void NPC::PlayQueuedWithAnimal(const char* baseName)
{
    PlayNext(GetAnimationName(baseName), true);
    if (IsAnimalWithCustomer())
        animal->PlayNext((std::string(baseName) + "WithCustomer").c_str(), true);
}

void NPC::SetFadeWithAnimal(float value)
{
    SetFade(value);
    if (IsAnimalWithCustomer())
        animal->SetFade(value);
}

// Species outside both branches, the horse included, keep bone 0 and no offset. A skeleton without
// the shoulder bone falls back to bone 0 as well, so carryBone never becomes negative here.
void NPC::SetCarrying(int species)
{
    carryOffset = Vector3();
    carryBone = 0;
    if (Animal::IsBirdSpecies(species)) {
        const Anim::SinewSkeleton* skeleton = model->GetSkeleton();
        const int bone = skeleton != nullptr ? skeleton->FindBone(BirdBone) : -1;
        carryBone = bone >= 0 ? bone : 0;
        carryOffset = BirdOffset;
    } else if (species == int(Species::DogBig)) {
        carryOffset = BigDogOffset;
    }
}

// Goes from bone space to model space to the world. For the big dog, a person at (10, 0, 5) and
// bone 0 at (0, 1, 0), neither turned, put the animal at (10.5, 1, 5). It faces as the person
// does, since only the translation is replaced.
void NPC::CarryAnimal(float dt)
{
    if (!IsAnimalWithCustomer())
        return;
    Matrix4 bone;
    model->GetBoneMatrix(carryBone, bone);
    Vector3 onBone;
    bone.TransformPoint(onBone, carryOffset);
    Vector3 inWorld;
    GetTransform()->TransformPoint(inWorld, onBone);
    Matrix4 carried = *GetTransform();
    carried.SetTranslation(inWorld.x, inWorld.y, inWorld.z);
    animal->SetTransform(carried);
    animal->SetVisible(visible);
    animal->Update(dt);
}

// Starting --------------------------------------------------------------

bool NPC::StartCustomer(const CustomerRequest& request)
{
    kind = Customer;
    newHorseSlot = -1;
    pickupHorse = nullptr;
    animal = nullptr;
    examinationStatus = NotExamined;
    isPickup = request.pickup;
    bringsHorse = request.species == AnimalData::HorseSpecies;
    const bool started = bringsHorse ? TakeHorse(request) : TakeAnimal(request);
    if (!started) {
        // Nothing was kept: deleting this NPC must give nothing back.
        kind = NoKind;
        return false;
    }
    SetCarrying(bringsHorse ? AnimalData::HorseSpecies : request.species);
    stateMachine->ChangeState(Spawning);
    CourtyardMovementEffects::Instance()->AddWalker(this, CourtyardMovementEffects::PersonWalker);
    return true;
}

// A pickup with no horse waiting turns into a visit with a new patient, and isPickup is changed to
// say so. For a horse being fetched newHorseSlot stays -1, which keeps ReleaseCustomer from
// clearing its record.
bool NPC::TakeHorse(const CustomerRequest& request)
{
    if (isPickup && Manager().HasPickupHorse()) {
        pickupHorse = Manager().TakePickupHorse();
        return true;
    }
    isPickup = false;
    HorseData horse;
    horse.SetRandomName();
    if (request.nickname != AnimalData::NoNickname)
        horse.SetName(TextManager::Instance()->GetText(request.nickname));
    horse.SetCatalogIndex(HorseCatalog::Instance()->GetRandomIndex());
    horse.SetLocation(HorseData::InStall);
    newHorseSlot = Profile().AddGuestHorse(horse);
    return newHorseSlot >= 0;
}

// Falls back to a new patient as TakeHorse does. The record is made first, because CreateAnimal
// builds the animal from its slot.
bool NPC::TakeAnimal(const CustomerRequest& request)
{
    if (isPickup && Manager().HasPickupAnimal(request.species)) {
        animal = Manager().TakePickupAnimal(request.species);
        return true;
    }
    isPickup = false;
    AnimalData record;
    if (request.nickname != AnimalData::NoNickname)
        record.SetNicknameId(request.nickname);
    record.SetSpecies(request.species);
    if (request.textureVariant >= 0)
        record.SetTextureVariant(request.textureVariant);
    const int slot = Profile().AddAnimal(record);
    if (slot < 0)
        return false;
    animal = ModelManager::Instance()->CreateAnimal(slot);
    if (animal == nullptr) {
        // The record was only made for this animal.
        Profile().ClearAnimal(slot);
        return false;
    }
    // Playing, fading, carrying and drawing the animal with its owner all depend on this mode. A
    // fetched animal has returned earlier and keeps the mode it had.
    animal->SetMode(Animal::HeldMode);
    return true;
}

bool NPC::StartPedestrian()
{
    kind = Pedestrian;
    bringsHorse = false;
    pickupHorse = nullptr;
    animal = nullptr;
    isPickup = false;
    stateMachine->ChangeState(PedestrianSpawning);
    CourtyardMovementEffects::Instance()->AddWalker(this, CourtyardMovementEffects::PersonWalker);
    return true;
}

void NPC::ReleaseCustomer()
{
    if (pickupHorse != nullptr && examinationStatus != Examined)
        Manager().AddPickupHorse(pickupHorse);
    pickupHorse = nullptr;
    // The guest's record goes without a trace: RemoveHorse would also mark
    // that a horse left today, which bars stationary horse cases until
    // tomorrow although no patient ever left.
    if (newHorseSlot >= 0 && Profile().IsHorseSlotUsed(newHorseSlot))
        Profile().ClearHorseSlot(newHorseSlot);
    newHorseSlot = -1;
    ReleaseAnimal();
}

// There are three outcomes. An animal without a cage goes with its owner: record cleared, object
// deleted. A caged one not yet examined returns to the pickup list. A caged and examined one is
// only let go of here, since its house owns it. The slot is read first because the delete ends the
// object.
void NPC::ReleaseAnimal()
{
    if (animal == nullptr)
        return;
    const int slot = animal->GetSlot();
    if (Profile().GetAnimalData(slot).GetCageIndex() < 0) {
        Profile().ClearAnimal(slot);
        delete animal;
    } else if (examinationStatus != Examined) {
        Manager().AddPickupAnimal(animal);
    }
    animal = nullptr;
}

// Frame -----------------------------------------------------------------

void NPC::Update(float dt)
{
    if (!active)
        return;
    walker.Update(dt);
    GetGround() = walker.GetGround();
    RegisteredAnimationAgent::Update(dt);
    stateMachine->Update(dt);
    // The model is updated and posed before CarryAnimal reads its bones and transform, or the
    // animal would trail a frame behind.
    GameModel::Update(dt);
    if (visible)
        UpdateBoneMatrices();
    CarryAnimal(dt);
    // Cleared last, so a hit from a blocking test lasts through exactly one state update.
    blocked = false;
}

void NPC::Render()
{
    if (!active)
        return;
    PeopleDrawing::DrawFaded(GetFade(), [this] { GameModel::Render(); });
    if (IsAnimalWithCustomer())
        animal->Render();
}

void NPC::RenderPlain()
{
    GameModel::Render();
    if (IsAnimalWithCustomer())
        animal->RenderPlain();
}

// An inactive person keeps its last visibility. The animal learns of a change only in the next
// Update, through CarryAnimal.
void NPC::Cull(const Frustum& frustum)
{
    if (active)
        visible = frustum.Classify(GetWorldBounds()) != Frustum::Outside;
}

void NPC::OnExaminationClosed()
{
    if (IsAnimalWithCustomer() && GetState() == Waiting)
        animal->Play("SitIdleWithCustomer", 0.0f, true);
}

bool NPC::IsSeated(int& chairIndex) const
{
    chairIndex = chair;
    return seated;
}

int NPC::GetState() const
{
    if (stateMachine == nullptr || stateMachine->GetCurrentState() == FiniteStateMachine<NPC>::NoState)
        return Removed;
    return stateMachine->GetCurrentState();
}

// The checks are ordered: an examination under way holds the customer even in the evening, a
// finished one or the evening sends them off at once, and otherwise a leaveTime of 600 is reached
// at 600, not at 599.
bool NPC::IsLeaveTime() const
{
    if (examinationStatus == InExamination)
        return false;
    if (examinationStatus == Examined || Profile().IsEvening())
        return true;
    return Profile().GetTime() >= leaveTime;
}

// Collisions ------------------------------------------------------------

Vector3 NPC::GetFacing() const
{
    return GetTransform()->GetRotation().GetRow2();
}

bool NPC::IsNear(const Vector3& point, float radius) const
{
    return active && (GetTransform()->GetTranslation() - point).LengthSquared() < radius * radius;
}

// Casts a ray of blockingDistance along the facing against the sphere grown by the person's
// radius. b is negative when the centre lies ahead, and a negative reach means the line misses.
bool NPC::TestBlockingSphere(const Sphere& sphere)
{
    if (!active)
        return false;
    const float length = Manager().blockingDistance;
    const float r = sphere.radius + Manager().boundingSphereRadius;
    const Vector3 v = GetTransform()->GetTranslation() - sphere.centre;
    const float b = v.Dot(GetFacing());
    const float reach = b * b - (v.LengthSquared() - r * r);
    if (b > 0.0f || reach < 0.0f)
        return false;
    // The ray enters the sphere at -b - sqrt(reach), which is compared with length without taking
    // the root. With b = -3, length 2 and reach 1 it enters at 2 and just counts, as 1 >= (-1)
    // squared. With b + length above 0 the centre itself is within range.
    if (b + length > 0.0f || reach >= (b + length) * (b + length))
        blocked = true;
    return blocked;
}

bool NPC::TestBlockingCapsule(const Capsule2D& capsule)
{
    if (!active)
        return false;
    const float length = Manager().blockingDistance;
    const Vector3 start = GetTransform()->GetTranslation();
    Vector2 ahead(GetFacing().x, GetFacing().z);
    if (ahead.Length() <= 0.0f)
        return false;
    ahead = ahead / ahead.Length();
    const Vector2 from(start.x, start.z);
    // A capsule of radius 0 is the segment from the person to blockingDistance ahead: for 2 its
    // centre lies 1 ahead with a half length of 1. The person's radius is added in the comparison
    // below.
    const Capsule2D facing(from + ahead * (length * 0.5f), ahead, length * 0.5f, 0.0f);
    Vector2 between;
    const float distance = capsule.SegmentDistance(facing, between);
    Vector2 toCapsule;
    capsule.DistanceToPoint(from, toCapsule);
    const bool inFront = toCapsule.Dot(ahead) >= 0.0f;
    if (distance > capsule.radius + Manager().boundingSphereRadius || !inFront)
        return false;
    blocked = true;
    return true;
}

float NPC::BlockingRadius() const
{
    return HasBigDog() && IsAnimalWithCustomer() ? Manager().boundingDogBigRadius : Manager().boundingSphereRadius;
}

bool NPC::PushSphere(const Sphere& sphere, Vector3& push) const
{
    if (!active)
        return false;
    Vector3 centre = GetTransform()->GetTranslation();
    // With the dog alongside, the sphere sits midway between person and dog, to go with the radius
    // BlockingRadius picks for the pair.
    if (HasBigDog() && IsAnimalWithCustomer())
        centre = (centre + animal->GetTransform()->GetTranslation()) * 0.5f;
    const Vector3 away = sphere.centre - centre;
    const float d = away.Length();
    const float reach = sphere.radius + BlockingRadius();
    // Two centres on one point give no direction to push in.
    if (d >= reach || d <= 0.0f)
        return false;
    // At a distance of 0.6 with a reach of 1 the push is 0.4 long, just enough to leave the two
    // touching.
    push = away / d * (reach - d);
    return true;
}

bool NPC::PushCapsule(const Capsule2D& capsule, Vector3& push) const
{
    if (!active)
        return false;
    Vector3 out;
    if (!capsule.IntersectsSphere(Sphere(GetTransform()->GetTranslation(), Manager().boundingSphereRadius), out))
        return false;
    // Height is dropped so that the push stays on the ground.
    push = Vector3(-out.x, 0.0f, -out.z);
    return true;
}
