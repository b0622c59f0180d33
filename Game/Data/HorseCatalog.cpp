/*
 * Turns a catalogue index into a record from one of two stores: GameData's offers for the low
 * indexes, the proxy's list for the rest. Model and texture lookups go through Find, which swaps a
 * bad index for 0. Sale models are loaded from HorseData's file list and remembered by path for
 * the release.
 */
#include "Game/Data/HorseCatalog.h"

#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Sinew/Sinew.h"

void HorseCatalog::Register()
{
    if (registered)
        return;
    Cast* global = CastManager::Instance()->GetCast("global");
    if (global == nullptr) {
        Debug::Warning("HorseCatalog::Register: no cast \"global\"\n");
        return;
    }
    global->Add(&proxy, "Horse Catalog", false);
    // Set only after the cast took the list, so a call made too early can be repeated.
    registered = true;
}

const HorseCatalogItem* HorseCatalog::Find(int index)
{
    // The proxy starts with its fixed entries, so the list is empty only after Shutdown.
    if (proxy.GetCount() == 0) {
        Debug::Error("Horse Catalog has no entries!\n");
        return nullptr;
    }
    if (!HasHorse(index)) {
        Debug::Warning("Horse Catalog: no horse %d, using horse 0\n", index);
        index = 0;
    }
    // A bad index is already 0 here and so ends at the first offer.
    if (index < HorseCatalogItemProxy::FixedCount)
        return &GameData::Instance()->GetHorseOffer(index);
    return &proxy.GetItem(index);
}

// With 12 entries, 0 to 3, 10 and 11 are horses.
bool HorseCatalog::HasHorse(int index) const
{
    const bool own = index >= 0 && index < GameData::HorseOfferCount;
    const bool listed = index >= HorseCatalogItemProxy::FixedCount && index < proxy.GetCount();
    return own || listed;
}

int HorseCatalog::GetModel(int index)
{
    const HorseCatalogItem* item = Find(index);
    return item != nullptr ? item->GetModel() : 0;
}

int HorseCatalog::GetTexture(int index)
{
    const HorseCatalogItem* item = Find(index);
    return item != nullptr ? item->GetTexture() : 0;
}

int HorseCatalog::GetRandomIndex()
{
    if (proxy.GetCount() <= HorseCatalogItemProxy::FixedCount) {
        Debug::Warning("Horse Catalog: no horses to choose from, using horse 0\n");
        return 0;
    }
    return RandomRange(HorseCatalogItemProxy::FixedCount, proxy.GetCount());
}

void HorseCatalog::Shutdown()
{
    proxy.Clear();
    registered = false;
}

void HorseCatalog::PrepareSaleModels()
{
    // Only successful loads are noted, so each load is matched by one unload.
    for (const auto& [file, flags] : HorseData::GetCatalogModelFiles())
        if (Anim::Sinew::Instance()->LoadFile(file.CStr(), flags, false) != nullptr)
            saleModelFiles.push_back(file);
}

void HorseCatalog::ReleaseSaleModels()
{
    // By path: a state's exit may have emptied the scene since, and a file
    // that is gone is simply not found.
    for (const String& file : saleModelFiles)
        Anim::Sinew::Instance()->UnloadFile(file.CStr());
    saleModelFiles.clear();
}
