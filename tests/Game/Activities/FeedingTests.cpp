// Feeding an animal: the trips from the bag to the bowl with a scripted
// mouse, what fills the bar, what a feeding uses up and what it costs in
// game time, also when the player stops early.
#include "tests/Game/Activities/ScriptedMouse.h"
#include "tests/Game/ExaminationTreatment/ExaminationFixture.h"

#include "Game/Activities/Feeding.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/Hud/Hud.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"

#include <cmath>

namespace {

// Drives a Feeding frame by frame with the scripted mouse and checks its states, bar and bowl, and
// its effect on the game clock. A trip goes from BagState through FillingState to BowlState, then
// through EmptyingState back to BagState or to the end. Start halts the clock and Finish charges
// 300 for the whole feeding, so tests note the time before Start and compare the difference. The
// clock, input and Hud are singletons shared between tests.
class FeedingTest : public ExaminationFixture
{
protected:
    static constexpr Vector2 Bag = ScriptedMouse::Bag;
    static constexpr Vector2 Bowl = ScriptedMouse::Bowl;

    void SetUp() override
    {
        ExaminationFixture::SetUp();
        // The first game's hint is a message box the fixture never closes.
        GameData::Instance()->SetFirstPlayedShown("Feeding", true);
        // The same starting time for each test, so the differences in time are taken from the same
        // base.
        GameData::Instance()->SetTime(10, 0, 0);
        InputController::Instance()->RegisterInputMapper(&mouse);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        ScriptedMouse::CloseBoxes();
        InputController::Instance()->SetEnabled(false);
        InputController::Instance()->UnregisterInputMapper(&mouse);
        // Start sets the factor to 0, and a test that fails halfway may never reach Finish; the
        // next test needs a running clock.
        GameData::Instance()->SetTimeFactor(1.0f);
        ExaminationFixture::TearDown();
    }

    static void Place(Feeding& feeding) { ScriptedMouse::Place(feeding); }

    bool Frames(Feeding& feeding, int count) { return mouse.Frames(feeding, count); }
    void Click(Feeding& feeding, const Vector2& at) { mouse.Click(feeding, at); }
    void Trip(Feeding& feeding) { mouse.Trip(feeding); }

