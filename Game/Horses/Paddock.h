// Paddock: the fenced meadow of the practice yard where the player turns
// horses out, one slot per stable horse slot. A horse put in stands idle,
// takes a free path of the paddock and faces along it; while it is in, it
// runs one short script at a time (an idle variation, a walk along its
// path, grazing), a new one as soon as the last has finished.
//
// Contract:
// - A slot outside 0 to 3, or one whose horse the horse manager does not
//   hold, is neither put in nor taken out.
// - With no free path entry, or when the entry's path is missing from the
//   cast "Paths" or has fewer than two points, the horse goes in without a
//   path: it stays where it is, idles and grazes, and never walks.
// - At most "Max horse scripts" scripts run at once, at most "Max horse
//   walk scripts" of them walks; a script that cannot start leaves its slot
//   empty and another kind is drawn the next frame.
// - Taking a horse out frees its path for the next horse put in.
// - A script whose horse the horse manager no longer holds (deleted or
//   replaced) is dropped before it runs again, so no script ever reaches
//   for a horse that is gone.
// - A horse in view stands on the ground under it; where there is no
//   ground it keeps its height.
// - Random choices come from the shared generator.
// - Main thread only.
#pragma once

#include "Game/Horses/HorseScript.h"
#include "Game/Horses/PaddockParameter.h"
#include "Library/Core/Base/Singleton.h"

#include <array>
#include <memory>

class Cast;
class Horse;
class Path;

class Paddock : public Singleton<Paddock>
{
public:
    static constexpr int SlotCount = 4;
    // The kinds of script a horse in the paddock runs ("scriptType").
    enum ScriptType
    {
        IdleScript = 0,
        WalkScript = 1,
        GrazeScript = 2,
        ScriptTypeCount = 3,
    };
    static constexpr const char* IdleLoop = "GenericHorse_IdleLoop";
    static constexpr const char* PathsCast = "Paths";
    // A grazing horse loops this many times at least, and fewer than the
    // second.
    static constexpr int MinGrazeLoops = 1;
    static constexpr int GrazeLoopLimit = 5;

    ~Paddock() override;

    void Init(Cast* cast);
    void PutHorse(int slot, bool fade);
    void RemoveHorse(int slot);
    void Update(float dt);
    int CountHorses() const;
    void Clear();
    // The day flow's new day: no horse is in and no script runs.
    void NewDay();

    bool IsInPaddock(int slot) const { return IsSlot(slot) && slots[size_t(slot)].inPaddock; }
    Path* GetPath(int slot) const { return IsSlot(slot) ? slots[size_t(slot)].path : nullptr; }
    bool HasScript(int slot) const { return IsSlot(slot) && slots[size_t(slot)].script != nullptr; }
    int GetScriptCount() const { return scriptCount; }
    int GetWalkScriptCount() const { return walkScriptCount; }
    PaddockParameter& GetParameter() { return parameter; }

private:
    struct Slot
    {
        Path* path = nullptr;
        bool inPaddock = false;
        std::unique_ptr<HorseScript> script;
        Horse* scriptHorse = nullptr; // the horse the script was started for
    };

    static bool IsSlot(int slot) { return slot >= 0 && slot < SlotCount; }
    // No horse in, no path held, no script running.
    void EmptySlots();
    // The path for a horse going in: a free entry's usable path, marked
    // taken; null when there is none.
    Path* TakeFreePath();
    void FreePath(Slot& slot);
    void StartScript(int slot, int type);
    void DropScript(Slot& slot);
    void PlaceOnPath(int slot, bool fade);
    static void PutOnGround(Horse* horse);

    PaddockParameter parameter;
    std::array<Slot, SlotCount> slots;
    int walkScriptCount = 0;
    int scriptCount = 0;
};
