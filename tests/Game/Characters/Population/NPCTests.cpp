// Customers and pedestrians: the twenty states as a table of transitions,
// the timed turn-about when blocked, how long customers wait, and a start
// that fails without leaving anything behind.
#include "tests/Game/Characters/Population/PeopleFixture.h"

#include "Game/Characters/CourtyardMovementEffects.h"
#include "Game/Characters/PathWalker.h"
#include "Game/Characters/Population/Animal.h"
#include "Library/Core/Math/Capsule2D.h"
#include "Library/Core/Math/Sphere.h"
#include "Support/ConsoleCapture.h"

#include <filesystem>
#include <functional>

namespace {

// Drives single customers and pedestrians through their states without waiting for real walks. A
// test starts an NPC, forces a state, hands it a path, has the walker finish that path at once and
// then runs timed frames to see which state follows. The NPC under test is kept in one raw pointer
// that the tests delete and refill, and teardown deletes what is left. NPCs share chairs, paths
// and horse slots through the singletons, so one must be deleted before the next can count on
// finding them free.
class NPCs : public PeopleTest
{
protected:
    // The NPCs go before the base fixture is torn down, because deleting one gives its horse slot,
    // animal record and footsteps back to singletons that must still be in order.
    void TearDown() override
    {
        delete npc;
        npc = nullptr;
        owned.clear();
        PeopleTest::TearDown();
    }

    void MakeCustomer()
    {
        npc = NewNPC();
        NPC::CustomerRequest horse;
        // Species -1 gives a horse owner, who takes a guest horse slot and so needs no animal
        // model.
        horse.species = -1;
        ASSERT_TRUE(npc->StartCustomer(horse));
        npc->SetActive(true);
    }

    void MakePedestrian()
    {
        npc = NewNPC();
        ASSERT_TRUE(npc->StartPedestrian());
        npc->SetActive(true);
    }

    // Does by hand what a walking state does for itself: the search marks the path as held, the
    // NPC keeps it as its own, and the walker is put at its start. The walker needs the path
    // before it can be placed.
    void GivePath(const char* start, const char* end)
    {
        NPCPath* path = NPCPathManager::Instance()->FindFreePath(start, end);
        ASSERT_NE(path, nullptr) << start << " " << end;
        npc->HeldPath() = path;
        PathWalker& walker = npc->GetPathWalker();
        walker.SetPath(path, false);
        walker.PlaceAtStart();
    }

    // Walks the held path to its end (or back to its start) at once, each
    // step 5 cm past the point the walker heads for (a transform nearly
    // equal to the one held is not taken over).
    void Finish(bool forward)
    {
        PathWalker& walker = npc->GetPathWalker();
        walker.SetWalking(true);
        // The direction is set before the first step, so the target read in the loop already lies
        // the right way.
        walker.SetForward(forward);
        walker.Step();
        // The limit turns a walker that never arrives into a failed test instead of an endless
        // loop.
        for (int step = 0; step < 64 && !walker.IsFinished(); ++step) {
            const Vector3 leg = walker.GetTargetPoint() - walker.GetPreviousPoint();
            const float length = leg.Length();
            // Scales the leg to 5 cm: a leg 2 m long is multiplied by 0.025. A leg of no length is
            // added as it is, which avoids dividing by zero.
            const Vector3 past = walker.GetTargetPoint() + (length > 0.0f ? leg * (0.05f / length) : leg);
            // Starting from the present transform keeps the rotation; only the position changes.
            Matrix4 at = *npc->GetTransform();
            at.SetTranslation(past.x, past.y, past.z);
            npc->SetTransform(at);
            walker.Step();
        }
        ASSERT_TRUE(walker.IsFinished());
    }

    // A sphere standing just ahead of the NPC.
    Sphere Ahead() const
    {
        const Vector3 at = npc->GetTransform()->GetTranslation();
        return Sphere(at + npc->GetTransform()->GetRotation().GetRow2() * 0.3f, 0.2f);
    }

    // The block is reported before the update because every update clears it again; the other way
    // round the NPC would never see it.
    void Frame(float dt, bool blockedByAvatar)
    {
        if (blockedByAvatar)
            npc->TestBlockingSphere(Ahead());
        npc->Update(dt);
    }

