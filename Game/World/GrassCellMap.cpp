/*
 * Probes linearly from a key's home slot. Insert and Remove change the count on the home slot,
 * which need not be the slot holding the entry, and Find and Remove share Locate, whose search
 * ends by that count and not at an empty slot.
 */
#include "Game/World/GrassCellMap.h"

#include <algorithm>

GrassCellMap::GrassCellMap(int capacity)
    : slots(size_t(capacity))
    , mask(uint32_t(capacity) - 1u)
{
}

int GrassCellMap::CellKey(int gx, int gz)
{
    // Unsigned arithmetic makes overflow wrap. Cell (2, 5) gives 200005; (1, 0) and (0, 100000)
    // share a key.
    return int(uint32_t(gz) + uint32_t(gx) * 100000u);
}

int GrassCellMap::Locate(int key) const
{
    const uint32_t home = Home(key);
    int remaining = slots[home].homeCount;
    for (uint32_t i = home; remaining > 0; i = (i + 1u) & mask) {
        const Slot& slot = slots[i];
        // Gaps left by removals and entries of other homes are stepped over uncounted.
        if (slot.patch == nullptr || Home(slot.key) != home)
            continue;
        if (slot.key == key)
            return int(i);
        --remaining;
    }
    return -1;
}

GrassPatch* GrassCellMap::Find(int key) const
{
    const int at = Locate(key);
    return at < 0 ? nullptr : slots[size_t(at)].patch;
}

void GrassCellMap::Insert(int key, GrassPatch* patch)
{
    const uint32_t home = Home(key);
    uint32_t i = home;
    // Ends only if some slot is empty.
    while (slots[i].patch != nullptr)
        i = (i + 1u) & mask;
    slots[i].key = key;
    slots[i].patch = patch;
    ++slots[home].homeCount;
    ++count;
}

void GrassCellMap::Remove(int key)
{
    const int at = Locate(key);
    if (at < 0)
        return;
    slots[size_t(at)].patch = nullptr;
    --slots[Home(key)].homeCount;
    --count;
}

void GrassCellMap::Clear()
{
    std::fill(slots.begin(), slots.end(), Slot());
    count = 0;
}
