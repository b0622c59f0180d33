// AvatarShopData: the wardrobe's catalogue of the 57 clothing articles:
// tops (records 0..14), trousers (15..29) and shoes (30..44) in five types,
// hats (45..56) in types 1..4, each type in three colour variants. The
// wardrobe reads it from its own settings file as "AvatarShopData"; a file
// may offer fewer types or variants, and the places it leaves keep their
// constructed values. Articles are also inventory items 65..121.
#pragma once

#include "Game/Data/Records/AvatarShopItemInfo.h"

class AvatarShopData : public Object
{
public:
    static constexpr int ItemCount = 57;
    static constexpr int VariantCount = 3;
    static constexpr int NoItem = 182;
    enum Kind
    {
        Tops = 0,
        Trousers = 1,
        Shoes = 2,
        Hats = 3,
        KindCount = 4,
    };

    AvatarShopData();
    const char* GetClassName() const override { return "AvatarShopData"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // Hat types count from 1. Not checked.
    AvatarShopItemInfo& GetItem(int kind, int type, int variant);
    AvatarShopItemInfo& GetRecord(int index) { return items[index]; }
    // The inventory item of an article; NoItem for an unknown kind.
    static int GetItemIndex(int kind, int type, int variant);

private:
    void Read(Serializer& serializer);
    void Write(Serializer& serializer);

    AvatarShopItemInfo items[ItemCount];
};
