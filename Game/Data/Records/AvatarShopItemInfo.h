// AvatarShopItemInfo: one clothing article of the wardrobe. Its own
// settings group carries only the name and the price; the wardrobe's
// catalogue (AvatarShopData) fills all four fields.
#pragma once

#include "Game/Data/Records/IShopItemInfo.h"

class AvatarShopItemInfo : public IShopItemInfo
{
public:
    const char* GetClassName() const override { return "AvatarShopItemInfo"; }
    void Serialize(Serializer& serializer, const char* name) override;
};
