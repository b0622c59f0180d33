/*
 * Translates between an item's index in memory and its name in the file, and serializes a picture
 * with its rectangle. Neither function opens a group, so their keys land in the one the caller has
 * open.
 */
#include "Game/Screens/ItemInfos/ItemInfoSettings.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Data/Serializer.h"

namespace ItemInfoSettings {

void SerializeItemName(Serializer& serializer, int& itemIndex)
{
    String name;
    if (serializer.IsWriting()) {
        // Keeps GetItemName from being asked for an index outside the item range.
        if (itemIndex >= 0 && itemIndex < GameData::ItemCount)
            GameData::GetItemName(name, itemIndex);
        else
            name = "None";
        serializer.SerializeString("ItemName", name);
        return;
    }
    name = "None";
    serializer.SerializeString("ItemName", name);
    // Reset before the lookup, so an unknown name cannot leave an earlier item bound.
    itemIndex = NoItem;
    if (GameData::IsItemName(name.CStr()))
        itemIndex = GameData::GetItemIndex(name.CStr());
}

void SerializeImage(Serializer& serializer, String& image, Rect& imageRect)
{
    serializer.SetOptions("filename", nullptr);
    serializer.SerializeString("Image", image);
    serializer.SerializeFloat("ImageRectX", imageRect.x);
    serializer.SerializeFloat("ImageRectY", imageRect.y);
    serializer.SerializeFloat("ImageRectWidth", imageRect.width);
    serializer.SerializeFloat("ImageRectHeight", imageRect.height);
}

} // namespace ItemInfoSettings
