// MoneyItem ("MoneyItem"): the player's money as a number in the item box,
// with a minus sign when it is below 0. The text is written only when the
// money changed.
#pragma once

#include "Game/Hud/ValueItem.h"

#include <climits>

class MoneyItem : public ValueItem
{
public:
    MoneyItem();

    const char* GetClassName() const override { return "MoneyItem"; }
    void RefreshText() override;

private:
    int shownMoney = INT_MIN;
};
