/*
 * Checks a fixed-capacity hash map in which each key has a home slot and moves on to the next free
 * slot, round the end, when that one is taken. The tests choose keys by their home to force
 * collisions, displacement and wrap-around, then look at the exact slots. With integer keys the
 * home is the key modulo the capacity, so slots can be worked out by hand.
 */
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/HashMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using NameMap = HashMap<String, int>;

// Keys named "k<n>" whose home in a map of the given capacity is home.
std::vector<String> KeysWithHome(int capacity, int home, int wanted)
{
    // Stays empty; it is needed for HomeIndex, which depends on the capacity.
    NameMap probe(capacity);
    std::vector<String> keys;
    // Tries n in rising order, so a longer request begins with the same keys as a shorter one.
    for (int n = 0; static_cast<int>(keys.size()) < wanted; ++n) {
        String key = String::FromFormat("k%d", n);
        if (probe.HomeIndex(key) == home)
            keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(HashMap, EveryHomeLiesInsideTheMap)
{
    NameMap names(64);
    HashMap<uint32_t, int> ids(64);
    for (int n = 0; n < 1000; ++n) {
        const int name = names.HomeIndex(String::FromFormat("name %d", n));
        // The unsigned product wraps modulo 2^32, which spreads the ids over the whole 32-bit
        // range.
        const int id = ids.HomeIndex(static_cast<uint32_t>(n) * 2654435761u);
        ASSERT_TRUE(name >= 0 && name < 64) << n;
        ASSERT_TRUE(id >= 0 && id < 64) << n;
    }
}

TEST(HashMap, KeysSharingAHomeAreAllFound)
{
    NameMap map(64);
    const std::vector<String> keys = KeysWithHome(64, 10, 2);
    map.Insert(keys[0], 1);
    map.Insert(keys[1], 2);
    EXPECT_EQ(map.HomeCount(10), 2);
    EXPECT_EQ(map.Get(keys[0]), &map.At(10));
    EXPECT_EQ(map.Get(keys[1]), &map.At(11));
    EXPECT_EQ(map.Get(keys[1])->value, 2);
}

TEST(HashMap, KeyDisplacedByAnotherHomeIsStillFound)
{
    NameMap map(64);
    const String first = KeysWithHome(64, 20, 1)[0];
    const String second = KeysWithHome(64, 21, 1)[0];
    // Asks for two keys and takes the second, since the first is the same key as above.
    const String third = KeysWithHome(64, 20, 2)[1];
    map.Insert(first, 1); // slot 20
    map.Insert(second, 2); // slot 21
    map.Insert(third, 3); // home 20, pushed past 21 to 22
    EXPECT_EQ(map.Get(third), &map.At(22));
    EXPECT_EQ(map.Get(second)->value, 2);
    EXPECT_FALSE(map.Contains("absent"));
    EXPECT_EQ(map.Get("absent"), nullptr);
}

TEST(HashMap, RemovingTheFirstOfAHomeLeavesTheNextFindable)
{
    NameMap map(64);
    const std::vector<String> keys = KeysWithHome(64, 63, 2);
    map.Insert(keys[0], 1);
    map.Insert(keys[1], 2); // wraps round to slot 0
    EXPECT_EQ(map.Get(keys[1]), &map.At(0));
    // Remove returns the number of entries left, not the removed value; below, an absent key
    // leaves it at 1.
    EXPECT_EQ(map.Remove(keys[0]), 1);
    EXPECT_FALSE(map.Contains(keys[0]));
    ASSERT_TRUE(map.Contains(keys[1]));
    EXPECT_EQ(map.Get(keys[1])->value, 2);
    EXPECT_EQ(map.Remove("absent"), 1);
}

TEST(HashMap, DuplicateKeysAreStoredTwiceAndTheFirstIsFound)
{
    NameMap map(64);
    map.Insert("abc", 1);
    map.Insert("abc", 2);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Get("abc")->value, 1);
}

TEST(HashMap, FullMapRefusesInsertWithAnErrorLine)
{
    HashMap<uint32_t, int> map(4);
    // The keys 0, 4, 8 and 12 share home 0, so they fill the map by moving on from it.
    for (uint32_t key = 0; key < 4; ++key)
        EXPECT_TRUE(map.Insert(key * 4, static_cast<int>(key)));
    // The error counter is shared by the whole process, so just the difference counts.
    const int errorsBefore = Debug::Instance()->GetErrorCount();
    EXPECT_FALSE(map.Insert(99, 99));
    EXPECT_EQ(map.Count(), 4);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errorsBefore + 1);
    EXPECT_EQ(map.Get(12)->value, 3);
    // Three entries remain. The freed slot then lets key 99 in, although its home is 3.
    EXPECT_EQ(map.Remove(12), 3);
    EXPECT_TRUE(map.Insert(99, 99));
    EXPECT_EQ(map.Get(99)->value, 99);
}

