// The NPC manager: the day's schedule (how many come, when, the collecting
// owners last), the catch-up after a jump of the clock, the chairs, a
// customer that cannot start, a customer whose path never frees, pushing
// the avatar out, and the settings' limits.
#include "tests/Game/Characters/Population/PeopleFixture.h"

#include "Game/Data/AnimalData.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Sphere.h"
#include "tests/Game/Data/SettingsText.h"

#include <algorithm>

namespace {

// Checks how the NPC manager turns a day's schedule into customers, taken chairs and held records.
// A test sets the clock, day or seed, lets the manager generate or catch up, and reads its entries
// and counts back; where a certain species is needed, SpawnCustomer puts the customer in directly.
// The manager is one shared instance, so the fixture switches customers on before a test, while
// the settings test, which runs without the fixture, resets the values it read by hand.
class Customers : public PeopleTest
{
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        manager.enableCustomers = true;
    }

    // Copies the entries out one by one, so a test can compare the whole day at once and keep it
    // while the manager moves on.
    std::vector<NPCManager::CustomerScheduleEntry> Schedule() const
    {
        std::vector<NPCManager::CustomerScheduleEntry> entries;
        for (int i = 0; i < manager.GetScheduleCount(); ++i)
            entries.push_back(manager.GetScheduleEntry(i));
        return entries;
    }

    int CountIn(int state) const
    {
        return int(std::count_if(manager.GetNPCs().begin(), manager.GetNPCs().end(),
            [state](const NPC* npc) { return npc->GetState() == state; }));
    }

    // Stands for a horse whose owner comes for it; the manager and the
    // customers only hand the pointer on.
    Horse* FakeHorse(int i) { return reinterpret_cast<Horse*>(reinterpret_cast<char*>(this) + i); }

    NPCManager& manager = *NPCManager::Instance();
};

// Both days are generated from the same seed, so Sunday's number can be compared with the
// weekday's draw: 13 on day 1 must become 6 on day 13, since the integer division drops the half.
TEST_F(Customers, AWeekdayBringsTenToFourteenAndSundayHalfOfThatTruncated)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        GameData::Instance()->SetDay(1);
        SetSeed(seed);
        manager.GenerateCustomerSchedule();
        const int weekday = manager.GetCustomersToday();
        EXPECT_GE(weekday, 10);
        EXPECT_LE(weekday, 14);
        GameData::Instance()->SetDay(13); // weekday 6
        // Seeding again is what makes the two draws equal; without it the generator would carry on
        // from the first schedule and the halves would not match.
        SetSeed(seed);
        manager.GenerateCustomerSchedule();
        EXPECT_EQ(manager.GetCustomersToday(), weekday / 2) << seed;
    }
    // With customers off, generating must also drop the entries of the schedule made just before.
    manager.enableCustomers = false;
    manager.GenerateCustomerSchedule();
    EXPECT_EQ(manager.GetScheduleCount(), 0);
}

// Times are seconds since midnight, and 720 of them, twelve minutes, is how far the first arrival
// may lie from its nominal time and the last one beyond its own.
TEST_F(Customers, ArrivalsStartAroundEightThirtyEightAndKeepTheirOrder)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SetSeed(seed);
        manager.GenerateCustomerSchedule();
        const auto entries = Schedule();
        ASSERT_FALSE(entries.empty());
        EXPECT_NEAR(entries.front().time, NPCManager::FirstCustomerTime, 720.0f);
        // The comparison is strict, so two customers with the same arrival time fail as well.
        for (size_t i = 1; i < entries.size(); ++i)
            EXPECT_LT(entries[i - 1].time, entries[i].time) << "seed " << seed << " entry " << i;
        EXPECT_LT(entries.back().time, NPCManager::LastCustomerTime + 720.0f);
        for (const auto& entry : entries) {
            // No horse waits for its owner in this test, so no entry may be a pickup.
            EXPECT_FALSE(entry.pickup);
            EXPECT_TRUE(entry.species == int(Species::GuineaPig) || entry.species == int(Species::Hamster))
                << "the species a new practice offers";
            EXPECT_GE(entry.textureVariant, 0);
            EXPECT_LT(entry.textureVariant, AnimalData::GetTextureVariantCount(entry.species));
        }
    }
}

