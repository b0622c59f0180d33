#include "Game/Data/GameData.h"
#include "Game/Horses/Stall.h"

#include <gtest/gtest.h>

namespace {

TEST(StallTest, FillingTheTroughTakesOneOfThatFoodFromTheStore)
{
    struct Case
    {
        int food;
        int item; // -1: nothing is filled
    };
    const Case cases[] = { { 0, 142 }, { 1, 148 }, { 2, 154 }, { 3, -1 }, { -1, -1 } };
    for (const Case& c : cases) {
        GameData* data = GameData::Instance();
        for (int item : Stall::FoodItems)
            data->AddItems(item, 2 - data->GetItemCount(item));
        Stall stall;
        stall.FillTrough(c.food);
        EXPECT_EQ(stall.IsTroughFilling(), c.item != -1) << "food " << c.food;
        for (int item : Stall::FoodItems)
            EXPECT_EQ(data->GetItemCount(item), item == c.item ? 1 : 2) << "food " << c.food << ", item " << item;
        EXPECT_EQ(stall.GetPendingFoodType(), c.item != -1 ? c.food : Stall::NoFood);
    }
}

} // namespace
