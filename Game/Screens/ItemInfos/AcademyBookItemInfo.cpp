/*
 * Reads or writes one book's settings as a single named group, leaving the item name and the
 * picture to the shared helpers and passing the three text ids under their own keys.
 */
#include "Game/Screens/ItemInfos/AcademyBookItemInfo.h"

#include "Library/Core/Data/Serializer.h"

namespace {

GameElementFactory::Registrar<AcademyBookItemInfo> registerAcademyBookItemInfo("AcademyBookItemInfo");

} // namespace

void AcademyBookItemInfo::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AcademyBookItemInfo", name);
    ItemInfoSettings::SerializeItemName(serializer, ItemIndex);
    serializer.SerializeInt("NameId", NameId);
    serializer.SerializeInt("DescriptionId", DescriptionId);
    serializer.SerializeInt("TextId", TextId);
    ItemInfoSettings::SerializeImage(serializer, Image, ImageRect);
    serializer.EndGroup();
}
