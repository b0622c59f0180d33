// HorseCatalogItem: one look a horse can have: its name text, body model
// (0 Hannoverian, 1 Friesian, 2 Andalusian) and coat (0..3), its price and
// its breeding genes. Only the model and the coat shape a horse; the rest is
// data for the editor and the profile. A file price below 1 is read as 2,
// with a warning.
#pragma once

#include "Library/Core/Base/Object.h"

class SaveGameArchive;

class HorseCatalogItem : public Object
{
public:
    HorseCatalogItem();
    HorseCatalogItem(const HorseCatalogItem&) = default;
    HorseCatalogItem& operator=(const HorseCatalogItem&) = default;
    const char* GetClassName() const override { return "HorseCatalogItem"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // The defaults of a new entry, and its name "CatalogItem".
    void Init();
    // The record's block of the profile: the ten ints in field order.
    void SerializeSave(SaveGameArchive& archive);

    int GetNameId() const { return nameId; }
    int GetModel() const { return model; }
    int GetTexture() const { return texture; }
    int GetPrice() const { return price; }
    void SetModel(int value) { model = value; }
    void SetTexture(int value) { texture = value; }

private:
    int nameId;
    int model;
    int texture;
    int price;
    int breedGeneA;
    int breedGeneB;
    int colorGeneA;
    int colorGeneB;
    int patternGeneA;
    int patternGeneB;
};
