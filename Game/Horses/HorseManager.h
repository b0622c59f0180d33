// HorseManager: owns the game models of the player's horses while the
// practice yard runs, one per horse slot 0 to 3 of the profile, and hands
// them out by slot. Updating, culling and drawing them come with the
// horses' own work.
//
// Contract:
// - Slots outside 0 to 3 hold nothing: GetHorse answers null and
//   CreateHorse builds nothing.
// - CreateHorse deletes the horse the slot held before only when the new
//   one was built; a horse that cannot be built leaves the slot as it was.
//   A new horse's footsteps sound (it registers with the movement effects;
//   the one it replaces leaves them as it is deleted).
// - Clear forgets the horses without deleting them; DeleteAll and the
//   destructor delete them.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <array>

class Horse;

class HorseManager : public Singleton<HorseManager>
{
public:
    static constexpr int SlotCount = 4;

    ~HorseManager() override;

    Horse* CreateHorse(int slot);
    Horse* GetHorse(int slot) const;
    void Clear();
    void DeleteAll();

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < SlotCount; }

    std::array<Horse*, SlotCount> horses {};
};
