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
// The home indices, home counts and each key's whole hash are kept apart
// from the keys and values. A lookup hashes its key once, finds the slots of
// its home thirty-two at a time among the home indices (two bytes a slot),
// and compares a key only where the whole hash agrees, so a lookup of an
// absent key seldom touches a key at all. Nothing is allocated after
// construction but the stored keys' own texts.
#pragma once

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/String.h"

#include <bit>
#include <cstdint>
#include <emmintrin.h>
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
        , homes(this->capacity + HomeWindow, Empty)
        , homeCounts(this->capacity, 0)
        , hashes(this->capacity, 0)
    {
    }
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    int HomeIndex(const Key& key) const { return HomeOf(HashOf(key)); }

    // False, with an error line, when every slot is taken.
    bool Insert(const Key& key, const Value& value)
    {
        if (count == capacity) {
            Debug::Error("HashMap::Insert: all %d slots are taken, [%s] not inserted\n", capacity, KeyText(key).CStr());
            return false;
        }
        const uint32_t hash = HashOf(key);
        const int home = HomeOf(hash);
        int i = home;
        uint32_t free;
        while ((free = HomeMatches(i, Empty)) == 0)
            i = (i + HomeWindow) & (capacity - 1);
        i = (i + std::countr_zero(free)) & (capacity - 1);
        ++count;
        ++homeCounts[home];
        SetHome(i, static_cast<uint16_t>(home));
        hashes[i] = hash;
        slots[i].key = key;
        slots[i].value = value;
        return true;
    }

    // The slot index holding key among the keys of home, or Empty.
    uint16_t FindIndex(int home, const Key& key) const { return Find(home, HashOf(key), key); }

    bool Contains(const Key& key) const { return Find(key) != Empty; }

    // The slot of key, or null when it is absent.
    Slot* Get(const Key& key)
    {
        const uint16_t i = Find(key);
        return i != Empty ? &slots[i] : nullptr;
    }
    const Slot* Get(const Key& key) const { return const_cast<HashMap*>(this)->Get(key); }

    // Empties the slot of key and returns the new count; an absent key
    // changes nothing.
    int Remove(const Key& key)
    {
        const uint16_t i = Find(key);
        if (i == Empty)
            return count;
        --homeCounts[homes[i]];
        SetHome(i, Empty);
        slots[i].key = Key {};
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

    int HomeOf(uint32_t hash) const { return static_cast<int>(hash & static_cast<uint32_t>(capacity - 1)); }

    uint16_t Find(const Key& key) const
    {
        const uint32_t hash = HashOf(key);
        return Find(HomeOf(hash), hash, key);
    }

    // Visits the keys of home in slot order, going round, and stops after
    // the last of them.
    uint16_t Find(int home, uint32_t hash, const Key& key) const
    {
        int left = homeCounts[home];
        // Most keys sit in their home slot itself.
        if (left > 0 && homes[home] == home && hashes[home] == hash && slots[home].key == key)
            return static_cast<uint16_t>(home);
        for (int i = home; left > 0; i = (i + HomeWindow) & (capacity - 1)) {
            for (uint32_t ofHome = HomeMatches(i, static_cast<uint16_t>(home)); ofHome != 0; ofHome &= ofHome - 1) {
                const int at = (i + std::countr_zero(ofHome)) & (capacity - 1);
                if (hashes[at] == hash && slots[at].key == key)
                    return static_cast<uint16_t>(at);
                if (--left == 0)
                    return Empty;
            }
        }
        return Empty;
    }

    // One bit for each of the HomeWindow slots from i on, going round, whose
    // key has the given home: four compares of eight home indices, packed to
    // one mask. In a map smaller than the window a slot shows more than
    // once; the keys of a home all lie within one turn, so the search has
    // counted them all before it reaches a second showing.
    static constexpr int HomeWindow = 32;
    uint32_t HomeMatches(int i, uint16_t home) const
    {
        const __m128i wanted = _mm_set1_epi16(static_cast<short>(home));
        const auto* window = reinterpret_cast<const __m128i*>(&homes[i]);
        const auto same = [&](int eighth) { return _mm_cmpeq_epi16(_mm_loadu_si128(window + eighth), wanted); };
        const uint32_t low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(same(0), same(1))));
        const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(same(2), same(3))));
        return low | high << 16;
    }

    // The home indices run on past the last slot with a copy of the first
    // HomeWindow, so that a window never has to wrap.
    void SetHome(int i, uint16_t home)
    {
        for (int copy = i; copy < capacity + HomeWindow; copy += capacity)
            homes[copy] = home;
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
    std::vector<uint16_t> homes; // the home of the key in each slot, or Empty; then the first HomeWindow again
    std::vector<uint16_t> homeCounts;
    std::vector<uint32_t> hashes; // the whole hash of the key in each slot
};
