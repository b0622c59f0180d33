/*
 * Reads the paddock's script limits and path names and forces them into usable ranges, whatever
 * the file holds.
 */
#include "Game/Horses/PaddockParameter.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>

PaddockParameter::PaddockParameter()
    : paths(1)
{
}

void PaddockParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Paddock Parameter", name);
    serializer.SerializeInt("Max horse scripts", maxScripts);
    maxScripts = std::max(maxScripts, 1);
    serializer.SerializeInt("Max horse walk scripts", maxWalkScripts);
    // Needs maxScripts already raised to at least 1. With 3 scripts allowed, 5 walks become 3 and
    // 0 walks become 1.
    maxWalkScripts = std::max(std::min(maxWalkScripts, maxScripts), 1);

    serializer.BeginGroup("Paddock Paths", "");
    serializer.SetOptions("changed", "");
    int count = std::max(int(paths.size()), 1);
    serializer.SerializeInt("Path Count", count);
    const int bounded = Clamp(count, 1, MaxPathCount);
    if (bounded != count) {
        Debug::Warning("Paddock: Path Count %d is out of range, using %d\n", count, bounded);
        count = bounded;
    }
    // Resizing before the loop gives each name read a place to go; a smaller count drops the
    // entries at the end.
    paths.resize(size_t(count));
    for (PathEntry& entry : paths) {
        serializer.SerializeString("Path name", entry.name);
        entry.taken = false;
    }
    serializer.EndGroup();
    serializer.EndGroup();
}
