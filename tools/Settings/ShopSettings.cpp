/*
 * Builds the text of four settings files from the kit's sample tables and writes them through an
 * OutputFolder. Goods() and BooksAndExams() fill one item info per table row and gather them in a
 * SettingsText, while the two tuning blocks come from StateTuning(). Goods, books and exams share
 * one picture sheet cut up by CellRect(), and a book's place in its table picks both its cell and
 * its texts.
 */
#include "tools/Settings/ShopSettings.h"

#include "Game/Data/GameData.h"
#include "Game/Screens/ItemInfos/AcademyBookItemInfo.h"
#include "Game/Screens/ItemInfos/AcademyExamItemInfo.h"
#include "Game/Screens/ItemInfos/CityShopItemInfo.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SampleGoods.h"
#include "tools/Kit/SettingsText.h"
#include "tools/Settings/StateTuning.h"

#include <string>

namespace {

constexpr float HalfHour = 1800.0f; // seconds
constexpr float Cell = static_cast<float>(Kit::SampleGoodsCell);

// Cells are numbered row by row from 0: the remainder gives the column and the quotient the row.
// On a sheet of four columns, say, cell 6 would lie at column 2, row 1.
Rect CellRect(int cell)
{
    return Rect(static_cast<float>(cell % Kit::SampleGoodsColumns) * Cell,
        static_cast<float>(cell / Kit::SampleGoodsColumns) * Cell, Cell, Cell);
}

std::string Goods()
{
    Kit::SettingsText goods;
    int cell = 0;
    for (const Kit::SampleGood& good : Kit::SampleGoods) {
        CityShopItemInfo info;
        info.ItemIndex = GameData::GetItemIndex(good.item);
        info.Category = good.category;
        info.Cost = good.cost;
        info.NameId = good.nameId;
        info.NameIdGirl = good.nameId;
        info.Image = Kit::SampleGoodsPicture;
        // The counter moves on once per good, so a good put into the middle of the table shifts
        // the picture cell of each one after it.
        info.ImageRect = CellRect(cell++);
        info.HorseCatalogId = good.horse;
        info.MaximumNumber = good.maximum;
        info.InitialCost = good.initialCost;
        info.Value = good.value;
        goods.Add(good.item, info, true);
    }
    return goods.Text();
}

// Every question's right answer is another of the three, so that a test
// that always picks the first fails the exam.
void AddQuestions(AcademyExamItemInfo& exam, int book)
{
    exam.SetQuestionCount(Kit::SampleAcademyQuestions);
    for (int q = 0; q < Kit::SampleAcademyQuestions; ++q) {
        // A question takes four texts, its own and then its three answers, after the exam's name
        // and outcome: question 1 starts at SampleBookTexts + 6.
        const int first = Kit::SampleBookTexts + 2 + q * 4;
        AcademyQuestion& question = exam.GetQuestion(q);
        question.TextId = Kit::SampleAcademyText(book, first);
        for (int a = 0; a < AcademyQuestion::AnswerCount; ++a) {
            question.Answers[a].TextId = Kit::SampleAcademyText(book, first + 1 + a);
            // With three answers, the right ones for book 1 run 1, 2, 0 over questions 0 to 2.
            question.Answers[a].RightAnswer = a == (book + q) % AcademyQuestion::AnswerCount;
        }
    }
}

// The books in item order, then the exams in item order, as the academy
// links them by their places.
std::string BooksAndExams()
{
    Kit::SettingsText academy;
    int book = 0;
    for (const Kit::SampleBook& sample : Kit::SampleBooks) {
        AcademyBookItemInfo info;
        info.ItemIndex = GameData::GetItemIndex(sample.book);
        info.NameId = Kit::SampleAcademyText(book, 0);
        info.DescriptionId = Kit::SampleAcademyText(book, 1);
        info.TextId = Kit::SampleAcademyText(book, 2);
        info.Image = Kit::SampleGoodsPicture;
        info.ImageRect = CellRect(Kit::SampleBookCell(book));
        academy.Add(sample.book, info, true);
        ++book;
    }
    // The exams share the sheet (the overview shows the first picture it
    // loaded), each with its book's cell.
    book = 0;
    // Counting from 0 again pairs each exam with the book of its own table row, in texts and in
    // cell.
    for (const Kit::SampleBook& sample : Kit::SampleBooks) {
        AcademyExamItemInfo info;
        info.ItemIndex = GameData::GetItemIndex(sample.exam);
        info.NameId = Kit::SampleAcademyText(book, Kit::SampleBookTexts);
        info.PositiveOutcomeId = Kit::SampleAcademyText(book, Kit::SampleBookTexts + 1);
        info.Cost = sample.examCost;
        info.Image = Kit::SampleGoodsPicture;
        info.ImageRect = CellRect(Kit::SampleBookCell(book));
        AddQuestions(info, book);
        academy.Add(sample.exam, info, true);
        ++book;
    }
    return academy.Text();
}

} // namespace

bool WriteShopSettings(Kit::OutputFolder& settings)
{
    // Both tunings are built before the first write, so when one comes back empty this call has
    // written nothing.
    const std::string shopTuning = StateTuning(HalfHour, true);
    const std::string academyTuning = StateTuning(2.0f * HalfHour, true);
    if (shopTuning.empty() || academyTuning.empty())
        return false;
    settings.Write("CityShopMenuState.txt", shopTuning);
    settings.Write("AcademyMenuState.txt", academyTuning);
    settings.Write("CityShopMenuState_Items.txt", Goods());
    return settings.Write("AcademyMenuState_Items.txt", BooksAndExams());
}
