// The "Num. objects" setting that every overview map's list of places
// starts with, shared by the riding areas' map and the yard's and town's.
//
// The number read is held to 0 .. MaxMapObjects (a damaged or mistyped file
// must not make the list huge or negative; a warning names the map). When
// it differs from the list's length the list is resized (new entries take
// their defaults) and the editor is told with the hint "changed". In the
// editor's dialog the entries are then left out of that pass, so that the
// dialog is built again with the new number of entries. Main thread only.
#pragma once

#include "Library/Core/Data/Serializer.h"

#include <vector>

constexpr int MaxMapObjects = 256;

// Hands "Num. objects" with the current length to the serializer and
// answers the number, held to 0 .. MaxMapObjects.
int SerializeMapObjectCount(Serializer& serializer, int current, const char* mapName);
// Whether the serializer is the editor's dialog (which rebuilds itself
// after a changed count instead of reading on).
bool IsEditorDialog(const Serializer& serializer);

// Answers false when the entries must be left out of this pass.
template <class Entry>
bool SerializeMapEntries(Serializer& serializer, std::vector<Entry>& entries, const char* mapName)
{
    const int count = SerializeMapObjectCount(serializer, static_cast<int>(entries.size()), mapName);
    if (count == static_cast<int>(entries.size()))
        return true;
    entries.resize(count);
    serializer.SetOptions("changed", "");
    return !IsEditorDialog(serializer);
}
