/*
 * Reads and writes the list of file horses behind a fixed block of entries that exists from
 * construction on. A read can resize the list and move its entries, so references from GetItem do
 * not outlive it.
 */
#include "Game/Data/HorseCatalogItemProxy.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"

HorseCatalogItemProxy::HorseCatalogItemProxy()
    : items(FixedCount)
{
    SetName("Horses");
}

void HorseCatalogItemProxy::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Catalog", name);
    int count = std::max(GetCount(), int(FixedCount));
    serializer.SetOptions("changed", "");
    serializer.SerializeInt("Horse Count", count);
    const int bounded = Clamp(count, int(FixedCount), int(MaxCount));
    if (bounded != count) {
        Debug::Warning("Horse Catalog: Horse Count %d is out of range, using %d\n", count, bounded);
        count = bounded;
    }
    // The entries must exist before the nested objects are read into them.
    items.resize(count);
    for (int n = 1; n <= count - FixedCount; ++n) {
        serializer.SetOptions("popup", "");
        const String horse = String::FromFormat("Horse %i", n);
        // "Horse 1" is items[10], as 1 + 10 - 1 = 10; a count of 12 ends with "Horse 2" in
        // items[11].
        serializer.SerializeObject(horse.CStr(), items[n + FixedCount - 1]);
    }
    serializer.EndGroup();
}