TEST_F(Customers, OwnersCollectingHorsesTakeTheLastArrivals)
{
    manager.AddPickupHorse(FakeHorse(1));
    manager.AddPickupHorse(FakeHorse(2));
    // A null horse must not count: three calls leave two horses, and so two owners.
    manager.AddPickupHorse(nullptr);
    ASSERT_EQ(manager.GetPickupHorseCount(), 2);
    manager.GenerateCustomerSchedule();
    const auto entries = Schedule();
    ASSERT_GE(entries.size(), 12u) << "ten or more, and the two owners";
    for (size_t i = 0; i < entries.size(); ++i) {
        // Adding to the index avoids subtracting from the unsigned size. With 12 entries this is
        // true for 10 and 11.
        const bool last = i + 2 >= entries.size();
        EXPECT_EQ(entries[i].pickup, last) << i;
        if (last) {
            EXPECT_EQ(entries[i].species, AnimalData::HorseSpecies);
            EXPECT_EQ(entries[i].nickname, NPCManager::NoNickname);
        }
    }
    // A day with pickups has its own latest time, with the same twelve minutes of play.
    EXPECT_LT(entries.back().time, NPCManager::LastCustomerTimeWithPickups + 720.0f);
}

TEST_F(Customers, EnteringAtThreeSeatsThoseDueSinceOneLatestFirstWithinTheFreeChairs)
{
    GameData::Instance()->SetTime(15, 0, 0);
    // The schedule is read after this call, so the entries compared below are those the manager
    // acted on.
    Quiet([this] { manager.UpdateCustomerArrivals(); });
    const auto entries = Schedule();
    std::vector<float> due;
    for (const auto& entry : entries) {
        // The catch-up looks back two hours, here from 46800 to 54000 seconds with both ends
        // included; anyone due before one o'clock is left out of the expected number.
        if (entry.time >= 13 * 3600.0f && entry.time <= 15 * 3600.0f)
            due.push_back(entry.time);
    }
    ASSERT_GE(due.size(), 2u);
    // The chairs cap the catch-up: with more customers due than chairs, the rest do not come at
    // all, and those who do are already Waiting instead of walking in.
    const int seated = std::min(int(due.size()), NPCManager::MaxChairs);
    EXPECT_EQ(manager.GetNPCCount(), seated);
    EXPECT_EQ(CountIn(NPC::Waiting), seated);
    EXPECT_EQ(manager.GetChairsTaken(), seated);
    EXPECT_FALSE(manager.IsChairToHubLocked()) << "the way from the chair was only borrowed";
    EXPECT_GT(manager.GetNextEntry(), 0);
    // The next entry splits the day: the one before it is due by now and the one at it is still to
    // come. After the last arrival it equals the number of entries, hence the test before
    // indexing.
    EXPECT_LE(entries[size_t(manager.GetNextEntry() - 1)].time, 15 * 3600.0f);
    if (manager.GetNextEntry() < int(entries.size())) {
        EXPECT_GT(entries[size_t(manager.GetNextEntry())].time, 15 * 3600.0f) << "none due later came";
    }

    // An hour later, with four chairs taken by then: only two more fit.
    const int before = manager.GetNPCCount();
    GameData::Instance()->SetTime(17, 0, 0);
    Quiet([this] { manager.UpdateCustomerArrivals(); });
    // Only upper limits hold here, because how many of the first customers are still waiting
    // depends on the waiting times they drew.
    EXPECT_LE(manager.GetNPCCount(), std::max(before, NPCManager::MaxChairs));
    EXPECT_LE(manager.GetChairsTaken(), NPCManager::MaxChairs);
}

TEST_F(Customers, FromSixNobodyComesAndThoseWhoseTimeIsUpAreGone)
{
    GameData::Instance()->SetTime(15, 0, 0);
    Quiet([this] { manager.UpdateCustomerArrivals(); });
    // Somebody has to be there first, or the empty room at 18:05 would prove nothing.
    ASSERT_GT(manager.GetNPCCount(), 0);
    GameData::Instance()->SetTime(18, 5, 0);
    Quiet([this] { manager.UpdateCustomerArrivals(); });
    EXPECT_EQ(manager.GetNPCCount(), 0) << "every waiting customer leaves at six";
    EXPECT_EQ(manager.GetChairsTaken(), 0);
    // Goes through all the animal records, since a customer leaving without clearing its own would
    // use one up for good.
    for (int slot = 0; slot < 26; ++slot)
        EXPECT_FALSE(GameData::Instance()->GetAnimalData(slot).HasSpecies()) << "the customers took theirs home";
}

