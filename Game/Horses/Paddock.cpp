/*
 * Turns horses out slot by slot and keeps each one busy with short scripts. PutHorse and
 * RemoveHorse change a slot, the horse's recorded location and its claim on a path; Update then
 * starts, advances and drops the scripts. The two counters must match the scripts the slots hold,
 * so a script leaves its slot only through DropScript, which lowers them, or through Clear, which
 * zeroes them. Path claims are marks in the parameter object, separate from the path pointer in
 * the slot, and the two have to change together.
 */
#include "Game/Horses/Paddock.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/Data/PaddockNewDay.h"
#include "Game/Horses/Gait/RidingAnimations.h"
#include "Game/Horses/Horse.h"
#include "Game/Horses/HorseManager.h"
#include "Game/World/CastLookup.h"
#include "Game/World/Path.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/World/TerrainManager.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The profile's day flow stands below the paddock: it resets it through
// this hook.
const bool hooked = (PaddockNewDay::SetHook([] { Paddock::Instance()->NewDay(); }), true);

// PlaceOnPath reads points 0 and 1 without asking, so a path must have both before a slot may hold
// it.
bool IsWalkable(const Path* path)
{
    return path != nullptr && path->GetPointCount() >= 2;
}

} // namespace

Paddock::~Paddock()
{
    Clear();
}

void Paddock::Init(Cast* cast)
{
    EmptySlots();
    cast->Add(&parameter, "Constants", false);
}

// Leaves the taken marks of the path entries alone; NewDay clears them itself, and so does
// serialising the parameter.
void Paddock::EmptySlots()
{
    Clear();
    for (Slot& slot : slots) {
        slot.path = nullptr;
        slot.inPaddock = false;
    }
}

// Putting in and taking out ------------------------------------------------

void Paddock::PutHorse(int slot, bool fade)
{
    Horse* horse = IsSlot(slot) ? HorseManager::Instance()->GetHorse(slot) : nullptr;
    if (horse == nullptr)
        return;
    horse->StopAllAnimations();
    horse->PlayAnimation(IdleLoop, true, 1.0f);
    GameData::Instance()->GetHorseData(slot).SetLocation(HorseData::InPaddock);
    Slot& entry = slots[size_t(slot)];
    // A horse that is already in gives back its path before the draw, so its old path is among the
    // candidates again.
    FreePath(entry);
    entry.path = TakeFreePath();
    entry.inPaddock = true;
    DropScript(entry);
    PlaceOnPath(slot, fade);
}

Path* Paddock::TakeFreePath()
{
    std::vector<PaddockParameter::PathEntry*> free;
    for (PaddockParameter::PathEntry& entry : parameter.paths) {
        if (!entry.taken)
            free.push_back(&entry);
    }
    if (free.empty())
        return nullptr;
    // With a single free entry no random number is used up. With more, the upper bound is
    // exclusive: three free entries give index 0, 1 or 2.
    PaddockParameter::PathEntry* chosen = free.size() < 2 ? free[0] : free[size_t(RandomRange(0, int(free.size())))];
    Path* path = FindPathInCast(PathsCast, chosen->name.CStr());
    if (!IsWalkable(path)) {
        Debug::Warning("Paddock: path \"%s\" is missing from \"%s\" or has fewer than two points, the horse stands\n",
            chosen->name.CStr(), PathsCast);
        return nullptr;
    }
    // Marked only once the path has proved usable, so an entry with a bad path stays free and can
    // be drawn again for a later horse.
    chosen->taken = true;
    return path;
}

// The horse faces along its path from the path's first point.
void Paddock::PlaceOnPath(int slot, bool fade)
{
    const Path* path = slots[size_t(slot)].path;
    if (path == nullptr)
        return;
    Horse* horse = HorseManager::Instance()->GetHorse(slot);
    const Vector3& first = path->GetPoint(0);
    const Vector3& second = path->GetPoint(1);
    // The angle is measured from the z axis towards the x axis: a path that starts along +z gives
    // 0, one along +x gives atan2(1, 0), a quarter turn.
    const float heading = std::atan2(second.x - first.x, second.z - first.z);
    horse->SetAngle(heading);
    Matrix4 transform = Matrix4::RotationY(heading);
    transform.SetTranslation(first.x, first.y, first.z);
    if (fade)
        horse->FadeOutAndMoveTo(transform);
    else
        horse->SetTransform(transform);
}

void Paddock::RemoveHorse(int slot)
{
    Horse* horse = IsSlot(slot) ? HorseManager::Instance()->GetHorse(slot) : nullptr;
    if (horse == nullptr)
        return;
    horse->StopAllAnimations();
    horse->PlayAnimation(IdleLoop, true, 1.0f);
    GameData::Instance()->GetHorseData(slot).SetLocation(HorseData::TakenOut);
    Slot& entry = slots[size_t(slot)];
    entry.inPaddock = false;
    // The script goes before the path, because a walk was handed that path and must be gone when
    // another horse can claim it.
    DropScript(entry);
    FreePath(entry);
}

