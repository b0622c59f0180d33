/*
 * Reads or writes one lexicon topic as a single group: two text ids, then the picture through the
 * helper the shop and academy infos use, but no item name.
 */
#include "Game/Screens/ItemInfos/LexiconItemInfo.h"

#include "Game/Screens/ItemInfos/ItemInfoSettings.h"
#include "Library/Core/Data/Serializer.h"

namespace {

GameElementFactory::Registrar<LexiconItemInfo> registerLexiconItemInfo("LexiconItemInfo");

} // namespace

void LexiconItemInfo::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("LexiconItemInfo", name);
    serializer.SerializeInt("NameId", NameId);
    serializer.SerializeInt("TextId", TextId);
    ItemInfoSettings::SerializeImage(serializer, Image, ImageRect);
    serializer.EndGroup();
}
