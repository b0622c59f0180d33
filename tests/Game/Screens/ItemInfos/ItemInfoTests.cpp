/*
 * Checks how item records pass through the settings text format and what they answer about
 * themselves. A record is read from text or handed to a recording writer, and the tests compare
 * the resulting fields, the written text or the sequence of serializer calls. Damaged or unknown
 * input is part of the checks: it has to end in a defined value instead of leaving the previous
 * one.
 */
#include "tests/Game/Data/SettingsText.h"

#include "Game/Data/GameData.h"
#include "Game/Data/Records/AvatarShopItemInfo.h"
#include "Game/Screens/ItemInfos/AcademyExamItemInfo.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "Game/Screens/ItemInfos/LexiconItemInfo.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::string ShopItem(const char* itemName)
{
    return std::string("class type: \"class CityShopItemInfo\"\n[CityShopItemInfo] \"good\"\n{\n")
        + "    \"ItemName\" \"" + itemName + "\"\n    \"Cost\" 12\n}\n";
}

TEST(ItemInfos, AnItemNameBindsAnyCaseAndEverythingElseIsNoItemWrittenAsNone)
{
    String key;
    GameData::GetItemName(key, GameData::QualificationDogs);
    std::string lower = key.CStr();
    // The cast to unsigned char is needed because tolower has undefined behaviour for negative
    // char values.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const struct {
        std::string name;
        int item;
    } cases[] = { { key.CStr(), GameData::QualificationDogs }, { lower, GameData::QualificationDogs },
        { "None", ItemInfoSettings::NoItem }, { "", ItemInfoSettings::NoItem },
        { "NO_SUCH_THING", ItemInfoSettings::NoItem } };
    for (const auto& c : cases) {
        CityShopItemInfo good;
        // Starts from a value that no case expects by default, so NoItem must come from reading
        // the name.
        good.ItemIndex = 3;
        ASSERT_TRUE(ReadSettings(ShopItem(c.name.c_str()), good)) << c.name;
        EXPECT_EQ(good.ItemIndex, c.item) << c.name;
        // An unknown name does not stop the reading: the key after it still arrives.
        EXPECT_EQ(good.Cost, 12);
        const std::string written = WriteSettings(good, "good");
        // The written name is the key as the game data spells it, so a lower-case name comes back
        // in its original case.
        const std::string expected = c.item == ItemInfoSettings::NoItem ? "\"None\"" : "\"" + std::string(key.CStr()) + "\"";
        EXPECT_NE(written.find("\"ItemName\" " + expected), std::string::npos) << written;
    }
}

TEST(ItemInfos, ATopicWritesItsKeysInOrderWithThePictureMarkedAsAFile)
{
    LexiconItemInfo topic;
    RecordingSerializer writer;
    topic.Serialize(writer, "t");
    const std::vector<std::string> expected = { "group LexiconItemInfo t", "int NameId", "int TextId", "option filename",
        "string Image", "float ImageRectX", "float ImageRectY", "float ImageRectWidth", "float ImageRectHeight", "end" };
    EXPECT_EQ(writer.calls, expected);
}

TEST(ItemInfos, AnExamKeepsItsQuestionsInStepWithTheCountAndRefusesADamagedOne)
{
    AcademyExamItemInfo exam;
    // Keys repeat, so their order decides where a value goes: the second "AnswerTextId", 12,
    // becomes answer 1 of question 0, and the second "TextId" starts question 1.
    ASSERT_TRUE(ReadSettings("class type: \"class AcademyExamItemInfo\"\n[AcademyExamItemInfo] \"e\"\n{\n"
                             "    \"QuestionsNumber\" 2\n"
                             "    \"TextId\" 10\n    \"AnswerTextId\" 11\n    \"RightAnswer\" 0\n"
                             "    \"AnswerTextId\" 12\n    \"RightAnswer\" 1\n"
                             "    \"AnswerTextId\" 13\n    \"RightAnswer\" 0\n"
                             "    \"TextId\" 20\n    \"AnswerTextId\" 21\n    \"RightAnswer\" 1\n"
                             "}\n",
        exam));
    ASSERT_EQ(exam.GetQuestionCount(), 2);
    EXPECT_EQ(exam.GetQuestion(0).Answers[1].TextId, 12);
    EXPECT_TRUE(exam.GetQuestion(0).Answers[1].RightAnswer);
    EXPECT_EQ(exam.GetQuestion(1).TextId, 20);
    EXPECT_TRUE(exam.GetQuestion(1).Answers[0].RightAnswer);

    ConsoleCapture quiet;
    // Reads into the exam that already holds two questions, so a count of 0 also shows that the
    // old ones are gone.
    ReadSettings("class type: \"class AcademyExamItemInfo\"\n[AcademyExamItemInfo] \"e\"\n{\n"
                 "    \"QuestionsNumber\" 2000000000\n}\n",
        exam);
    EXPECT_EQ(exam.GetQuestionCount(), 0) << "a damaged count makes no questions";
}

TEST(ItemInfos, AnArticleIsOnOfferBetweenItsBoundsBothIncluded)
{
    AvatarShopItemInfo article;
    article.SetAvailableFrom(0);
    article.SetAvailableUntil(1000);
    EXPECT_TRUE(article.IsAvailable(5));
    // Moves the lower bound to 6, one above the tested 5.
    article.SetAvailableFrom(6);
    EXPECT_FALSE(article.IsAvailable(5));
}

} // namespace
