// Feeding a cat of the cat house: its bowls, what a whole feeding gives it
// and uses up, and what a feeding stopped early leaves alone.
#include "tests/Game/Activities/ScriptedMouse.h"
#include "tests/Game/Characters/Population/AnimalYardFixture.h"

#include "Game/Activities/Feeding.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/Data/GameData.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/InputController.h"

#include <memory>

namespace {

using Manager = AnimalPropertiesManager;

// Runs one premium-food feeding of a cat against the real singletons. SetUp gives the shared game
// data known numbers (3 units of food, an activity gain of 0.2) and hands the cat to the feeding.
// Each test then plays Start, trips made by the scripted mouse, and Finish, and reads the result
// from the item count, the cat's mode and its properties. Whatever SetUp changes in the singletons
// outlives a test, so the old values are kept in members.
class FeedingAnimalTest : public AnimalYardTest
{
protected:
    void SetUp() override
    {
        AnimalYardTest::SetUp();
        SpriteManager::Instance()->Init();
        GameData* data = GameData::Instance();
        data->SetFirstPlayedShown("Feeding", true);
        savedItems = data->GetItemCount(Item);
        data->SetItemCount(Item, 3);
        savedActivityInc = manager->GetParameter(Manager::InteractionActivityInc);
        // A known gain, so a whole feeding can be checked as 0 + 0.2 whatever the configured value
        // is.
        manager->SetParameter(Manager::InteractionActivityInc, 0.2f);
        InputController::Instance()->RegisterInputMapper(&mouse);
        InputController::Instance()->SetEnabled(true);
        cat.reset(NewAnimal(CatSlot));
        // Starts the properties from cleared values; the stopped feeding later expects Activity to
        // be exactly 0.
        properties().ClearValues();
        feeding = std::make_unique<Feeding>();
        ScriptedMouse::Place(*feeding);
        feeding->SetAnimal(cat.get());
        feeding->SetFoodType(Feeding::PremiumFood);
    }
    void TearDown() override
    {
        ScriptedMouse::CloseBoxes();
        InputController::Instance()->SetEnabled(false);
        InputController::Instance()->UnregisterInputMapper(&mouse);
        manager->SetParameter(Manager::InteractionActivityInc, savedActivityInc);
        GameData::Instance()->SetItemCount(Item, savedItems);
        GameData::Instance()->SetTimeFactor(1.0f);
        // The feeding was given a bare pointer to the cat, so it goes first, and both go before
        // the sprite manager shuts down.
        feeding.reset();
        cat.reset();
        SpriteManager::Instance()->Exit();
        AnimalYardTest::TearDown();
    }

    AnimalProperties& properties() const { return cat->GetAnimalData().GetProperties(); }

    // The item index comes from the same lookup the game uses, here for premium cat food.
    static inline const int Item = Feeding::PremiumFoodItem(int(Species::Cat));
    Manager* manager = Manager::Instance();
    int savedItems = 0;
    float savedActivityInc = 0.0f;
    ScriptedMouse mouse;
    std::unique_ptr<Animal> cat;
    std::unique_ptr<Feeding> feeding;
};

TEST_F(FeedingAnimalTest, AWholeFeedingUsesTheFoodAndLeavesTheCatEating)
{
    feeding->Start();
    EXPECT_EQ(feeding->GetBowlSet(), 1); // the cat house's bowls
    EXPECT_EQ(cat->GetMode(), Animal::FeedingWaitMode);
    ScriptedMouse::Frames(*feeding, 2);
    // Trip tells whether the feeding still runs: true after the first of two trips, false after
    // the second, which completes it.
    EXPECT_TRUE(mouse.Trip(*feeding));
    EXPECT_EQ(GameData::Instance()->GetItemCount(Item), 3); // nothing used before the end
    EXPECT_FALSE(mouse.Trip(*feeding));
    feeding->Finish();

    EXPECT_EQ(GameData::Instance()->GetItemCount(Item), 2);
    // The parameters for the food types lie one after another, so the food type is added to the
    // first index to find the rate expected for this food.
    EXPECT_FLOAT_EQ(properties().GetRate(AnimalProperties::FeedingRate),
        manager->GetParameter(int(Manager::FeedFeedingDecSpeed) + int(Feeding::PremiumFood)));
    EXPECT_EQ(cat->GetMode(), Animal::EatingMode);
    // Less what the feeding time wears off again.
    EXPECT_NEAR(properties().GetValue(AnimalProperties::Activity), 0.2f, 1e-3f);
}

TEST_F(FeedingAnimalTest, AStoppedFeedingUsesNothingAndSendsTheCatBack)
{
    // A food type other than the premium one being fed, so the rate read next is the one from
    // before the feeding.
    properties().SetFoodType(Feeding::StandardFood);
    const float rate = properties().GetRate(AnimalProperties::FeedingRate);
    feeding->Start();
    ScriptedMouse::Frames(*feeding, 2);
    mouse.Trip(*feeding);
    feeding->OnContextAction(Feeding::StopAction);
    // After the stop, Update reports the end at once, with one of the two trips done; Finish then
    // has to tell a stopped feeding from a whole one.
    EXPECT_FALSE(feeding->Update(0.05f));
    feeding->Finish();

    EXPECT_EQ(GameData::Instance()->GetItemCount(Item), 3);
    EXPECT_FLOAT_EQ(properties().GetRate(AnimalProperties::FeedingRate), rate);
    EXPECT_EQ(cat->GetMode(), Animal::InCageMode);
    EXPECT_FLOAT_EQ(properties().GetValue(AnimalProperties::Activity), 0.0f);
}

} // namespace
