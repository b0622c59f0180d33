// A practice animal's behaviour: its modes, the meal and the walk after it,
// its cage walk and idles, their timing, and the sounds it makes.
#include "tests/Game/Characters/Population/AnimalYardFixture.h"

#include "Game/Services/PositionalSampleManager.h"

#include <memory>

namespace {

// Adds to the yard a way to make an animal that is in its cage mode without a house holding it.
// The sample manager is shared by all tests, so sound requests left by one are cleared before the
// yard is taken down.
class AnimalTest : public AnimalYardTest
{
protected:
    void TearDown() override
    {
        PositionalSampleManager::Instance()->Clear();
        AnimalYardTest::TearDown();
    }

    // Caged as the houses cage it: mode InCage.
    std::unique_ptr<Animal> Caged(int slot) const
    {
        // The mode is set directly and AddAnimal is not called, so the test owns the animal. It
        // still finds its paths through the house and cage saved in the slot's record.
        std::unique_ptr<Animal> animal(NewAnimal(slot));
        animal->SetMode(Animal::InCageMode);
        return animal;
    }
};

TEST_F(AnimalTest, ANewAnimalDoesNothingUntilItIsGivenAMode)
{
    std::unique_ptr<Animal> animal(NewAnimal(CatSlot));
    EXPECT_EQ(animal->GetMode(), Animal::NoMode);
    EXPECT_EQ(animal->GetState(), Animal::InactiveState);
    EXPECT_TRUE(animal->GetModel()->GetRootMotion());
}

TEST_F(AnimalTest, SettingTheModeItHasChangesNothing)
{
    std::unique_ptr<Animal> animal = Caged(CatSlot);
    ASSERT_EQ(animal->GetState(), Animal::CageWalkState);
    // Half a second is let pass first, because a restarted state would have its time back at 0 and
    // so give itself away.
    animal->Update(0.5f);
    animal->SetMode(Animal::InCageMode);
    EXPECT_EQ(animal->GetState(), Animal::CageWalkState);
    EXPECT_FLOAT_EQ(animal->GetStateTime(), 0.5f);
}

TEST_F(AnimalTest, EachModeStartsItsState)
{
    const struct
    {
        int mode;
        int slot;
        // InCageMode appears twice because the species decides: the cat starts a walk while the
        // budgie idles. HeldMode runs no state at all, which differs from the InactiveState of the
        // mini game.
        int state;
    } cases[] = {
        { Animal::InCageMode, CatSlot, Animal::CageWalkState },
        { Animal::InCageMode, BudgieSlot, Animal::IdleVariationsState },
        { Animal::ExaminedMode, CatSlot, Animal::IdleVariationsState },
        { Animal::HeldMode, CatSlot, FiniteStateMachine<Animal>::NoState },
        { Animal::StrokedMode, CatSlot, Animal::IdleVariationsState },
        { Animal::FeedingWaitMode, CatSlot, Animal::PlainIdleState },
        { Animal::FeedingWaitAlternativeMode, CatSlot, Animal::PlainIdleState },
        { Animal::EatingMode, CatSlot, Animal::EatingState },
        { Animal::DrinkingMode, CatSlot, Animal::DrinkingState },
        { Animal::MiniGameMode, CatSlot, Animal::InactiveState },
    };
    for (const auto& c : cases) {
        // Each row gets a new animal, so no row depends on the mode before it.
        std::unique_ptr<Animal> animal(NewAnimal(c.slot));
        animal->SetMode(c.mode);
        EXPECT_EQ(animal->GetState(), c.state) << "mode " << c.mode << ", slot " << c.slot;
        // Root motion is on from the start, and HeldMode is the one mode in the table that turns
        // it off.
        EXPECT_EQ(animal->GetModel()->GetRootMotion(), c.mode != Animal::HeldMode) << c.mode;
    }
}

TEST_F(AnimalTest, ACatAfterItsMealIdlesThenWalksOnFromTheBowl)
{
    // The fixture saves this value in SetUp and puts it back in TearDown, so a test may change it
    // freely.
    behaviour->animalEatingTime = 2.0f;
    std::unique_ptr<Animal> animal(NewAnimal(CatSlot));
    animal->SetVisible(true);
    animal->SetMode(Animal::EatingMode);
    ASSERT_EQ(animal->GetState(), Animal::EatingState);
    EXPECT_TRUE(animal->IsBusy());
    // Setting the mode has already moved the cat to CatBowl at (5, 0, 5), before any Update.
    const Vector3 bowl = PositionOf(*animal);
    EXPECT_FLOAT_EQ(bowl.x, 5.0f);
    EXPECT_FLOAT_EQ(bowl.z, 5.0f);
    animal->Update(1.0f);
    EXPECT_EQ(animal->GetState(), Animal::EatingState);
    // The two updates add up to 2.0, exactly the eating time, so the meal ends when the time is
    // reached and not only once it is passed.
    animal->Update(1.0f);
    EXPECT_EQ(animal->GetState(), Animal::PlainIdleState);
    EXPECT_EQ(animal->GetRequestedMode(), Animal::InCageMode);
    // The request is forced: it is taken though the cat is in view, and its
    // walk starts where it stands, not at the path's start.
    animal->Update(0.0f);
    EXPECT_EQ(animal->GetMode(), Animal::InCageMode);
    EXPECT_EQ(animal->GetState(), Animal::CageWalkState);
    // CatPath starts at x = 10, so an x still at 5 shows that the cat was not moved to the path's
    // first point.
    EXPECT_FLOAT_EQ(PositionOf(*animal).x, bowl.x);
    EXPECT_FLOAT_EQ(PositionOf(*animal).z, bowl.z);
    EXPECT_EQ(animal->GetPathWalker().GetPath(), &catPath);
}

TEST_F(AnimalTest, ABirdAfterItsMealGoesBackToItsPerchOnlyOutOfView)
{
    behaviour->animalEatingTime = 1.0f;
    std::unique_ptr<Animal> animal(NewAnimal(BudgieSlot));
    animal->SetVisible(true);
    animal->SetMode(Animal::EatingMode);
    animal->Update(1.0f);
    // Unlike the cat, the bird passes through a further state before it idles, and it still counts
    // as busy there.
    EXPECT_EQ(animal->GetState(), Animal::FinishingMealState);
    EXPECT_TRUE(animal->IsBusy());
    animal->Update(0.1f);
    EXPECT_EQ(animal->GetState(), Animal::PlainIdleState);
    animal->Update(0.1f);
    // The bird is in view and its return is not forced, so it waits in EatingMode although it is
    // already idling.
    EXPECT_EQ(animal->GetMode(), Animal::EatingMode);
    animal->SetVisible(false);
    animal->Update(0.1f);
    EXPECT_EQ(animal->GetMode(), Animal::InCageMode);
    EXPECT_EQ(animal->GetState(), Animal::IdleVariationsState);
    // The move to BudgiePerch at (-5, 2, 0) is a jump, which is why it has to wait until the bird
    // is out of view.
    EXPECT_FLOAT_EQ(PositionOf(*animal).x, -5.0f);
    EXPECT_FLOAT_EQ(PositionOf(*animal).y, 2.0f);
}

TEST_F(AnimalTest, ACageWithoutPathsOrACageIndexPastTheHouseLetsTheAnimalIdle)
{
    // The house has one cage without paths. Index 0 finds that cage but no path, and 1 and 7 lie
    // past the list; all three must end in the same idle.
    for (int cage : { 0, 1, 7 }) {
        SetCages(AnimalHouse::CatHouse, { { 0, {} } });
        GameData::Instance()->GetAnimalData(CatSlot).SetCageIndex(cage);
        std::unique_ptr<Animal> animal = Caged(CatSlot);
        // Entering the cage mode starts the walk state even without a path. The next Update finds
        // nothing to walk on and changes to the idle.
        animal->Update(0.1f);
        EXPECT_EQ(animal->GetState(), Animal::CageIdleState) << cage;
        EXPECT_EQ(animal->GetPathWalker().GetPath(), nullptr) << cage;
    }
}

TEST_F(AnimalTest, CageWalksAndIdlesLastBetweenTheirMinimumAndMaximumAndNeverLessThanTheMinimum)
{
    const struct
    {
        float minimum, maximum;
        // These are the bounds expected for the drawn duration. In the second row the maximum 1
        // lies below the minimum 3, so the duration must be exactly 3.
        float lowest, highest;
    } cases[] = {
        { 2.0f, 4.0f, 2.0f, 4.0f }, { 3.0f, 1.0f, 3.0f, 3.0f }, // a maximum below the minimum
    };
    SetCages(AnimalHouse::CatHouse, { { 0, {} } });
    for (const auto& c : cases) {
        // Walk and idle get the same limits, so one pair of bounds serves for both states.
        behaviour->catCageWalkTimeMin = behaviour->catCageIdleTimeMin = c.minimum;
        behaviour->catCageWalkTimeMax = behaviour->catCageIdleTimeMax = c.maximum;
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<Animal> animal = Caged(CatSlot);
            EXPECT_GE(animal->GetStateDuration(), c.lowest);
            EXPECT_LE(animal->GetStateDuration(), c.highest);
            animal->Update(0.1f);
            ASSERT_EQ(animal->GetState(), Animal::CageIdleState);
            EXPECT_GE(animal->GetStateDuration(), c.lowest);
            EXPECT_LE(animal->GetStateDuration(), c.highest);
        }
    }
    // The idle runs out and the walk begins again.
    std::unique_ptr<Animal> animal = Caged(CatSlot);
    animal->Update(0.1f);
    // The tuning of the last row still holds, so this idle lasts exactly 3 and the single step
    // uses it up.
    animal->Update(3.0f);
    EXPECT_EQ(animal->GetState(), Animal::CageWalkState);
}