TEST_F(Customers, ACustomerDueNowComesThroughTheUpdateAndSpawnsOnlyOnce)
{
    manager.GenerateCustomerSchedule();
    const float first = manager.GetScheduleEntry(0).time;
    // The whole time of day goes in as seconds. For a first arrival at 31080.4 the cast gives
    // 31080, so the clock stands at 31079 before it and at 31081 after it.
    GameData::Instance()->SetTime(0, 0, int(first) - 1);
    Quiet([this] { manager.Update(0.0f); });
    EXPECT_EQ(manager.GetNPCCount(), 0);
    GameData::Instance()->SetTime(0, 0, int(first) + 1);
    Quiet([this] { manager.Update(0.1f); });
    EXPECT_EQ(manager.GetNPCCount(), 1);
    EXPECT_EQ(manager.GetNextEntry(), 1);
    // The clock has not moved, so only the advanced next entry keeps the same customer from coming
    // twice.
    Quiet([this] { manager.Update(0.1f); });
    EXPECT_EQ(manager.GetNPCCount(), 1);
}

TEST_F(Customers, ACustomerWhosePathNeverFreesIsRemovedUnseenAfterAMinute)
{
    // With every arrival path held, the customer cannot leave its spawning state and its time-out
    // runs.
    HoldPaths("City", "PraxisHub");
    NPCManager::CustomerScheduleEntry horseOwner;
    horseOwner.species = AnimalData::HorseSpecies;
    Quiet([&] { manager.SpawnCustomer(horseOwner, false); });
    ASSERT_EQ(manager.GetNPCCount(), 1);
    // Read now because the NPC is gone once it times out, and the slot has to be checked after
    // that.
    const int slot = manager.GetNPCs().front()->GetNewHorseSlot();
    ASSERT_GE(slot, 4);
    for (int frame = 0; frame < 59; ++frame)
        manager.Update(1.0f);
    EXPECT_EQ(manager.GetNPCCount(), 1);
    EXPECT_FALSE(manager.GetNPCs().front()->IsVisible());
    // 59 steps of one second stay below the minute; 1.5 more make 60.5 and pass it.
    manager.Update(1.5f);
    EXPECT_EQ(manager.GetNPCCount(), 0);
    EXPECT_FALSE(GameData::Instance()->IsHorseSlotUsed(slot)) << "its horse record went with it";
    EXPECT_FALSE(GameData::Instance()->IsHorseRemoved()) << "no patient left, stationary horses stay open";
}

TEST_F(Customers, WithNoFreeRecordNoCustomerComes)
{
    NPCManager::CustomerScheduleEntry horseOwner;
    horseOwner.species = AnimalData::HorseSpecies;
    // Seven owners take seven of the eight guest slots, and the guest horse added below takes the
    // eighth without a customer.
    for (int i = 0; i < 7; ++i)
        Quiet([&] { manager.SpawnCustomer(horseOwner, false); });
    for (NPC* npc : manager.GetNPCs())
        npc->SetActive(true);
    EXPECT_EQ(manager.GetNPCCount(), 7);
    HorseData guest;
    ASSERT_GE(GameData::Instance()->AddGuestHorse(guest), 0) << "the last guest slot taken";
    Quiet([&] { manager.SpawnCustomer(horseOwner, false); });
    EXPECT_EQ(manager.GetNPCCount(), 7) << "no slot, no customer";

    NPCManager::CustomerScheduleEntry hamsterOwner;
    hamsterOwner.species = int(Species::Hamster);
    // Fills the animal records with cats, so the hamster's owner fails for want of a record,
    // whatever the horse slots hold.
    for (int slot = 0; slot < 26; ++slot) {
        AnimalData taken;
        taken.SetSpecies(int(Species::Cat));
        GameData::Instance()->AddAnimal(taken);
    }
    Quiet([&] { manager.SpawnCustomer(hamsterOwner, false); });
    EXPECT_EQ(manager.GetNPCCount(), 7) << "no animal record, no customer";
}

