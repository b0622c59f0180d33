/*
 * Checks the horse catalogue in two layers: the proxy that reads and writes the entries, and the
 * shared catalogue that answers lookups. Small text builders supply the settings, a recorder shows
 * what is written and a console capture shows the warnings. Entries from the file begin at index
 * 10, while lookups below ten go to the horse offers in the game data. Tests that touch the shared
 * catalogue shut it down and give it a fresh proxy.
 */
#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "SettingsText.h"
#include "Support/ConsoleCapture.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"

#include <gtest/gtest.h>

namespace {

// The count covers the ten fixed entries too, so a catalogue with three horses of its own is
// written with 13.
std::string Catalog(int count, const std::string& horses)
{
    return "class type: \"class HorseCatalogItemProxy\"\n[Catalog] \"Horse Catalog\"\n{\n    \"Horse Count\" "
        + std::to_string(count) + "\n" + horses + "}\n";
}

// Numbers start at 1 as in the settings. Name and genes are left out, so those fields keep their
// defaults.
std::string Horse(int n, int model, int texture, int price)
{
    return "    [HorseCatalogItem] \"Horse " + std::to_string(n) + "\"\n    {\n        \"Model\" "
        + std::to_string(model) + "\n        \"Texture\" " + std::to_string(texture) + "\n        \"Price\" "
        + std::to_string(price) + "\n    }\n";
}

} // namespace

TEST(HorseCatalog, TheFilesHorsesFollowTheTenFixedEntries)
{
    HorseCatalogItemProxy proxy;
    ASSERT_TRUE(ReadSettings(Catalog(13, Horse(1, 0, 1, 500) + Horse(2, 0, 2, 600) + Horse(3, 0, 3, 700)), proxy));
    ASSERT_EQ(proxy.GetCount(), 13);
    // "Horse 1" lands on index 10 and "Horse 3" on 12. Index 9 is the last fixed entry and shows
    // the defaults, a price of 2 and name 50100.
    EXPECT_EQ(proxy.GetItem(10).GetTexture(), 1);
    EXPECT_EQ(proxy.GetItem(12).GetPrice(), 700);
    EXPECT_EQ(proxy.GetItem(9).GetPrice(), 2);
    EXPECT_EQ(proxy.GetItem(9).GetNameId(), 50100);

    // Reads into the same proxy again: the smaller count must shrink the list from 13 to 12 and
    // not add to it.
    ASSERT_TRUE(ReadSettings(Catalog(12, ""), proxy));
    EXPECT_EQ(proxy.GetCount(), 12);
}

TEST(HorseCatalog, AFreshCatalogWritesTenAndNoHorses)
{
    HorseCatalogItemProxy proxy;
    RecordingSerializer recorder;
    proxy.Serialize(recorder, "Horse Catalog");
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { "group Catalog Horse Catalog", "option changed", "int Horse Count", "end" }));
    // The count written is 10 although no entry group follows, since the fixed entries are counted
    // but not saved.
    EXPECT_EQ(recorder.ints, (std::vector<int> { 10 }));
}

TEST(HorseCatalog, AnEntryNamesItsFieldsAndEditorListsInOrder)
{
    HorseCatalogItem item;
    EXPECT_STREQ(item.GetName(), "CatalogItem");
    RecordingSerializer recorder;
    item.Serialize(recorder, "Horse 1");
    // An option call applies to the row after it, so its place matters as much as its text. Name
    // and price are plain numbers and have no list before them.
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { "group HorseCatalogItem Horse 1", "int Name Id",
            "option combobox [Hannoverian][Friesian][Andalusian]", "int Model",
            "option combobox [Horse_Black_Socks][Horse_Brown_Pinto][Horse_Red_Strip][Horse_White_Palomino]",
            "int Texture", "int Price", "option combobox [Full Han][Half Han][Full Fri][Half Fri][Full And][Half And]",
            "int Breed GeneA", "option combobox [Full Han][Half Han][Full Fri][Half Fri][Full And][Half And]",
            "int Breed GeneB", "option combobox [Full Black][Half Black][Full Red][Half Red][Full White][Half White]",
            "int Color GeneA", "option combobox [Full Black][Half Black][Full Red][Half Red][Full White][Half White]",
            "int Color GeneB",
            "option combobox [Full Palo][Half Palo][Full Solid][Half Solid][Full Dap][Half Dap][Full Pinto][Half "
            "Pinto][Full Stripe][Half Stripe][Full Sock][Half Sock]",
            "int Pattern GeneA",
            "option combobox [Full Palo][Half Palo][Full Solid][Half Solid][Full Dap][Half Dap][Full Pinto][Half "
            "Pinto][Full Stripe][Half Stripe][Full Sock][Half Sock]",
            "int Pattern GeneB", "end" }));
    // The defaults in the order of the rows: name, model, texture and price, then two breed, two
    // colour and two pattern genes.
    EXPECT_EQ(recorder.ints, (std::vector<int> { 50100, 0, 0, 2, 4, 4, 0, 0, 2, 2 }));
}

