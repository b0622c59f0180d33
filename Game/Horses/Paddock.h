// Paddock: the fenced meadow of the practice yard where the player turns
// horses out, one slot per stable horse slot. Today a horse is put in: it
// stands idle and its record says it is in the paddock. The paddock's paths,
// its scripts that keep the horses busy and taking a horse back come with
// the paddock's own work.
//
// Contract:
// - A slot outside 0 to 3, or one whose horse the horse manager does not
//   hold, puts nothing in.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <array>

class Paddock : public Singleton<Paddock>
{
public:
    static constexpr int SlotCount = 4;

    // The horse stops what it plays and stands idle; with fade it would
    // fade over to its path, which comes with the paths.
    void PutHorse(int slot, bool fade);
    bool IsInPaddock(int slot) const { return IsSlot(slot) && inPaddock[size_t(slot)]; }

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < SlotCount; }

    std::array<bool, SlotCount> inPaddock {};
};
