// Which patch holds which grid cell of the grass: an open-addressing table
// of a fixed power-of-two capacity, keyed by the cell key. A key's home slot
// is key & (capacity - 1); collisions go to the following slots, wrapping.
// Each slot also counts the stored entries whose home it is, so a lookup
// looks at no more entries than that and a removal needs no tombstone.
//
// Contract:
// - The owner never stores more entries than the capacity (the grass keeps
//   at most one per patch, and its capacity is at least the pool size).
// - Nothing allocates after construction.
#pragma once

#include <cstdint>
#include <vector>

struct GrassPatch;

class GrassCellMap
{
public:
    // capacity is a power of two, at least 1.
    explicit GrassCellMap(int capacity);

    // The key of cell (gx, gz): gz + gx x 100000, wrapping at 32 bits
    // for cells far out.
    static int CellKey(int gx, int gz);

    int GetCapacity() const { return int(slots.size()); }
    int GetCount() const { return count; }
    GrassPatch* Find(int key) const;
    // The key must not be in the table.
    void Insert(int key, GrassPatch* patch);
    // Nothing when the key is not in the table.
    void Remove(int key);
    void Clear();

private:
    struct Slot
    {
        int key = 0;
        GrassPatch* patch = nullptr; // null: the slot is empty
        int homeCount = 0; // stored entries whose home is this slot
    };

    uint32_t Home(int key) const { return uint32_t(key) & mask; }
    // The slot holding the key, or -1.
    int Locate(int key) const;

    std::vector<Slot> slots;
    uint32_t mask;
    int count = 0;
};
