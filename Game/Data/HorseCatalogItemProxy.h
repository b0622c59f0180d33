// HorseCatalogItemProxy: the catalogue's entries as the settings file and
// the editor see them. Entries 0..9 stand for the game data's own records
// and never reach the file; the file's horses are entries 10 and up, as
// nested objects "Horse 1", "Horse 2", ... after their "Horse Count".
//
// A "Horse Count" outside 10..MaxCount is brought into that range with a
// warning, so a damaged file can neither shrink the list below its fixed
// part nor make it huge.
#pragma once

#include "Game/Data/HorseCatalogItem.h"

#include <vector>

class HorseCatalogItemProxy : public Object
{
public:
    static constexpr int FixedCount = 10;
    static constexpr int MaxCount = 256;

    HorseCatalogItemProxy();
    const char* GetClassName() const override { return "HorseCatalogItemProxy"; }
    void Serialize(Serializer& serializer, const char* name) override;

    int GetCount() const { return static_cast<int>(items.size()); }
    HorseCatalogItem& GetItem(int index) { return items[index]; }
    // Drops every entry and frees the storage.
    void Clear() { std::vector<HorseCatalogItem>().swap(items); }

private:
    std::vector<HorseCatalogItem> items;
};
