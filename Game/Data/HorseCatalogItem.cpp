/*
 * Describes one catalogue entry to two kinds of storage. Serialize works with named values and
 * gives the editor its choice lists, while SerializeSave writes the same ten ints without names.
 * Init supplies the values that a key absent from the settings would leave in place.
 */
#include "Game/Data/HorseCatalogItem.h"

#include "Game/Data/HorseData.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <initializer_list>

namespace {

const char* const BreedGenes = "combobox [Full Han][Half Han][Full Fri][Half Fri][Full And][Half And]";
const char* const ColorGenes = "combobox [Full Black][Half Black][Full Red][Half Red][Full White][Half White]";
const char* const PatternGenes = "combobox [Full Palo][Half Palo][Full Solid][Half Solid][Full Dap][Half Dap][Full "
                                 "Pinto][Half Pinto][Full Stripe][Half Stripe][Full Sock][Half Sock]";

// The coat list of the editor, from the horse records' coat names.
String CoatOptions()
{
    // Grows by one bracketed name per coat, beginning "combobox
    // [Horse_Black_Socks][Horse_Brown_Pinto]". The loop runs from 0, so an option's place is its
    // coat number.
    String options = "combobox ";
    for (int coat = 0; coat < HorseData::CoatCount; ++coat)
        options = String::FromFormat("%s[%s]", options.CStr(), HorseData::GetCoatName(coat));
    return options;
}

} // namespace

HorseCatalogItem::HorseCatalogItem()
{
    Init();
}

// The ints have no initialisers in the class, so a new field has to be set here too.
void HorseCatalogItem::Init()
{
    SetName("CatalogItem");
    nameId = 50100;
    model = 0;
    texture = 0;
    price = 2;
    breedGeneA = breedGeneB = 4;
    colorGeneA = colorGeneB = 0;
    patternGeneA = patternGeneB = 2;
}

void HorseCatalogItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("HorseCatalogItem", name);
    serializer.SerializeInt("Name Id", nameId);
    serializer.SetOptions("combobox [Hannoverian][Friesian][Andalusian]", "");
    serializer.SerializeInt("Model", model);
    serializer.SetOptions(CoatOptions().CStr(), "");
    serializer.SerializeInt("Texture", texture);
    serializer.SerializeInt("Price", price);
    // Checked once the value is in: a file price of 0 becomes 2, while 1 stays.
    if (serializer.IsReading() && price < 1) {
        Debug::Warning("Price of horse is zero or below!\n");
        price = 2;
    }
    const struct
    {
        const char* key;
        const char* options;
        // A reference to the record's own member, so reading through the table fills the record.
        int& gene;
    } genes[] = {
        { "Breed GeneA", BreedGenes, breedGeneA },
        { "Breed GeneB", BreedGenes, breedGeneB },
        { "Color GeneA", ColorGenes, colorGeneA },
        { "Color GeneB", ColorGenes, colorGeneB },
        { "Pattern GeneA", PatternGenes, patternGeneA },
        { "Pattern GeneB", PatternGenes, patternGeneB },
    };
    for (const auto& entry : genes) {
        serializer.SetOptions(entry.options, "");
        serializer.SerializeInt(entry.key, entry.gene);
    }
    serializer.EndGroup();
}

void HorseCatalogItem::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("HorseCatalogItem");
    // The values carry no keys, so their order is the format; moving or adding one changes how
    // existing profiles are read.
    for (int* field : { &nameId, &model, &texture, &price, &breedGeneA, &breedGeneB, &colorGeneA, &colorGeneB,
             &patternGeneA, &patternGeneB })
        archive.SerializeInt(*field);
    archive.EndChunk();
}
