// The settings every list item info shares: the bound item by its key name
// ("ItemName") and the picture ("Image" with its rectangle).
//
// An item is read by its key name in any letter case; "None", an empty text
// and any word that is no key name bind no item (NoItem), and no item is
// written as "None". The picture's file name is marked as a file name for
// the editors; the rectangle is in pixels of the picture.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"

class Serializer;

namespace ItemInfoSettings {

constexpr int NoItem = 182;

void SerializeItemName(Serializer& serializer, int& itemIndex);
void SerializeImage(Serializer& serializer, String& image, Rect& imageRect);

} // namespace ItemInfoSettings
