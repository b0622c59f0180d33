/*
 * Fills and saves a fixed list of 57 clothing articles addressed by kind, type and variant. The
 * Kinds table turns such a triple into a record or an inventory item, and also supplies the
 * settings keys and limits for Read and Write. Serialize picks one of those two by the
 * serializer's direction. Article keys in a file run on without gaps over what it offers, while
 * records have fixed places, so Read keeps two counters that part as soon as a kind offers less
 * than its full number.
 */
#include "Game/Data/Records/AvatarShopData.h"

#include "Library/Core/Data/Serializer.h"

#include <algorithm>

namespace {

struct KindInfo
{
    const char* countKey;
    const char* variantCountKey;
    int maxTypes;
    int firstRecord; // of type 0 (hats: of the type before the first)
    int firstItem;
};

// The item bases 65, 80, 95 and 107 are also added in AvatarData's GetBodyItem to GetHatItem, so
// both places must change together. For hats both bases lie one type early: type 1, variant 0 is
// record 42 + 3 = 45 and item 107 + 3 = 110.
const KindInfo Kinds[AvatarShopData::KindCount] = {
    { "bodyCount", "bodyVariantCount", 5, 0, 65 },
    { "legsCount", "legsVariantCount", 5, 15, 80 },
    { "shoesCount", "shoesVariantCount", 5, 30, 95 },
    { "hatCount", "hatVariantCount", 4, 42, 107 },
};

// Where the articles of each kind begin in the record list.
const int FirstReadRecord[AvatarShopData::KindCount] = { 0, 15, 30, 45 };

} // namespace

AvatarShopData::AvatarShopData()
{
    for (int i = 0; i < ItemCount; ++i) {
        const String name = String::FromFormat("avatarShopItem%d", i);
        items[i].SetName(name.CStr());
        items[i].SetPrice(i);
    }
}

AvatarShopItemInfo& AvatarShopData::GetItem(int kind, int type, int variant)
{
    return items[Kinds[kind].firstRecord + type * VariantCount + variant];
}

// Trousers of type 2, variant 1 give 2 * 3 + 1 + 80 = 87.
int AvatarShopData::GetItemIndex(int kind, int type, int variant)
{
    if (kind < 0 || kind >= KindCount)
        return NoItem;
    return type * VariantCount + variant + Kinds[kind].firstItem;
}

void AvatarShopData::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AvatarShopData", name);
    if (serializer.IsReading())
        Read(serializer);
    else
        Write(serializer);
    serializer.EndGroup();
}

void AvatarShopData::Read(Serializer& serializer)
{
    int counts[KindCount][2] = {};
    for (int kind = 0; kind < KindCount; ++kind) {
        serializer.SerializeInt(Kinds[kind].countKey, counts[kind][0]);
        serializer.SerializeInt(Kinds[kind].variantCountKey, counts[kind][1]);
    }
    // Numbers the keys in the file. With two variants per type, articles 0, 1, 2, 3 go to records
    // 0, 1, 3, 4.
    int article = 0;
    for (int kind = 0; kind < KindCount; ++kind) {
        // A negative count reads nothing.
        const int types = std::clamp(counts[kind][0], 0, Kinds[kind].maxTypes);
        // The upper limits keep a kind inside its own places; a sixth type of tops would run into
        // the trousers at record 15.
        const int variants = std::clamp(counts[kind][1], 0, int(VariantCount));
        int record = FirstReadRecord[kind];
        for (int type = 0; type < types; ++type) {
            for (int variant = 0; variant < variants; ++variant, ++article, ++record) {
                String itemName;
                int price = 0;
                int from = 0;
                int until = 1000;
                serializer.SerializeString(String::FromFormat("name%d", article).CStr(), itemName);
                serializer.SerializeInt(String::FromFormat("price%d", article).CStr(), price);
                serializer.SerializeInt(String::FromFormat("availableFrom%d", article).CStr(), from);
                serializer.SerializeInt(String::FromFormat("availableUntil%d", article).CStr(), until);
                AvatarShopItemInfo& item = items[record];
                item.SetItemName(itemName);
                item.SetPrice(price);
                item.SetAvailableFrom(from);
                item.SetAvailableUntil(until);
            }
            // Every type keeps its three places.
            record += VariantCount - variants;
        }
    }
}

void AvatarShopData::Write(Serializer& serializer)
{
    for (int kind = 0; kind < KindCount; ++kind) {
        int types = Kinds[kind].maxTypes;
        int variants = VariantCount;
        serializer.SerializeInt(Kinds[kind].countKey, types);
        serializer.SerializeInt(Kinds[kind].variantCountKey, variants);
    }
    // The counts above are the full ones, so key number and record index agree here: 3 * 15 + 4 *
    // 3 = 57.
    for (int i = 0; i < ItemCount; ++i) {
        AvatarShopItemInfo& item = items[i];
        String itemName = item.GetItemName();
        int price = item.GetPrice();
        int from = item.GetAvailableFrom();
        int until = item.GetAvailableUntil();
        serializer.SerializeString(String::FromFormat("name%d", i).CStr(), itemName);
        serializer.SerializeInt(String::FromFormat("price%d", i).CStr(), price);
        serializer.SerializeInt(String::FromFormat("availableFrom%d", i).CStr(), from);
        serializer.SerializeInt(String::FromFormat("availableUntil%d", i).CStr(), until);
    }
}
