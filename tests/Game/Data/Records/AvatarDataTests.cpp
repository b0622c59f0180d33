/*
 * Checks how an avatar's look turns into mesh, model and texture names and into shop item numbers,
 * and how the shop's list is read and written. The static builders are compared with names put
 * together from the shared tables, then the getters are asked after an avatar's public fields have
 * been changed. Fields stay set for the checks after them, so the order of the lines matters. The
 * shop tests go from a freshly built list, through a text that fills part of it, to the calls made
 * while writing.
 */
#include "Game/Data/Records/AvatarData.h"
#include "Game/Data/Records/AvatarShopData.h"
#include "tests/Game/Data/SettingsText.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/Game/Data/DescriptionTables.inc"

TEST(AvatarData, EveryPartOfTheTablesForBothGenders)
{
    for (int part = 0; part < 26; ++part) {
        // Part 0 and the parts from 16 up carry the person's own name; parts 1 to 15 carry only
        // the gender, so bases of the same gender can share them.
        const bool own = part == 0 || part >= 16;
        const std::string female = std::string("Avatar_female") + (own ? "_louise" : "") + "_" + FemaleMeshParts[part];
        EXPECT_EQ(AvatarData::BuildMeshName(0, part).CStr(), female + "Shape") << part;
        EXPECT_EQ(AvatarData::BuildModelFile(0, part).CStr(), "<CP>/models/" + female + ".sn2") << part;
        // Below 16 the male names come from the female table. From 16 on they have a table of
        // their own that counts from zero, so part 25 reads its entry 9.
        const char* maleName = part < 16 ? FemaleMeshParts[part] : MaleHatAndHairParts[part - 16];
        const std::string male = std::string("Avatar_male") + (own ? "_james" : "") + "_" + maleName;
        EXPECT_EQ(AvatarData::BuildMeshName(2, part).CStr(), male + "Shape") << part;
    }
    for (int part = 0; part < int(std::size(TextureParts)); ++part) {
        // Textures have their own numbering: here rows 0 to 5 are the ones with the person's name
        // in them.
        const std::string file = std::string("<CP>/models_textures/Male") + (part <= 5 ? "_john" : "") + "_"
            + TextureParts[part] + ".tga";
        EXPECT_EQ(AvatarData::BuildTextureFile(3, part).CStr(), file) << part;
    }
    // Numbers past the end give an empty string. Mesh parts stop at 25, the last one the first
    // loop visits.
    EXPECT_STREQ(AvatarData::BuildTextureFile(3, 67).CStr(), "");
    EXPECT_STREQ(AvatarData::BuildMeshName(3, 26).CStr(), "");
}

TEST(AvatarData, PartNamesBuiltForBaseAndPart)
{
    AvatarData louise;
    EXPECT_STREQ(louise.GetHeadModelFile().CStr(), "<CP>/models/Avatar_female_louise_head.sn2");
    EXPECT_STREQ(louise.GetHeadMeshName().CStr(), "Avatar_female_louise_headShape");
    EXPECT_STREQ(louise.GetHeadTextureFile().CStr(), "<CP>/models_textures/Female_louise_head_caucasian.tga");
    EXPECT_STREQ(louise.GetSkinTextureFile().CStr(), "<CP>/models_textures/Female_louise_skin_caucasian.tga");
    EXPECT_STREQ(louise.GetHairMeshName().CStr(), "Avatar_female_louise_hair_longShape");

    AvatarData james;
    james.base = 2;
    // The variant becomes the letter at the end of the texture name: 1 gives B here, 2 gives C for
    // the boots below.
    james.topVariant = 1;
    EXPECT_STREQ(james.GetBodyModelFile().CStr(), "<CP>/models/Avatar_male_body_doctorscoat.sn2");
    EXPECT_STREQ(james.GetBodyTextureFile().CStr(), "<CP>/models_textures/Male_doctorscoat_B.tga");

    AvatarData john;
    john.base = 3;
    john.hairLength = 1;
    EXPECT_STREQ(john.GetHairMeshName().CStr(), "Avatar_male_john_hair_shortShape");
    // A hat takes the place of the hair mesh, so the getters that named the short hair now name
    // the hat.
    john.hatType = 2;
    EXPECT_STREQ(john.GetHairModelFile().CStr(), "<CP>/models/Avatar_male_john_strawhat_medium.sn2");
    john.shoesType = 2;
    john.shoesVariant = 2;
    // Boots use the sports-shoe mesh with their own texture.
    EXPECT_STREQ(john.GetShoesMeshName().CStr(), "Avatar_male_shoes_sportsShape");
    EXPECT_STREQ(john.GetShoesTextureFile().CStr(), "<CP>/models_textures/Male_boots_C.tga");
    john.trousersType = 4;
    EXPECT_STREQ(john.GetLegsModelFile().CStr(), "<CP>/models/Avatar_male_legs_seventiestrousers.sn2");
    john.topType = 5;
    EXPECT_STREQ(john.GetBodyModelFile().CStr(), "");
}