TEST_F(AnimalTest, AnIdlingAnimalInViewCallsItsSpeciesSoundAndARabbitNone)
{
    const struct
    {
        Species species;
        bool visible;
        int requests;
    } cases[] = {
        { Species::Cat, true, 1 },
        { Species::Cat, false, 0 },
        { Species::Hamster, true, 1 },
        { Species::RabbitEarsDown, true, 0 },
        { Species::RabbitEarsUp, true, 0 },
    };
    // With no path the cat goes from walk to idle on its first Update, and that idle is where the
    // call is made.
    SetCages(AnimalHouse::CatHouse, { { 0, {} } });
    PositionalSampleManager* sounds = PositionalSampleManager::Instance();
    for (const auto& c : cases) {
        SaveRecord(CatSlot, c.species, AnimalData::CatHouse);
        std::unique_ptr<Animal> animal(NewAnimal(CatSlot));
        animal->SetVisible(c.visible);
        // Clearing just before the mode is set means the count covers this row's animal alone.
        sounds->Clear();
        animal->SetMode(Animal::InCageMode);
        animal->Update(0.1f);
        EXPECT_EQ(sounds->GetRequestCount(), c.requests) << int(c.species);
    }
    EXPECT_STREQ(
        PositionalSampleManager::GetEventName(Animal::GetSpeciesSound(int(Species::Cat))), "fenhavenCatMeowing");
    EXPECT_STREQ(PositionalSampleManager::GetEventName(Animal::GetSpeciesSound(int(Species::Cockatoo))), "kakadu1");
}

TEST_F(AnimalTest, ARequestForTheCurrentModeOrNoModeIsIgnored)
{
    std::unique_ptr<Animal> animal = Caged(CatSlot);
    for (int mode : { int(Animal::InCageMode), -1, int(Animal::ModeCount) }) {
        // The request is forced, and still it is dropped: forcing skips the wait for the animal to
        // leave the view, not the check of the mode. The values -1 and ModeCount lie just outside
        // the range.
        animal->RequestMode(mode, true);
        EXPECT_EQ(animal->GetRequestedMode(), Animal::NoMode) << mode;
    }
    // An unforced request for another mode is kept while the cat is in view and taken on the first
    // Update out of view.
    animal->RequestMode(Animal::StrokedMode, false);
    animal->SetVisible(true);
    animal->Update(0.1f);
    EXPECT_EQ(animal->GetMode(), Animal::InCageMode);
    animal->SetVisible(false);
    animal->Update(0.1f);
    EXPECT_EQ(animal->GetMode(), Animal::StrokedMode);
}

} // namespace