    NPCManager& manager = *NPCManager::Instance();
    NPC* npc = nullptr;
    // Holds further NPCs when a test needs several at once, so that each keeps its slot until the
    // list is cleared.
    std::vector<std::unique_ptr<NPC>> owned;
};

// One row of the table. Run starts the NPC, calls arrange, forces the states in order, calls
// ready, runs the frames and compares the state reached with the expected one.
struct Transition
{
    const char* name;
    bool pedestrian;
    std::function<void(NPCs&)> arrange; // before the states are entered
    std::vector<int> enter; // entered in order after starting
    std::function<void(NPCs&)> ready; // after they are entered
    // Lengths in seconds, one update each. The row with 0.1 and 0.6 uses the first to find an
    // arrival path and the second to outlast the fade.
    std::vector<float> frames;
    // Applies to all the frames of the row, not just the first.
    bool blocked;
    int expected;
};

} // namespace

// The fixture's helpers are protected; the table reaches them through this.
class NPCTransitions : public NPCs
{
public:
    // Runs one row from a known beginning and clears up after it, since all the rows share one
    // fixture and the same singletons.
    void Run(const Transition& row)
    {
        // The same seed and ten o'clock for each row; a row about opening or closing time moves
        // the clock itself in ready, and the next row sets it back.
        SetSeed(11);
        GameData::Instance()->SetTime(10, 0, 0);
        if (row.pedestrian)
            MakePedestrian();
        else
            MakeCustomer();
        if (row.arrange)
            row.arrange(*this);
        // The order matters: Blocked returns to the walk it interrupted, so that walk has to be
        // entered before it.
        for (int state : row.enter)
            npc->GetStateMachine().ChangeState(state);
        if (row.ready)
            row.ready(*this);
        for (float dt : row.frames)
            Frame(dt, row.blocked);
        EXPECT_EQ(npc->GetState(), row.expected) << row.name;
        // Deleted before the manager is reset, so that what the NPC still holds is given back
        // first and does not disturb the fresh state.
        delete npc;
        npc = nullptr;
        Quiet([] {
            NPCManager::Instance()->Clear();
            NPCManager::Instance()->Init();
        });
        // Frees the paths that Hold or the NPC took; otherwise a row that blocks the arrival paths
        // would starve the ones after it.
        for (auto& path : paths)
            path->SetFree(true);
    }

    void Path(const char* start, const char* end) { GivePath(start, end); }
    void WalkedTo(bool forward) { Finish(forward); }
    NPC& Npc() { return *npc; }
    void Hold(const char* start, const char* end) { HoldPaths(start, end); }
};

