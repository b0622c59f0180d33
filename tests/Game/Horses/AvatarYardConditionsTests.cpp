// The yard's refusals that depend on what the avatar is doing.
#include "tests/Game/Horses/AvatarFixture.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Library/Core/Objects/TriggerCondition.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The conditions read the one GameData instance that the whole test program shares, so the fixture
// copies it, puts a stable of level 2 with one horse in its place, and restores the copy
// afterwards. The test walks a table of situations and asks both yard conditions about a new
// avatar in each.
class AvatarYardConditionsTest : public AvatarTest
{
protected:
    void SetUp() override
    {
        AvatarTest::SetUp();
        saved = *GameData::Instance();
        GameData fresh;
        fresh.SetFacilityLevel(GameData::Stable, 2);
        fresh.SetFirstHorse(HorseData("Own", 0));
        *GameData::Instance() = fresh;
    }

    void TearDown() override
    {
        *GameData::Instance() = saved;
        AvatarTest::TearDown();
    }

    GameData saved;
};

TEST_F(AvatarYardConditionsTest, MuckingOutAndTakingFoodAreRefusedInTheirOrder)
{
    const auto busy = [](Avatar& a) { a.EnterMiniGame(); };
    const auto saddle = [](Avatar& a) { a.PickUpSaddle(1); };
    const auto bucket = [](Avatar& a) { a.PickUpBucket(2); };
    const auto nothing = [](Avatar&) {};
    // Rows with several reasons at once pin down which one is reported. Mucking out names being
    // busy before the saddle or a clean stall. Taking food names the missing food first, then the
    // saddle, then being busy. A bucket in hand stops mucking out but not taking food.
    const struct {
        const char* what;
        std::function<void(Avatar&)> arrange;
        bool food;
        float dirt;
        int muckOut; // refusal title, 0 when allowed
        int takeFood;
    } cases[] = {
        { "free", nothing, true, 0.5f, 0, 0 },
        { "no food", nothing, false, 0.5f, 0, 60730 },
        { "clean stable", nothing, true, 0.1f, 60718, 0 },
        { "saddle", saddle, true, 0.5f, 60712, 60732 },
        { "bucket", bucket, true, 0.5f, 60714, 0 },
        { "busy", busy, true, 0.5f, 60710, 60734 },
        { "busy with the saddle, no food, clean", [&](Avatar& a) { saddle(a); busy(a); }, false, 0.0f, 60710, 60730 },
        { "saddle, busy", [&](Avatar& a) { saddle(a); busy(a); }, true, 0.5f, 60710, 60732 },
    };
    GameData* data = GameData::Instance();
    const TriggerCondition* conditions = TriggerCondition::Instance();
    for (const auto& c : cases) {
        // A new avatar for each row keeps a saddle or bucket from carrying over into the next.
        Avatar player(NewModel("Critter"));
        Quiet([&] { c.arrange(player); });
        // With these two counts at zero, item 148 alone decides whether there is food.
        for (int food : { 142, 154 })
            data->SetItemCount(food, 0);
        data->SetItemCount(148, c.food ? 1 : 0);
        data->GetCourtyardData().SetStallDirt(0, c.dirt);
        // The first pair is spelled out to give the list its element type; the second is converted
        // to it.
        for (const auto& [check, refusal] : {
                 std::pair<bool (TriggerCondition::*)(const Avatar&, int&, int&) const, int>(
                     &TriggerCondition::CanMuckOut, c.muckOut),
                 { &TriggerCondition::CanTakeHorseFood, c.takeFood } }) {
            int title = 0;
            int body = 0;
            EXPECT_EQ((conditions->*check)(player, title, body), refusal == 0) << c.what;
            EXPECT_EQ(title, refusal) << c.what;
            // The body text follows its title by one, so title 60712 comes with body 60713. When
            // allowed, both stay 0.
            EXPECT_EQ(body, refusal == 0 ? 0 : refusal + 1) << c.what;
        }
    }
}

} // namespace