// Four tries with the big dog flag give three chairs; the fourth fails although even chairs are
// free. Without the flag the lowest free chair, 0, is given.
TEST_F(Customers, ABigDogsOwnerTakesOnlyTheOddChairs)
{
    std::vector<int> taken;
    for (int i = 0; i < 4; ++i) {
        int chair = -1;
        if (manager.ReserveChair(chair, true))
            taken.push_back(chair);
    }
    EXPECT_EQ(taken, (std::vector<int> { 1, 3, 5 }));
    int chair = -1;
    EXPECT_TRUE(manager.ReserveChair(chair, false));
    EXPECT_EQ(chair, 0);
    // ReleaseChair sets the caller's variable to -1, which makes the second release below
    // harmless: the count stays at 3 instead of dropping to 2.
    manager.ReleaseChair(chair);
    EXPECT_EQ(chair, -1);
    manager.ReleaseChair(chair);
    EXPECT_EQ(manager.GetChairsTaken(), 3) << "giving back no chair changes nothing";
}

TEST_F(Customers, TheAvatarIsPushedOutOfACustomerAndBlocksItsWay)
{
    NPCManager::CustomerScheduleEntry horseOwner;
    horseOwner.species = AnimalData::HorseSpecies;
    Quiet([&] { manager.SpawnCustomer(horseOwner, false); });
    NPC& customer = *manager.GetNPCs().front();
    const Vector3 at = customer.GetTransform()->GetTranslation();
    const Vector3 facing = customer.GetTransform()->GetRotation().GetRow2();
    // The sphere's centre is 0.3 ahead and its radius 0.2. The two must end 0.45 apart, which
    // leaves 0.25 for the customer and makes the push 0.15.
    Sphere avatar(at + facing * 0.3f, 0.2f);
    Vector3 push;
    ASSERT_TRUE(manager.CollideSphere(avatar, push));
    EXPECT_NEAR(push.Length(), 0.45f - 0.3f, 1e-4f);
    EXPECT_NEAR((avatar.centre - at).Length(), 0.45f, 1e-4f) << "moved out at once";
    EXPECT_TRUE(customer.IsBlocked());
    customer.Update(0.0f);
    EXPECT_FALSE(customer.IsBlocked()) << "cleared every frame";
    // Position and facing are read again, because the update in between may have placed the
    // customer elsewhere.
    const Vector3 now = customer.GetTransform()->GetTranslation();
    const Vector3 ahead = customer.GetTransform()->GetRotation().GetRow2();
    Sphere behind(now - ahead * 0.3f, 0.2f);
    manager.CollideSphere(behind, push);
    EXPECT_FALSE(customer.IsBlocked()) << "nobody is blocked from behind";

    // Swapping the two ground coordinates and negating one gives a right angle to the facing: (0,
    // 1) becomes (1, 0).
    const Vector2 across(ahead.z, -ahead.x);
    Capsule2D horse(Vector2(now.x, now.z) + Vector2(ahead.x, ahead.z) * 0.5f, across, 0.5f, 0.3f);
    EXPECT_TRUE(manager.CollideCapsule(horse, push));
    EXPECT_TRUE(customer.IsBlocked()) << "the horse stands across its way";
    // The capsule is flat, so its push must stay in the ground plane.
    EXPECT_EQ(push.y, 0.0f);
    EXPECT_GT(push.Length(), 0.0f);
}

// Nine chairs and seven points are both cut to the arrays' limits, and the log must name the
// setting that was cut.
TEST(NPCManagerSettings, ChairsAndPointsOfInterestAreKeptWithinTheirCounts)
{
    NPCManager& manager = *NPCManager::Instance();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(ReadSettings("[NPCManager] \"Constants\"\n{\n    \"Enable Customers\" 1\n"
                             "    \"Number of chairs\" 9\n    [Chairs] \"\"\n    {\n"
                             "        [Chair 1] \"Unknown\"\n        {\n            \"Orientation Angle\" 1.5\n"
                             "            \"Trigger name\" \"SeatTwo\"\n        }\n    }\n"
                             "    \"Number of points of interest\" 7\n}\n",
        manager));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(manager.numberOfChairs, NPCManager::MaxChairs);
    EXPECT_EQ(manager.numberOfPointsOfInterest, NPCManager::MaxPoints);
    EXPECT_NE(log.find("Number of chairs"), std::string::npos);
    EXPECT_TRUE(manager.enableCustomers);
    EXPECT_FLOAT_EQ(manager.GetChair(1).orientationAngle, 1.5f);
    EXPECT_STREQ(manager.GetChair(1).triggerName.CStr(), "SeatTwo");
    EXPECT_FALSE(manager.enablePedestrians) << "off unless the level says so";
    // The instance outlives this test, so the values read here must not reach the next one.
    manager.enableCustomers = false;
    manager.numberOfChairs = 0;
    manager.numberOfPointsOfInterest = 0;
}

} // namespace
