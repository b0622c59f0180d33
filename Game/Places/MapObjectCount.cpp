/*
 * Reads a map's entry count through a serializer and holds it to the allowed range, and tells by
 * run-time type whether that serializer is the editor's dialog.
 */
#include "Game/Places/MapObjectCount.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Tools/InputDialogSerializer.h"

#include <algorithm>

int SerializeMapObjectCount(Serializer& serializer, int current, const char* mapName)
{
    int count = current;
    serializer.SerializeInt("Num. objects", count);
    // A count of 300 becomes 256 and -4 becomes 0.
    const int held = std::clamp(count, 0, MaxMapObjects);
    if (held != count)
        Debug::Warning("%s: \"Num. objects\" %d is outside 0 to %d, keeping %d\n", mapName, count, MaxMapObjects, held);
    return held;
}

bool IsEditorDialog(const Serializer& serializer)
{
    return dynamic_cast<const InputDialogSerializer*>(&serializer) != nullptr;
}