TEST(HashMap, IteratesOccupiedSlotsInArrayOrder)
{
    HashMap<uint32_t, int> map(8);
    EXPECT_EQ(map.Begin(), map.End());
    map.Insert(6, 60);
    map.Insert(1, 10);
    map.Insert(14, 140); // home 6, lands in 7
    std::vector<uint32_t> visited;
    for (int i = map.Begin(); i != map.End(); i = map.Next(i))
        visited.push_back(map.At(i).key);
    EXPECT_EQ(visited, (std::vector<uint32_t> { 1, 6, 14 }));
}

TEST(HashMap, CapacityIsAPowerOfTwoWithinSixteenBitSlots)
{
    // Capacities are rounded up to a power of two, 48 to 64, and limited to 32768.
    EXPECT_EQ(NameMap(48).Capacity(), 64);
    EXPECT_EQ(NameMap(1 << 20).Capacity(), 32768);
}

TEST(HashMap, LongRunsOfOneHomeWrapRoundAndStayFindable)
{
    // Home 14 of 16 slots, ten keys deep: they fill 14, 15 and wrap to 0-7,
    // with keys of home 3 displaced behind them.
    HashMap<uint32_t, int> map(16);
    for (uint32_t n = 0; n < 10; ++n)
        map.Insert(14 + 16 * n, static_cast<int>(n));
    // Slots 0-7 are already taken, so these four keys land in 8-11.
    for (uint32_t n = 0; n < 4; ++n)
        map.Insert(3 + 16 * n, 100 + static_cast<int>(n));
    for (uint32_t n = 0; n < 10; ++n) {
        ASSERT_NE(map.Get(14 + 16 * n), nullptr) << n;
        EXPECT_EQ(map.Get(14 + 16 * n)->value, static_cast<int>(n));
    }
    for (uint32_t n = 0; n < 4; ++n)
        EXPECT_EQ(map.Get(3 + 16 * n)->value, 100 + static_cast<int>(n));
    // An absent key of a crowded home must end the search with null.
    EXPECT_EQ(map.Get(14 + 16 * 10), nullptr);
}

TEST(HashMap, KeysFarFromTheirHomeAcrossTheEndStayFindableThroughRemovesAndInserts)
{
    // Fifty keys of home 40 of 64 fill 40-63 and wrap to 0-25; ten keys of
    // home 10 follow them in 26-35, far from their home.
    HashMap<uint32_t, int> map(64);
    for (uint32_t n = 0; n < 50; ++n)
        ASSERT_TRUE(map.Insert(40 + 64 * n, static_cast<int>(n)));
    for (uint32_t n = 0; n < 10; ++n)
        ASSERT_TRUE(map.Insert(10 + 64 * n, 100 + static_cast<int>(n)));
    EXPECT_EQ(map.Get(40 + 64 * 49), &map.At(25));
    EXPECT_EQ(map.Get(10 + 64 * 9), &map.At(35));
    EXPECT_EQ(map.Get(10 + 64 * 10), nullptr);

    // Key n = 29 lies in slot 29 - 24 = 5, as the first 24 keys fill 40-63. Of 60 entries, 59
    // remain.
    EXPECT_EQ(map.Remove(40 + 64 * 29), 59); // empties slot 5
    EXPECT_FALSE(map.Contains(40 + 64 * 29));
    for (uint32_t n = 0; n < 50; ++n) {
        if (n != 29)
            EXPECT_EQ(map.Get(40 + 64 * n)->value, static_cast<int>(n)) << n;
    }
    // Key 124 has home 124 - 64 = 60; slots 60-63 and 0-4 are taken.
    ASSERT_TRUE(map.Insert(60 + 64, 7)); // home 60: first free going round is 5
    EXPECT_EQ(map.Get(60 + 64), &map.At(5));

    // The last free slots are found wherever they lie.
    for (uint32_t n = 0; map.Count() < 64; ++n)
        ASSERT_TRUE(map.Insert(63 + 64 * n, 200 + static_cast<int>(n)));
    // The map is full now: the four keys of home 63 went to 36-39, behind these ten, which must
    // not have moved out of reach.
    for (uint32_t n = 0; n < 10; ++n)
        EXPECT_EQ(map.Get(10 + 64 * n)->value, 100 + static_cast<int>(n)) << n;
    EXPECT_EQ(map.Get(63 + 64 * 3)->value, 203);
}
