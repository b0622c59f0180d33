// The goods of the sample's town shops and the academy's books and exams,
// as the Settings, Menus and Pictures programs all see them: the settings
// bind each to its item and text ids, the menus write those texts, and
// the pictures draw one cell of the goods' sheet for each.
#pragma once

namespace Kit {

// The sheet every good and book shows a cell of: eight cells a row, 256 x
// 96 pixels.
constexpr const char* SampleGoodsPicture = "<CP>/shop_textures/goods.tga";
constexpr int SampleGoodsCell = 32;
constexpr int SampleGoodsColumns = 8;

struct SampleGood
{
    const char* item; // the key name in the game's item table
    int category; // the shop's mode
    int cost;
    int nameId;
    const char* name;
    int maximum;
    int initialCost = 0;
    int value = 0; // a loan's payout
    int horse = 0; // the horse catalogue's entry
};

// The shops' modes, in the shop's numbering.
enum SampleShopMode
{
    Pharmacy,
    Food,
    Horses,
    Saddles,
    MedicalCenter,
    Advertising,
    Bank,
    Seeds,
};

// Each good's sheet cell is its place in this list. The horse stands for
// the catalogue's first fixed horse, which the Settings program writes
// into the global settings.
constexpr SampleGood SampleGoods[] = {
    { "HEALING_OINTMENT", Pharmacy, 12, 74000, "Healing ointment", 9 },
    { "ANTIBIOTIC", Pharmacy, 25, 74001, "Antibiotic", 9 },
    { "PAIN_KILLER", Pharmacy, 18, 74002, "Pain killer", 9 },
    { "EYE_DROPS", Pharmacy, 8, 74003, "Eye drops", 9 },
    { "STANDARD_DOG_FOOD", Food, 6, 74004, "Dog food", 20 },
    { "STANDARD_CAT_FOOD", Food, 5, 74005, "Cat food", 20 },
    { "STANDARD_HORSE_FOOD", Food, 9, 74006, "Horse food", 20 },
    { "HORSE_CHRISSIE", Horses, 1500, 74007, "Chrissie", 1, 0, 0, 0 },
    { "STANDARD_SADDLE", Saddles, 300, 74008, "Standard saddle", 1 },
    { "BLOOD_TEST", MedicalCenter, 40, 74009, "Blood test kit", 9 },
    { "FLYER_CAMPAIGN_DAY", Advertising, 30, 74010, "Flyers", 7 },
    { "LOAN_A_DAY", Bank, 60, 74011, "Small loan", 20, 0, 1000 },
    { "STANDARD_FLOWER_SEED", Seeds, 3, 74012, "Flower seeds", 20 },
};

struct SampleBook
{
    const char* book;
    const char* bookName;
    const char* exam;
    const char* examName;
    int examCost;
};

// The academy's chain, books and exams in item order.
constexpr SampleBook SampleBooks[] = {
    { "BOOK_CATS", "Cats", "QUALIFICATION_CATS", "Cat care exam", 100 },
    { "BOOK_DOGS", "Dogs", "QUALIFICATION_DOGS", "Dog care exam", 150 },
    { "BOOK_HORSES", "Horses", "QUALIFICATION_HORSES", "Horse care exam", 200 },
    { "BOOK_EXERCISE_THERAPY", "Exercise therapy", "QUALIFICATION_EXERCISE_THERAPY", "Exercise therapy exam", 250 },
};

// The academy's texts: per book its name, description and text, per exam
// its name and outcome, then per question its text and three answers.
constexpr int SampleAcademyFirstText = 74100;
constexpr int SampleAcademyQuestions = 2;
constexpr int SampleBookTexts = 3;
constexpr int SampleExamTexts = 2 + SampleAcademyQuestions * 4;
constexpr int SampleAcademyTextsPerBook = SampleBookTexts + SampleExamTexts;

constexpr int SampleAcademyText(int book, int offset)
{
    return SampleAcademyFirstText + book * SampleAcademyTextsPerBook + offset;
}

// The cell of the goods' sheet each book shows, after the goods'.
constexpr int SampleBookCell(int book)
{
    return static_cast<int>(sizeof(SampleGoods) / sizeof(SampleGoods[0])) + book;
}

} // namespace Kit
