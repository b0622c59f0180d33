/*
 * Writes the player's money into the item's text, at construction and whenever RefreshText finds
 * another amount.
 */
#include "Game/Hud/MoneyItem.h"

#include "Game/Data/GameData.h"

#include <cstdio>

MoneyItem::MoneyItem()
    : ValueItem("MoneyItem")
{
    RefreshText();
}

void MoneyItem::RefreshText()
{
    const int money = GameData::Instance()->GetMoney();
    if (money == shownMoney)
        return;
    shownMoney = money;
    // A 32-bit int needs at most 12 characters, "-2147483648" and the terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%d", money);
    text.SetText(number);
}