void Paddock::FreePath(Slot& slot)
{
    if (slot.path == nullptr)
        return;
    const char* name = slot.path->GetName() != nullptr ? slot.path->GetName() : "";
    for (PaddockParameter::PathEntry& entry : parameter.paths) {
        if (std::strncmp(entry.name.CStr(), name, size_t(entry.name.Length())) == 0)
            entry.taken = false;
    }
    Debug::Print("%s\n", name);
    slot.path = nullptr;
}

// Scripts ---------------------------------------------------------------------

void Paddock::Update(float dt)
{
    // Slots are served from 0 upwards. With a limit of three scripts and four horses in, slot 3
    // gets one only when a lower slot has left a place.
    for (int slot = 0; slot < SlotCount; ++slot) {
        Horse* horse = HorseManager::Instance()->GetHorse(slot);
        if (!slots[size_t(slot)].inPaddock || horse == nullptr)
            continue;
        if (slots[size_t(slot)].script == nullptr)
            StartScript(slot, RandomRange(0, ScriptTypeCount));
        if (horse->IsInView())
            PutOnGround(horse);
    }
    // A second pass after all the starts, so a new script gets its first update in the same frame.
    for (int index = 0; index < SlotCount; ++index) {
        Slot& slot = slots[size_t(index)];
        // A null answer differs from the stored pointer as well, so this one test covers a deleted
        // horse and a replaced one.
        if (slot.script != nullptr && slot.scriptHorse != HorseManager::Instance()->GetHorse(index))
            DropScript(slot);
        if (slot.script == nullptr)
            continue;
        slot.script->Update(dt);
        if (slot.script->IsFinished())
            DropScript(slot);
    }
}

// Where the terrain has no ground the horse keeps its height rather than
// drop to the terrain's "no ground" depth.
void Paddock::PutOnGround(Horse* horse)
{
    Matrix4 placed = *horse->GetTransform();
    const Vector3 position = placed.GetTranslation();
    const float ground = TerrainManager::Instance()->GetGroundHeight(position.x, position.z);
    if (ground == TerrainManager::NoGroundHeight)
        return;
    placed.SetTranslation(position.x, ground, position.z);
    horse->SetTransform(placed);
}

// Each early return leaves the slot and both counters as they were, and Update draws a kind anew
// in the next frame. With one walk allowed and one running, a second drawn walk ends here, and
// that horse may graze a frame later.
void Paddock::StartScript(int slot, int type)
{
    if (scriptCount >= parameter.maxScripts)
        return;
    Slot& entry = slots[size_t(slot)];
    Horse* horse = HorseManager::Instance()->GetHorse(slot);
    ScriptParameters parameters;
    parameters.models["horse"] = horse;
    parameters.objects["horse"] = horse;
    // DropScript reads this value back to tell whether the walk counter has to go down too.
    parameters.ints["scriptType"] = type;
    const char* name = nullptr;
    if (type == IdleScript) {
        name = "PlayHorseIdle";
        parameters.strings["horseAnim"]
            = RidingAnimations::GetIdleVariationName(RandomRange(0, RidingAnimations::IdleVariationCount));
        parameters.strings["sfxName"] = "";
    } else if (type == WalkScript) {
        if (walkScriptCount >= parameter.maxWalkScripts || entry.path == nullptr)
            return;
        name = "HorseFollowPath";
        parameters.objects["path"] = entry.path;
    } else {
        name = "PlayGrazing";
        parameters.ints["loopCount"] = RandomRange(MinGrazeLoops, GrazeLoopLimit);
    }
    std::unique_ptr<HorseScript> script = HorseScript::Start(name, parameters);
    if (script == nullptr)
        return;
    DropScript(entry);
    entry.script = std::move(script);
    entry.scriptHorse = horse;
    ++scriptCount;
    if (type == WalkScript)
        ++walkScriptCount;
}

void Paddock::DropScript(Slot& slot)
{
    if (slot.script == nullptr)
        return;
    // The kind has to be read before the reset below destroys the script and its parameters.
    if (slot.script->GetParameters().ints["scriptType"] == WalkScript)
        --walkScriptCount;
    --scriptCount;
    slot.script.reset();
}

int Paddock::CountHorses() const
{
    const int count = std::min(GameData::Instance()->GetHorseSlotCount(), int(SlotCount));
    int in = 0;
    for (int slot = 0; slot < count; ++slot)
        in += slots[size_t(slot)].inPaddock ? 1 : 0;
    return in;
}

void Paddock::Clear()
{
    for (Slot& slot : slots)
        slot.script.reset();
    // Both counters can go straight to zero because no slot holds a script any more.
    walkScriptCount = scriptCount = 0;
}

void Paddock::NewDay()
{
    EmptySlots();
    for (PaddockParameter::PathEntry& entry : parameter.paths)
        entry.taken = false;
}
