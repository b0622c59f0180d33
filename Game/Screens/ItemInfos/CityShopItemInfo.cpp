/*
 * Reads or writes one shop good as a single named group of settings. The item name and the main
 * picture go through the helpers shared with the academy's infos, while the other fields are
 * passed directly, each under its own key.
 */
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"

#include "Library/Core/Data/Serializer.h"

namespace {

GameElementFactory::Registrar<CityShopItemInfo> registerCityShopItemInfo("CityShopItemInfo");

} // namespace

void CityShopItemInfo::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CityShopItemInfo", name);
    ItemInfoSettings::SerializeItemName(serializer, ItemIndex);
    serializer.SerializeInt("Category", Category);
    serializer.SerializeInt("Cost", Cost);
    serializer.SerializeInt("NameId", NameId);
    serializer.SerializeInt("NameIdGirl", NameIdGirl);
    serializer.SerializeInt("DescriptionId", DescriptionId);
    serializer.SerializeInt("DescriptionIdGirl", DescriptionIdGirl);
    ItemInfoSettings::SerializeImage(serializer, Image, ImageRect);
    // Marks the girl's picture as a file name, as SerializeImage does for the main one.
    serializer.SetOptions("filename", nullptr);
    serializer.SerializeString("ImageGirl", ImageGirl);
    serializer.SerializeInt("HorseCatalogId", HorseCatalogId);
    serializer.SerializeInt("MaximumNumber", MaximumNumber);
    serializer.SerializeColor("TextColor", TextColor);
    serializer.SerializeInt("InitialCost", InitialCost);
    serializer.SerializeInt("Value", Value);
    serializer.EndGroup();
}
