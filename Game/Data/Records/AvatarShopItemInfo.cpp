/*
 * Reads or writes an article's name and price as one settings group, leaving its availability
 * range untouched.
 */
#include "Game/Data/Records/AvatarShopItemInfo.h"

#include "Library/Core/Data/Serializer.h"

void AvatarShopItemInfo::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AvatarShopItemInfo", name);
    serializer.SerializeString("Name", Name);
    serializer.SerializeInt("Price", Price);
    serializer.EndGroup();
}
