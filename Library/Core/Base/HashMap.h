// The engine's fixed-size hash table from keys to small values.
//
// Open addressing with linear probing in one array whose size, a power of two
// of at most 32,768, is fixed when the map is built: it never grows and never
// rehashes. Each slot remembers the home index of the key it holds, and each
// slot counts the keys that call it home, so a lookup compares only the keys
// of its own home and stops after the last of them, stepping over empty slots
// and slots of other homes. Removing a key empties its slot and moves nothing.
//
// Keys are Strings (home = String::Hash & (capacity - 1)), unsigned 32-bit
// integers (their own low bits) or 64-bit addresses (the low bits of both
// halves folded together, so that pointers differing only above bit 32 still
// spread). Insert does not look for duplicates: a key
// inserted twice is stored twice and lookups find the first one going
// forward from its home. Inserting into a full map is refused with an error
// line. The map owns its slots and their keys; values are stored as given.
//
// The home indices and home counts are kept apart from the keys and values,
// so that the walk past the slots of other homes reads two bytes a slot and
// touches a key only where one of its own home sits.
#pragma once

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/String.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

template <class Key, class Value> class HashMap
{
public:
    static constexpr uint16_t Empty = 0xFFFF;
    static constexpr int MaxCapacity = 32768;

    struct Slot
    {
        Value value {};
        Key key {};
    };

    // A capacity that is not a power of two up to MaxCapacity is a
    // programming error: it is reported and the next valid one taken.
    explicit HashMap(int capacity)
        : capacity(ValidCapacity(capacity))
        , slots(this->capacity)
        , homes(this->capacity, Empty)
        , homeCounts(this->capacity, 0)
    {
    }
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    int HomeIndex(const Key& key) const { return static_cast<int>(HashOf(key) & static_cast<uint32_t>(capacity - 1)); }

    // False, with an error line, when every slot is taken.
    bool Insert(const Key& key, const Value& value)
    {
        if (count == capacity) {
            Debug::Error("HashMap::Insert: all %d slots are taken, [%s] not inserted\n", capacity, KeyText(key).CStr());
            return false;
        }
        const int home = HomeIndex(key);
        int i = home;
        while (homes[i] != Empty)
            i = (i + 1) & (capacity - 1);
        ++count;
        ++homeCounts[home];
        homes[i] = static_cast<uint16_t>(home);
        slots[i].key = key;
        slots[i].value = value;
        return true;
    }

    // The slot index holding key among the keys of home, or Empty.
    uint16_t FindIndex(int home, const Key& key) const
    {
        int i = home;
        for (int left = homeCounts[home]; left > 0; --left) {
            i = NextOfHome(i, static_cast<uint16_t>(home));
            if (slots[i].key == key)
                return static_cast<uint16_t>(i);
            i = (i + 1) & (capacity - 1);
        }
        return Empty;
    }

    bool Contains(const Key& key) const { return FindIndex(HomeIndex(key), key) != Empty; }

    // The slot of key, or null when it is absent.
    Slot* Get(const Key& key)
    {
        const uint16_t i = FindIndex(HomeIndex(key), key);
        return i != Empty ? &slots[i] : nullptr;
    }
    const Slot* Get(const Key& key) const { return const_cast<HashMap*>(this)->Get(key); }

    // Empties the slot of key and returns the new count; an absent key
    // changes nothing.
    int Remove(const Key& key)
    {
        const int home = HomeIndex(key);
        const uint16_t i = FindIndex(home, key);
        if (i == Empty)
            return count;
        homes[i] = Empty;
        slots[i].key = Key {};
        --homeCounts[home];
        return --count;
    }

    // Iteration over the occupied slots in array order:
    // for (int i = map.Begin(); i != map.End(); i = map.Next(i)) map.At(i)...
    int Begin() const { return Next(-1); }
    int Next(int i) const
    {
        do
            ++i;
        while (i < capacity && homes[i] == Empty);
        return i;
    }
    int End() const { return capacity; }
    Slot& At(int i) { return slots[i]; }
    const Slot& At(int i) const { return slots[i]; }
    // How many stored keys have slot i as their home.
    int HomeCount(int i) const { return homeCounts[i]; }

    int Count() const { return count; }
    int Capacity() const { return capacity; }

private:
    static uint32_t HashOf(const String& key) { return static_cast<uint32_t>(key.Hash()); }
    static uint32_t HashOf(uint32_t key) { return key; }
    static uint32_t HashOf(uint64_t key) { return static_cast<uint32_t>(key ^ (key >> 32)); }
    static const String& KeyText(const String& key) { return key; }
    static String KeyText(uint32_t key) { return String(static_cast<int>(key)); }
    static String KeyText(uint64_t key) { return String::FromFormat("%#llx", static_cast<unsigned long long>(key)); }

    // The first slot from i on, going round, whose key has the given home;
    // one must exist. Looks at four slots per step while they lie in a row.
    int NextOfHome(int i, uint16_t home) const
    {
        if (homes[i] == home)
            return i;
        const uint64_t lanes = 0x0001000100010001ull * home;
        while (i + 4 <= capacity) {
            uint64_t four;
            std::memcpy(&four, &homes[i], sizeof four);
            const uint64_t x = four ^ lanes;
            const uint64_t zeroLanes = (x - 0x0001000100010001ull) & ~x & 0x8000800080008000ull;
            if (zeroLanes != 0)
                return i + std::countr_zero(zeroLanes) / 16;
            i += 4;
        }
        while (homes[i & (capacity - 1)] != home)
            ++i;
        return i & (capacity - 1);
    }

    static int ValidCapacity(int wanted)
    {
        int valid = 1;
        while (valid < wanted && valid < MaxCapacity)
            valid *= 2;
        if (valid != wanted)
            Debug::Error("HashMap: capacity %d is not a power of two up to %d, using %d\n", wanted, MaxCapacity, valid);
        return valid;
    }

    int count = 0;
    int capacity;
    std::vector<Slot> slots;
    std::vector<uint16_t> homes; // the home of the key in each slot, or Empty
    std::vector<uint16_t> homeCounts;
};