    ScriptedMouse mouse;
};

TEST_F(FeedingTest, TwoTripsFillTheBowlHalfAtATime)
{
    Feeding feeding;
    Place(feeding);
    feeding.LoadLevelObjects();
    GameData* data = GameData::Instance();
    // Not the usual 1, so the check at the end can tell a restored factor from one merely reset.
    data->SetTimeFactor(3.0f);
    const float before = data->GetTime();
    feeding.Start();
    EXPECT_EQ(data->GetTimeFactor(), 0.0f);
    Frames(feeding, 2);
    // ASSERT rather than EXPECT: without the bag state and a visible shovel the remaining steps
    // would mean nothing.
    ASSERT_EQ(feeding.GetState(), Feeding::BagState);
    ASSERT_TRUE(feeding.GetToolCursor().visible);
    mouse.at = Bag;
    Frames(feeding, 1);
    EXPECT_EQ(feeding.GetFoodBag().GetCurrentFrame(), 1); // highlighted under the shovel
    EXPECT_EQ(feeding.GetBowl().GetCurrentFrame(), 0);

    // A click on the bowl counts only with a filled shovel, so even after 25 frames the state is
    // still BagState.
    Click(feeding, Bowl); // the bowl before the bag
    Frames(feeding, 25);
    EXPECT_EQ(feeding.GetState(), Feeding::BagState);

    // The button held over the bag through the whole fill starts one fill.
    mouse.at = Bag;
    // The button stays down for 26 frames, longer than the fill takes. The fill must end in
    // BowlState and wait there for a new click.
    mouse.down = true;
    Frames(feeding, 1);
    EXPECT_EQ(feeding.GetState(), Feeding::FillingState);
    EXPECT_FALSE(Hud::Instance()->shown); // the pinned shovel works alone
    Frames(feeding, 25);
    mouse.down = false;
    Frames(feeding, 1);
    EXPECT_EQ(feeding.GetState(), Feeding::BowlState);
    EXPECT_EQ(feeding.GetToolCursor().GetCurrentEntry(), 1); // the emptying shovel
    EXPECT_EQ(feeding.GetToolCursor().GetCurrentFrame(), 0);

    Click(feeding, Bowl);
    Frames(feeding, 25);
    EXPECT_EQ(feeding.GetState(), Feeding::BagState);
    EXPECT_EQ(feeding.GetTrips(), 1);
    EXPECT_FLOAT_EQ(feeding.GetProgressBar()->GetProgress(), 0.5f);
    // The food's opacity follows the bar, 1 of 2 trips giving 0.5; the tolerance is one step of an
    // 8-bit colour channel.
    EXPECT_NEAR(feeding.GetBowlFill().GetVertexColor(0).a, 0.5f, 1.0f / 255.0f);

    Click(feeding, Bag);
    Frames(feeding, 25);
    Click(feeding, Bowl);
    // Stops in the middle of the second emptying: the bar climbs from 0.5 while the food pours,
    // not in one jump at the end.
    Frames(feeding, 12);
    EXPECT_EQ(feeding.GetState(), Feeding::EmptyingState);
    EXPECT_GT(feeding.GetProgressBar()->GetProgress(), 0.5f);
    // Frames returns false once the feeding is over; 12 + 20 frames are more than the 25 that
    // sufficed for the first emptying.
    EXPECT_FALSE(Frames(feeding, 20)); // complete; no box stays open here
    EXPECT_FLOAT_EQ(feeding.GetProgressBar()->GetProgress(), 1.0f);
    EXPECT_FALSE(feeding.IsCancelled());

    EXPECT_FLOAT_EQ(data->GetTime(), before); // the clock stood still
    feeding.Finish();
    // The second Finish must change nothing: the difference below is 300, not 600.
    feeding.Finish();
    EXPECT_FLOAT_EQ(data->GetTime() - before, 300.0f);
    EXPECT_EQ(data->GetTimeFactor(), 3.0f);
    EXPECT_TRUE(Hud::Instance()->shown);
    feeding.Release();
}

// Stopping after one of two trips costs the same 300 as a whole feeding. Finish charges it, and
// the Release that follows finds nothing running and adds nothing.
TEST_F(FeedingTest, ACancelledFeedingChargesTheTimeOnce)
{
    Feeding feeding;
    Place(feeding);
    GameData* data = GameData::Instance();
    const float before = data->GetTime();
    feeding.Start();
    Trip(feeding);
    feeding.OnContextAction(Feeding::StopAction);
    EXPECT_EQ(feeding.GetState(), Feeding::OverState);
    EXPECT_TRUE(feeding.IsCancelled());
    EXPECT_FALSE(feeding.Update(0.05f));
    feeding.Finish();
    feeding.Release();
    EXPECT_FLOAT_EQ(data->GetTime() - before, 300.0f);
}

TEST_F(FeedingTest, ReleaseFinishesOnlyARunningFeeding)
{
    // Cursor and Hud are put in the state opposite to what a finished feeding leaves, so a
    // needless Finish inside Release would show up.
    Cursor::Instance()->Hide();
    Hud* hud = Hud::Instance();
    hud->shown = false; // as an overlay leaves it
    hud->mouseEnabled = false;
    GameData* data = GameData::Instance();
    const float before = data->GetTime();
    {
        // Never started, so Release has nothing to end: pointer, Hud and clock must stay as they
        // were.
        Feeding idle;
        idle.Release();
        EXPECT_FALSE(Cursor::Instance()->SaveState().visible);
        EXPECT_FALSE(hud->shown);
        EXPECT_FALSE(hud->mouseEnabled);
        EXPECT_FLOAT_EQ(data->GetTime(), before);
    }
    hud->shown = true;
    hud->mouseEnabled = true;
    Feeding running;
    running.Start();
    // Release without a Finish before it has to end the feeding itself, including the 300 on the
    // clock.
    running.Release();
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FLOAT_EQ(data->GetTime() - before, 300.0f);
}

// With 0 required actions the first trip completes the feeding and fills the bar to 1, as if 1 had
// been asked for.
TEST_F(FeedingTest, NoRequiredActionsCountAsOneTrip)
{
    Feeding feeding;
    Place(feeding);
    feeding.LoadLevelObjects();
    feeding.GetParameter().numberOfActionsRequired = 0;
    feeding.Start();
    Frames(feeding, 2);
    Click(feeding, Bag);
    Frames(feeding, 25);
    Click(feeding, Bowl);
    EXPECT_FALSE(Frames(feeding, 25));
    EXPECT_EQ(feeding.GetTrips(), 1);
    EXPECT_FLOAT_EQ(feeding.GetProgressBar()->GetProgress(), 1.0f);
    feeding.Finish();
    feeding.Release();
}

TEST(FeedingFood, EachSpeciesEatsItsOwnFood)
{
    struct Case
    {
        Species species;
        const char* standard;
        const char* premium;
        const char* supreme;
    };
    // Several species share a food: both birds, both dogs, both rodents and both rabbits. Only the
    // cat has its own.
    const Case cases[] = {
        { Species::Budgie, "STANDARD_BIRD_FOOD", "PREMIUM_BIRD_FOOD", "SUPREME_BIRD_FOOD" },
        { Species::Cat, "STANDARD_CAT_FOOD", "PREMIUM_CAT_FOOD", "SUPREME_CAT_FOOD" },
        { Species::Cockatoo, "STANDARD_BIRD_FOOD", "PREMIUM_BIRD_FOOD", "SUPREME_BIRD_FOOD" },
        { Species::DogBig, "STANDARD_DOG_FOOD", "PREMIUM_DOG_FOOD", "SUPREME_DOG_FOOD" },
        { Species::DogSmall, "STANDARD_DOG_FOOD", "PREMIUM_DOG_FOOD", "SUPREME_DOG_FOOD" },
        { Species::GuineaPig, "STANDARD_RODENT_FOOD", "PREMIUM_RODENT_FOOD", "SUPREME_RODENT_FOOD" },
        { Species::Hamster, "STANDARD_RODENT_FOOD", "PREMIUM_RODENT_FOOD", "SUPREME_RODENT_FOOD" },
        { Species::RabbitEarsDown, "STANDARD_RABBIT_FOOD", "PREMIUM_RABBIT_FOOD", "SUPREME_RABBIT_FOOD" },
        { Species::RabbitEarsUp, "STANDARD_RABBIT_FOOD", "PREMIUM_RABBIT_FOOD", "SUPREME_RABBIT_FOOD" },
    };
    for (const Case& c : cases) {
        const int species = int(c.species);
        // Expected indices are looked up by name, so the test does not depend on the order of the
        // item table; a failure prints the species number.
        EXPECT_EQ(Feeding::StandardFoodItem(species), GameData::GetItemIndex(c.standard)) << species;
        EXPECT_EQ(Feeding::PremiumFoodItem(species), GameData::GetItemIndex(c.premium)) << species;
        EXPECT_EQ(Feeding::SupremeFoodItem(species), GameData::GetItemIndex(c.supreme)) << species;
    }
    // A number that is no species comes back unchanged, for example 9 for 9, and not as the index
    // of some food.
    for (int other : { -1, 9, 200 })
        EXPECT_EQ(Feeding::PremiumFoodItem(other), other);
}

TEST(FeedingFood, TheHouseChoosesTheBowlsAndAnyOtherPlaceTheFirst)
{
    const std::pair<int, int> cases[]
        = { { AnimalData::BirdHouse, 0 }, { AnimalData::CatHouse, 1 }, { AnimalData::DogHouse, 1 },
              { AnimalData::SmallAnimalHouse, 2 }, { AnimalData::NoHouse, 0 }, { -1, 0 }, { 99, 0 } };
    // Cats and dogs share set 1. NoHouse and numbers outside the houses, such as -1 and 99, fall
    // back to set 0.
    for (const auto& [location, set] : cases)
        EXPECT_EQ(Feeding::BowlSetOf(location), set) << location;
}

TEST_F(FeedingTest, AFeedingUsesOneUnitOnceAndKeepsTheFoodType)
{
    using Manager = AnimalPropertiesManager;
    Manager* manager = Manager::Instance();
    // Index of the rate for supreme food: the first feeding rate plus the food type.
    const int rate = int(Manager::FeedFeedingDecSpeed) + int(Feeding::SupremeFood);
    const float savedRate = manager->GetParameter(rate);
    // A value set by the test shows that the record's rate really comes from this parameter; the
    // manager is shared, so the old one is put back below.
    manager->SetParameter(rate, 0.125f);
    GameData* data = GameData::Instance();
    const int item = Feeding::SupremeFoodItem(int(Species::Cat));
    data->SetItemCount(item, 2);
    AnimalData record;
    // UseFood picks the item from the record's species, so the record needs one before the
    // feeding.
    record.StoreSpecies(int(Species::Cat));

    Feeding feeding;
    feeding.SetFoodType(Feeding::SupremeFood);
    feeding.Start();
    feeding.UseFood(record);
    // The second call within one feeding takes nothing: the count goes from 2 to 1, not to 0.
    feeding.UseFood(record);
    EXPECT_EQ(data->GetItemCount(item), 1);
    EXPECT_FLOAT_EQ(record.GetProperties().GetRate(AnimalProperties::FeedingRate), 0.125f);

    // With an empty stock the next feeding must leave the count at 0 and not take it to -1.
    data->SetItemCount(item, 0);
    feeding.Finish();
    feeding.Start(); // the next feeding, with none left
    feeding.UseFood(record);
    EXPECT_EQ(data->GetItemCount(item), 0);
    feeding.Finish();
    // A failed EXPECT does not leave the test, so this line is reached after failed checks too.
    manager->SetParameter(rate, savedRate);
}

} // namespace
