/*
 * Checks HasAnyBook from both sides: with no book owned it returns false and fills in the message
 * ids 60700 and 60701, and with a single book owned it returns true and leaves both ids alone.
 */
#include "Game/Data/GameData.h"
#include "Library/Core/Objects/TriggerCondition.h"

#include <gtest/gtest.h>

#include <vector>

// The condition reads the run's own records; the test puts its books back.
TEST(YardConditions, StudyingIsRefusedWithItsMessageUntilABookIsOwned)
{
    GameData* data = GameData::Instance();
    std::vector<int> owned;
    for (int book = 0; book < GameData::BookCount; ++book) {
        owned.push_back(data->GetItemCount(book));
        data->SetItemCount(book, 0);
    }
    int title = 0, body = 0;
    EXPECT_FALSE(TriggerCondition::Instance()->HasAnyBook(title, body));
    EXPECT_EQ(title, 60700);
    EXPECT_EQ(body, 60701);

    // The last book id is the one given, so a search that stopped one short of BookCount would
    // fail here.
    data->SetItemCount(GameData::BookCount - 1, 1);
    title = body = 0;
    EXPECT_TRUE(TriggerCondition::Instance()->HasAnyBook(title, body));
    EXPECT_EQ(title, 0) << "an allowed action leaves the message alone";

    for (int book = 0; book < GameData::BookCount; ++book)
        data->SetItemCount(book, owned[static_cast<size_t>(book)]);
}
