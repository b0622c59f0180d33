// HorseCatalog: the looks the game can give a horse. Indexes 0..3 name the
// game data's own four catalogue records, indexes 10 and up the horses of
// the global settings file (see HorseCatalogItemProxy); 4..9 name nothing.
//
// Register puts the list into the cast "global" as "Horse Catalog", once,
// before that cast's file is read; Shutdown empties it at exit. Lookups of
// an index that names nothing log a warning and answer the look of index 0;
// an empty list logs "Horse Catalog has no entries!" and answers 0.
#pragma once

#include "Game/Data/HorseCatalogItemProxy.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <vector>

class HorseCatalog : public Singleton<HorseCatalog>
{
public:
    HorseCatalog() = default;

    void Register();
    int GetModel(int index);
    int GetTexture(int index);
    // A random file horse, 10..count - 1; with no file horses, index 0.
    int GetRandomIndex();
    // Whether index names a horse: one of the four own records or a file
    // horse.
    bool HasHorse(int index) const;
    void Shutdown();
    // The model files of the file horses (the customers' horses, entry 10
    // on) loaded into the model scene for the yard, and given back. A file
    // the scene already dropped (a state's exit empties it) is skipped.
    void PrepareSaleModels();
    void ReleaseSaleModels();
    // Everything the catalogue loaded, when the yard is left.
    void ReleaseModels() { ReleaseSaleModels(); }
    int GetSaleModelCount() const { return int(saleModelFiles.size()); }

    HorseCatalogItemProxy& GetProxy() { return proxy; }
    bool IsRegistered() const { return registered; }

private:
    // The entry behind index, or null (with the log line) when there is none.
    const HorseCatalogItem* Find(int index);

    bool registered = false;
    std::vector<String> saleModelFiles;
    HorseCatalogItemProxy proxy;
};