TEST(AvatarData, HatsAndInventoryItems)
{
    AvatarData avatar;
    EXPECT_STREQ(avatar.GetHatTextureFile().CStr(), "");
    // Hat numbers count three variants to a type: type 0 gives 107, and type 4 in variant 2 gives
    // 107 + 4 * 3 + 2 = 121.
    EXPECT_EQ(avatar.GetHatItem(), 107);
    avatar.hatType = 4;
    avatar.hatVariant = 2;
    EXPECT_EQ(avatar.GetHatItem(), 121);
    EXPECT_STREQ(avatar.GetHatTextureFile().CStr(), "<CP>/models_textures/Female_cap_C.tga");
    avatar.topType = 4;
    avatar.topVariant = 2;
    // Bodies start at 65, so top 4 in variant 2 is 65 + 4 * 3 + 2 = 79. Trousers and shoes were
    // not changed and give the first numbers of their ranges.
    EXPECT_EQ(avatar.GetBodyItem(), 79);
    EXPECT_EQ(avatar.GetLegsItem(), 80);
    EXPECT_EQ(avatar.GetShoesItem(), 95);
    EXPECT_FALSE(avatar.IsMale());
    EXPECT_TRUE(AvatarData::IsMale(2));
}

TEST(AvatarShopData, ConstructedRecordsAndItemIndices)
{
    AvatarShopData shop;
    EXPECT_STREQ(shop.GetRecord(56).GetName(), "avatarShopItem56");
    EXPECT_EQ(shop.GetRecord(56).GetPrice(), 56);
    // The records lie in one run of 15 bodies, 15 trousers, 15 shoes and 12 hats. Hat types start
    // at 1, so hat (1, 0) is place 45, while shoes (4, 2) are 30 + 4 * 3 + 2 = 44. Comparing
    // addresses shows that both getters reach the same object.
    EXPECT_EQ(&shop.GetItem(AvatarShopData::Hats, 1, 0), &shop.GetRecord(45));
    EXPECT_EQ(&shop.GetItem(AvatarShopData::Shoes, 4, 2), &shop.GetRecord(44));
    // An item number is the record's place plus 65: hat (4, 2) is place 45 + 3 * 3 + 2 = 56, hence
    // 121.
    EXPECT_EQ(AvatarShopData::GetItemIndex(AvatarShopData::Hats, 4, 2), 121);
    EXPECT_EQ(AvatarShopData::GetItemIndex(AvatarShopData::Trousers, 0, 0), 80);
    EXPECT_EQ(AvatarShopData::GetItemIndex(7, 0, 0), 182);
}

TEST(AvatarShopData, AFileWithTwoVariantsLeavesEveryThirdPlace)
{
    AvatarShopData shop;
    // The numbers in the text run on without gaps, while the records keep three places for each
    // type. With two variants, file entries 0, 1, 2, 3 go to records 0, 1, 3, 4. Trousers and
    // shoes have no counts here, so entry 4 is already the first hat, record 45.
    ASSERT_TRUE(ReadSettings("class type: \"class AvatarShopData\"\n"
                             "[AvatarShopData] \"AvatarShopData\"\n"
                             "{\n"
                             "    \"bodyCount\" 2\n"
                             "    \"bodyVariantCount\" 2\n"
                             "    \"hatCount\" 1\n"
                             "    \"hatVariantCount\" 1\n"
                             "    \"name0\" \"Coat white\"\n"
                             "    \"price0\" 40\n"
                             "    \"availableUntil0\" 12\n"
                             "    \"name3\" \"Shirt blue\"\n"
                             "    \"name4\" \"Cowboy hat\"\n"
                             "}\n",
        shop));
    EXPECT_STREQ(shop.GetRecord(0).GetItemName().CStr(), "Coat white");
    EXPECT_EQ(shop.GetRecord(0).GetPrice(), 40);
    EXPECT_EQ(shop.GetRecord(0).GetAvailableUntil(), 12);
    // Record 1 is covered by the counts but has no lines of its own, so it takes the reading
    // defaults and loses its built price.
    EXPECT_EQ(shop.GetRecord(1).GetAvailableUntil(), 1000);
    EXPECT_EQ(shop.GetRecord(1).GetPrice(), 0);
    EXPECT_EQ(shop.GetRecord(2).GetPrice(), 2); // left as built
    EXPECT_STREQ(shop.GetRecord(4).GetItemName().CStr(), "Shirt blue");
    EXPECT_STREQ(shop.GetRecord(45).GetItemName().CStr(), "Cowboy hat");
    EXPECT_EQ(shop.GetRecord(15).GetPrice(), 15);
    // The last day counts as available: 1000 still passes for a limit of 1000, but 13 is too late
    // for a limit of 12.
    EXPECT_TRUE(shop.GetRecord(1).IsAvailable(1000));
    EXPECT_FALSE(shop.GetRecord(0).IsAvailable(13));
}

TEST(AvatarShopData, WritingGivesFullCountsAndEveryRecord)
{
    AvatarShopData shop;
    RecordingSerializer recorder;
    shop.Serialize(recorder, "AvatarShopData");
    EXPECT_EQ(std::vector<int>(recorder.ints.begin(), recorder.ints.begin() + 8),
        (std::vector<int> { 5, 3, 5, 3, 5, 3, 4, 3 }));
    // One group, eight counts, four fields for each of the 57 records and one end make 238 calls.
    EXPECT_EQ(recorder.calls.size(), 1 + 8 + 57 * 4 + 1);
    EXPECT_EQ(recorder.calls[recorder.calls.size() - 2], "int availableUntil56");

    // An item serialized by itself has a name and a price only; the availability limit is written
    // by the shop.
    AvatarShopItemInfo item;
    RecordingSerializer one;
    item.Serialize(one, "i");
    EXPECT_EQ(
        one.calls, (std::vector<std::string> { "group AvatarShopItemInfo i", "string Name", "int Price", "end" }));
}