TEST(HorseCatalog, APriceOfZeroBecomesTwoWithAWarning)
{
    HorseCatalogItemProxy proxy;
    ConsoleCapture console;
    // The bad price does not make the read fail: the horse stays in the list with the price
    // replaced.
    ASSERT_TRUE(ReadSettings(Catalog(11, Horse(1, 0, 0, 0)), proxy));
    EXPECT_EQ(proxy.GetItem(10).GetPrice(), 2);
    EXPECT_TRUE(console.Contains("Price of horse is zero or below!\n"));
}

TEST(HorseCatalog, AHorseCountOutOfRangeIsBoundedWithAWarning)
{
    const struct
    {
        // Counts below ten are lifted to ten, so the fixed entries remain. A huge count is cut to
        // the maximum, which also bounds the list that has to be made.
        int count;
        int kept;
    } cases[] = { { -4, 10 }, { 3, 10 }, { 100000, HorseCatalogItemProxy::MaxCount } };
    for (const auto& c : cases) {
        HorseCatalogItemProxy proxy;
        ConsoleCapture console;
        ASSERT_TRUE(ReadSettings(Catalog(c.count, ""), proxy));
        EXPECT_EQ(proxy.GetCount(), c.kept) << c.count;
        EXPECT_TRUE(console.Contains("Horse Count")) << c.count;
    }
}

TEST(HorseCatalog, LookupsTakeTheGameDatasRecordsBelowTenAndCheckTheirIndex)
{
    HorseCatalog* catalog = HorseCatalog::Instance();
    ASSERT_TRUE(ReadSettings(Catalog(12, Horse(1, 0, 3, 10) + Horse(2, 0, 2, 10)), catalog->GetProxy()));
    // Offer 2 gets a texture unlike the default 0, so the check shows that index 2 is answered by
    // the game data and not by the proxy's own entry.
    GameData::Instance()->GetHorseOffer(2).SetTexture(1);
    EXPECT_EQ(catalog->GetModel(2), 0);
    EXPECT_EQ(catalog->GetTexture(2), 1);
    EXPECT_EQ(catalog->GetTexture(11), 2);
    {
        // The inner scope ends this capture before the later one begins.
        ConsoleCapture console;
        // Texture 3 marks horse 0. Index 5 has no offer, 12 is one past the last entry and -1 is
        // below the first, and these lookups fall back to horse 0.
        GameData::Instance()->GetHorseOffer(0).SetTexture(3);
        EXPECT_EQ(catalog->GetTexture(5), 3);
        EXPECT_EQ(catalog->GetTexture(12), 3);
        EXPECT_EQ(catalog->GetTexture(-1), 3);
        EXPECT_TRUE(console.Contains("Horse Catalog: no horse 5, using horse 0"));
    }
    // The offers belong to the shared game data, so both changed ones are set up anew.
    GameData::Instance()->GetHorseOffer(0).Init();
    GameData::Instance()->GetHorseOffer(2).Init();

    SetSeed(3);
    for (int n = 0; n < 20; ++n) {
        // With a count of 12 the file's horses are 10 and 11. The fixed entries must not be drawn.
        const int index = catalog->GetRandomIndex();
        EXPECT_TRUE(index == 10 || index == 11) << index;
    }
    // After the shutdown a lookup answers 0 with a message, and the random index is 0 as well, so
    // callers still get a number.
    catalog->Shutdown();
    ConsoleCapture console;
    EXPECT_EQ(catalog->GetModel(12), 0);
    EXPECT_TRUE(console.Contains("Horse Catalog has no entries!\n"));
    EXPECT_EQ(catalog->GetRandomIndex(), 0);
    catalog->GetProxy() = HorseCatalogItemProxy();
    catalog->GetProxy().SetName("Horses");
}

TEST(HorseCatalog, RegistersIntoTheGlobalCastOnce)
{
    CastManager* casts = CastManager::Instance();
    Cast* global = casts->CreateCast("global", "", CastManager::CurrentState);
    HorseCatalog* catalog = HorseCatalog::Instance();
    // The global cast has to exist by now. The second call must leave a single member, and that
    // member is the proxy itself, found under its catalogue name.
    catalog->Register();
    catalog->Register();
    EXPECT_EQ(global->GetMemberCount(), 1);
    EXPECT_EQ(global->FindNamed("Horse Catalog"), &catalog->GetProxy());
    // The catalogue is unregistered while the cast still exists, and the casts are removed after
    // it.
    catalog->Shutdown();
    EXPECT_FALSE(catalog->IsRegistered());
    casts->RemoveCasts(CastManager::CurrentState);
    catalog->GetProxy() = HorseCatalogItemProxy();
}