TEST_F(NPCTransitions, EachStateGoesWhereItsRuleSays)
{
    using T = Transition;
    using N = NPC;
    // The callbacks receive the base type, but Run passes itself, so the cast to the derived class
    // is valid.
    const auto self = [](NPCs& t) -> NPCTransitions& { return static_cast<NPCTransitions&>(t); };
    // Fills the NPC's own chair before any state is entered. After the reset between rows the
    // first chair given is 0, which is why the rows below use paths to and from Chair0.
    const auto chair = [&](NPCs& t) { NPCManager::Instance()->ReserveChair(self(t).Npc().HeldChair(), false); };
    const T table[] = {
        { "spawning waits for a free arrival path", false, [&](NPCs& t) { self(t).Hold("City", "PraxisHub"); }, {},
            nullptr, { 0.1f }, false, N::Spawning },
        { "spawning takes an arrival path and fades in", false, nullptr, {}, nullptr, { 0.1f }, false, N::FadingIn },
        { "spawning gives up after the generation timeout", false, [&](NPCs& t) { self(t).Hold("City", "PraxisHub"); },
            {}, nullptr, { 61.0f }, false, N::Removed },
        { "faded in, a customer walks to the practice", false, nullptr, {}, nullptr, { 0.1f, 0.6f }, false,
            N::WalkingToPractice },
        { "faded out, the NPC is removed", false, nullptr, { N::FadingOut }, nullptr, { 0.6f }, false, N::Removed },
        { "at the hub a customer takes a free chair", false, nullptr, { N::WalkingToPractice },
            [&](NPCs& t) {
                // The path must be handed over after WalkingToPractice has been entered, and only
                // then can the walker be brought to its end.
                self(t).Path("City", "PraxisHub");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::WalkingToChair },
        { "before the reception opens a customer goes to a point of interest", false, nullptr, { N::WalkingToPractice },
            [&](NPCs& t) {
                // A quarter of an hour before the reception opens, so arriving at the hub must not
                // lead to a chair.
                GameData::Instance()->SetTime(8, 30, 0);
                self(t).Path("City", "PraxisHub");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::WalkingToPointOfInterest },
        { "walked back to the town end, a customer fades out", false, nullptr, { N::WalkingToPractice },
            [&](NPCs& t) {
                self(t).Path("City", "PraxisHub");
                // Finished while walking backwards means standing at the path's start, the town
                // end, so the same state leads to fading out instead of to a chair.
                self(t).WalkedTo(false);
            },
            { 0.1f }, false, N::FadingOut },
        { "at the town end a customer fades out", false, nullptr, { N::WalkingToTown },
            [&](NPCs& t) {
                self(t).Path("PraxisHub", "City");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::FadingOut },
        { "at its chair a customer turns to sit", false, chair, { N::WalkingToChair },
            [&](NPCs& t) {
                self(t).Path("PraxisHub", "Chair0");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::TurningToChair },
        { "blocked for long, a customer turns about", false, nullptr, { N::WalkingToPractice, N::Blocked },
            [&](NPCs& t) { self(t).Path("City", "PraxisHub"); }, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, true,
            N::TurningAround },
        { "free again, a blocked customer walks on", false, nullptr, { N::WalkingToPractice, N::Blocked },
            [&](NPCs& t) { self(t).Path("City", "PraxisHub"); }, { 0.3f }, false, N::WalkingToPractice },
        { "a turn done resumes the walk", false, nullptr, { N::WalkingToPractice, N::Blocked, N::TurningAround },
            nullptr, { 1.0f }, false, N::WalkingToPractice },
        { "turned to the chair, a customer sits down", false, chair, { N::TurningToChair }, nullptr, { 1.0f }, false,
            N::SittingDown },
        { "sat down, a customer waits", false, chair, { N::SittingDown }, nullptr, { 0.1f }, false, N::Waiting },
        { "examined, a waiting customer stands up", false, chair, { N::Waiting },
            [&](NPCs& t) { self(t).Npc().SetExaminationStatus(N::Examined); }, { 0.1f }, false, N::StandingUp },
        { "in the examination a customer waits on past 18:00", false, chair, { N::Waiting },
            [&](NPCs& t) {
                // At 18:30 a customer who is merely waiting would leave; the examination status
                // has to win over the clock.
                self(t).Npc().SetExaminationStatus(N::InExamination);
                GameData::Instance()->SetTime(18, 30, 0);
            },
            { 0.1f }, false, N::Waiting },
        { "stood up, a customer walks from the chair", false, chair, { N::StandingUp }, nullptr, { 0.1f }, false,
            N::WalkingFromChair },
        { "back at the hub from the chair, a customer leaves for town", false, chair, { N::WalkingFromChair },
            [&](NPCs& t) {
                self(t).Path("Chair0", "PraxisHub");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::WalkingToTown },
        { "at a point of interest a customer looks around", false, nullptr, { N::WalkingToPointOfInterest },
            [&](NPCs& t) {
                self(t).Path("PraxisHub", "PointOfInterest0");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::LookingAround },
        { "walked back to the hub on the way to a point, a customer turns forwards again", false, nullptr,
            { N::WalkingToPointOfInterest },
            [&](NPCs& t) {
                self(t).Path("PraxisHub", "PointOfInterest0");
                // Ends at the hub again. The state stays the same, because the customer sets out
                // once more for the point it still wants to reach.
                self(t).WalkedTo(false);
            },
            { 0.1f }, false, N::WalkingToPointOfInterest },
        { "back from a point of interest, a customer tries for a chair again", false, nullptr,
            { N::WalkingFromPointOfInterest },
            [&](NPCs& t) {
                // Run set the clock to ten, when the reception is open, so the second try for a
                // chair succeeds.
                self(t).Path("PointOfInterest0", "PraxisHub");
                self(t).WalkedTo(true);
            },
            { 0.1f }, false, N::WalkingToChair },
        { "a pedestrian sets out on a stroll", true, nullptr, {}, nullptr, { 0.1f }, false, N::Strolling },
        { "a pedestrian without a stroll gives up after a minute", true,
            [&](NPCs& t) { self(t).Hold("FreeRoamingCity", "FreeRoamingCity"); }, {}, nullptr, { 61.0f }, false,
            N::Removed },
        { "blocked, a pedestrian stops", true, nullptr, { N::Strolling },
            [&](NPCs& t) { self(t).Path("FreeRoamingCity", "FreeRoamingCity"); }, { 0.1f }, true,
            N::PedestrianBlocked },
        { "blocked for long, a pedestrian turns about", true, nullptr, { N::Strolling, N::PedestrianBlocked },
            [&](NPCs& t) { self(t).Path("FreeRoamingCity", "FreeRoamingCity"); },
            { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, true, N::PedestrianTurningAround },
        { "turned, a pedestrian strolls on", true, nullptr,
            { N::Strolling, N::PedestrianBlocked, N::PedestrianTurningAround }, nullptr, { 1.0f }, false,
            N::Strolling },
    };
    // A failed row only records its name and the loop goes on, so one run shows all the wrong
    // transitions.
    for (const T& row : table)
        Run(row);
}

namespace {

TEST_F(NPCs, PeopleStepAudiblyFromTheirStartUntilTheyAreGone)
{
    CourtyardMovementEffects* footsteps = CourtyardMovementEffects::Instance();
    // A new walker is added at the end, so the old count is also its index.
    const int before = footsteps->GetWalkerCount();
    MakePedestrian();
    ASSERT_EQ(footsteps->GetWalkerCount(), before + 1);
    EXPECT_EQ(footsteps->GetWalker(before).model, npc);
    EXPECT_EQ(footsteps->GetWalker(before).kind, CourtyardMovementEffects::PersonWalker);
    // Deleting the NPC must take its walker off the list, which would otherwise keep a pointer to
    // a dead model.
    delete npc;
    npc = nullptr;
    EXPECT_EQ(footsteps->GetWalkerCount(), before);
}

// Follows one customer through the whole detour: hub, point of interest, a look around, back to
// the hub and on to a chair once the reception is open.
TEST_F(NPCs, ACustomerWithoutAChairVisitsAPointOfInterestAndComesBackForOne)
{
    GameData::Instance()->SetTime(8, 30, 0);
    MakeCustomer();
    npc->GetStateMachine().ChangeState(NPC::WalkingToPractice);
    GivePath("City", "PraxisHub");
    Finish(true);
    npc->Update(0.1f);
    ASSERT_EQ(npc->GetState(), NPC::WalkingToPointOfInterest) << "the reception opens at 8:45";
    EXPECT_EQ(npc->GetPointOfInterest(), 0);
    EXPECT_EQ(npc->GetChair(), -1);
    // No path is handed over this time; the customer took this one itself when it changed state.
    Finish(true);
    npc->Update(0.1f);
    ASSERT_EQ(npc->GetState(), NPC::LookingAround);
    // Half a second is too short for the look around and 1.1 seconds in all is enough, so the
    // pause ends somewhere between the two.
    npc->Update(0.5f);
    EXPECT_EQ(npc->GetState(), NPC::LookingAround);
    npc->Update(0.6f);
    ASSERT_EQ(npc->GetState(), NPC::WalkingFromPointOfInterest);
    // The clock passes the opening time before the customer is back at the hub, where the chair is
    // tried for again.
    GameData::Instance()->SetTime(9, 0, 0);
    Finish(true);
    npc->Update(0.1f);
    EXPECT_EQ(npc->GetState(), NPC::WalkingToChair);
    EXPECT_EQ(npc->GetPointOfInterest(), -1) << "given back for the chair";
    EXPECT_EQ(npc->GetChair(), 0);
    // The way to the chairs is locked while a customer walks it, so a second one cannot set out
    // against it.
    EXPECT_TRUE(manager.IsHubToChairLocked());
}

TEST_F(NPCs, BlockedTooLongACustomerTurnsWalksBackAndTurnsAgainOnce)
{
    MakeCustomer();
    npc->GetStateMachine().ChangeState(NPC::WalkingToPractice);
    GivePath("City", "PraxisHub");
    for (int frame = 0; frame < 2; ++frame)
        Frame(0.1f, true);
    ASSERT_EQ(npc->GetState(), NPC::Blocked);
    // Stops as soon as the state changes, so no blocked frame runs into the turn and the turn can
    // be timed on its own.
    for (int frame = 0; frame < 6 && npc->GetState() == NPC::Blocked; ++frame)
        Frame(1.0f, true);
    ASSERT_EQ(npc->GetState(), NPC::TurningAround);
    Frame(1.0f, false);
    ASSERT_EQ(npc->GetState(), NPC::WalkingToPractice);
    EXPECT_FALSE(npc->GetPathWalker().IsForward()) << "walking back";
    // Two seconds of walking back are not enough and the third brings the turn, so the reverse
    // time-out lies above two and at most at three.
    Frame(2.0f, false);
    EXPECT_EQ(npc->GetState(), NPC::WalkingToPractice);
    Frame(1.0f, false);
    ASSERT_EQ(npc->GetState(), NPC::TurningAround) << "after the reverse time-out";
    Frame(1.0f, false);
    ASSERT_EQ(npc->GetState(), NPC::WalkingToPractice);
    EXPECT_TRUE(npc->GetPathWalker().IsForward());
    // The same three seconds that brought a turn before must now bring none, or the customer would
    // swing to and fro for ever.
    Frame(3.0f, false);
    EXPECT_EQ(npc->GetState(), NPC::WalkingToPractice) << "one timed turn at most";
}

TEST_F(NPCs, ACustomerWalkingBackwardsIsNotTurnedAgainByABlock)
{
    MakeCustomer();
    npc->GetStateMachine().ChangeState(NPC::WalkingToPractice);
    GivePath("City", "PraxisHub");
    // Set before the block, so the customer is already on its way back when the waiting starts.
    npc->GetPathWalker().SetForward(false);
    npc->GetStateMachine().ChangeState(NPC::Blocked);
    // Six seconds are enough to turn a customer walking forwards; this one goes back to walking
    // instead.
    for (int frame = 0; frame < 6; ++frame)
        Frame(1.0f, true);
    EXPECT_EQ(npc->GetState(), NPC::WalkingToPractice);
    // Three more blocked frames must not even stop it, where two stop a customer that may still be
    // turned.
    for (int frame = 0; frame < 3; ++frame)
        Frame(0.1f, true);
    EXPECT_EQ(npc->GetState(), NPC::WalkingToPractice) << "it may no longer be turned";
}

TEST_F(NPCs, PickUpCustomersWaitUntilSixAndOthersHalfAnHourToTwoHours)
{
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SetSeed(seed);
        MakeCustomer();
        npc->GetStateMachine().ChangeState(NPC::Waiting);
        // Entering Waiting fixes the leave time, so its distance from the clock is the wait drawn:
        // 1800 to 7200 seconds.
        const float wait = npc->GetLeaveTime() - GameData::Instance()->GetTime();
        EXPECT_GE(wait, 30.0f * 60.0f);
        EXPECT_LE(wait, 120.0f * 60.0f);
        // Each round makes a new customer in the same pointer, so the last one is deleted first
        // and its horse slot becomes free.
        delete npc;
        npc = nullptr;
    }
    const int customersBefore = GameData::Instance()->GetStatistic(GameData::CustomersToday);
    npc = NewNPC();
    NPC::CustomerRequest pickup;
    pickup.pickup = true;
    pickup.species = -1;
    // Asking for a pickup with no horse on the list does not fail; the customer simply comes as an
    // ordinary one.
    ASSERT_TRUE(npc->StartCustomer(pickup));
    EXPECT_FALSE(npc->IsPickup()) << "no horse waits to be collected";
    // The customer only hands the horse's pointer on; any address stands in.
    manager.AddPickupHorse(reinterpret_cast<Horse*>(this));
    delete npc;
    npc = NewNPC();
    ASSERT_TRUE(npc->StartCustomer(pickup));
    ASSERT_TRUE(npc->IsPickup());
    npc->SetActive(true);
    npc->GetStateMachine().ChangeState(NPC::Waiting);
    EXPECT_EQ(npc->GetLeaveTime(), NPC::PickupLeaveTime);
    // Two customers are started after the count was read, but only the second is activated and
    // made to wait, and the count rises by one.
    EXPECT_EQ(GameData::Instance()->GetStatistic(GameData::CustomersToday), customersBefore + 1);
    EXPECT_FALSE(npc->IsLeaveTime());
    // Exactly six o'clock already counts as time to leave.
    GameData::Instance()->SetTime(18, 0, 0);
    EXPECT_TRUE(npc->IsLeaveTime());
    // Marks the visit as done before the delete; a horse not yet collected would go back on the
    // list for another owner.
    npc->SetExaminationStatus(NPC::Examined);
    delete npc;
    npc = nullptr;
    EXPECT_EQ(manager.GetPickupHorseCount(), 0) << "collected: not back on the list";
}

// The log's line is how a run of the game sees the waiting room fill.
TEST_F(NPCs, ACustomerSittingDownSaysOnWhichChairInTheLog)
{
    MakeCustomer();
    // Reserves straight into the customer's own chair, which the next line reads back for the
    // expected text.
    ASSERT_TRUE(manager.ReserveChair(npc->HeldChair(), false));
    const int chair = npc->GetChair();
    // Starts after the setup, so only what the two state changes print is searched.
    ConsoleCapture console;
    npc->GetStateMachine().ChangeState(NPC::SittingDown);
    EXPECT_FALSE(console.Contains("NPC: a customer waits")) << "not before it sits";
    npc->GetStateMachine().ChangeState(NPC::Waiting);
    EXPECT_TRUE(console.Contains("NPC: a customer waits on chair " + std::to_string(chair) + " ("));
}

TEST_F(NPCs, WithoutAFreeHorseSlotACustomerDoesNotStartAndGivesNothingBack)
{
    GameData& profile = *GameData::Instance();
    std::vector<int> slots;
    NPC::CustomerRequest horse;
    horse.species = -1;
    // Twenty is just a limit above the eight slots; the loop ends at the first customer that
    // cannot start.
    for (int i = 0; i < 20; ++i) {
        NPC* customer = NewNPC();
        const bool started = customer->StartCustomer(horse);
        if (started)
            slots.push_back(customer->GetNewHorseSlot());
        else
            EXPECT_EQ(customer->GetNewHorseSlot(), -1);
        // Started ones give their slot back; failed ones have none to give.
        if (!started)
            delete customer;
        else
            owned.emplace_back(customer);
        if (!started)
            break;
    }
    EXPECT_EQ(slots.size(), 8u) << "guest slots 4 to 11";
    EXPECT_FALSE(profile.HasFreeGuestHorseSlot());
    // Deletes the eight customers, and that alone must free their slots.
    owned.clear();
    EXPECT_TRUE(profile.HasFreeGuestHorseSlot()) << "every slot given back";
    for (int slot : slots)
        EXPECT_FALSE(profile.IsHorseSlotUsed(slot)) << slot;
}

} // namespace

namespace {

TEST_F(NPCs, ACustomerWhoseAnimalCannotBeMadeTakesItsRecordBack)
{
    // Without its model the guinea pig cannot be made, so the start fails at the animal and not
    // for want of a record.
    std::filesystem::remove(folder.Path() / "common/models/Animal_GuineaPig.sn2");
    GameData& profile = *GameData::Instance();
    // The first free record before the attempt; if the failed start kept one, the same search
    // would give another number afterwards.
    const int firstFree = profile.FindFreeAnimal();
    npc = NewNPC();
    NPC::CustomerRequest guineaPig;
    guineaPig.species = int(Species::GuineaPig);
    // Quiet returns what was printed, so this also demands that the failure is reported and not
    // passed over in silence.
    EXPECT_FALSE(Quiet([&] { EXPECT_FALSE(npc->StartCustomer(guineaPig)); }).empty());
    EXPECT_EQ(npc->GetAnimal(), nullptr);
    EXPECT_EQ(profile.FindFreeAnimal(), firstFree) << "no record left behind";
    EXPECT_FALSE(profile.GetAnimalData(firstFree).HasSpecies());
    delete npc; // gives nothing back
    npc = nullptr;

    NPCManager::CustomerScheduleEntry entry;
    entry.species = int(Species::GuineaPig);
    // The same failure through the manager: the customer that could not start must not stay in its
    // list.
    Quiet([&] { manager.SpawnCustomer(entry, false); });
    EXPECT_EQ(manager.GetNPCCount(), 0);
    EXPECT_EQ(profile.FindFreeAnimal(), firstFree);

    NPC::CustomerRequest hamster;
    hamster.species = int(Species::Hamster);
    // Nickname and variant come from the request and must arrive unchanged in the animal's record.
    hamster.nickname = 110500;
    hamster.textureVariant = 1;
    npc = NewNPC();
    ASSERT_TRUE(Quiet([&] { EXPECT_TRUE(npc->StartCustomer(hamster)); }).find("Error") == std::string::npos);
    ASSERT_NE(npc->GetAnimal(), nullptr);
    EXPECT_TRUE(npc->IsAnimalWithCustomer());
    // Remembered before the delete, as the animal can no longer be asked once its customer is
    // gone.
    const int slot = npc->GetAnimal()->GetSlot();
    EXPECT_EQ(profile.GetAnimalData(slot).GetNicknameId(), 110500);
    EXPECT_EQ(profile.GetAnimalData(slot).GetTextureVariant(), 1);
    delete npc;
    npc = nullptr;
    EXPECT_FALSE(profile.GetAnimalData(slot).HasSpecies()) << "an uncaged animal leaves with its customer";
}

} // namespace
