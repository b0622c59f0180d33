/*
 * Builds the menu screens of the town's shop counters and of the academy, and supplies the words
 * for them and for the town's doors. Write hands the finished screens one by one to the caller's
 * callback, and AddTexts fills the text table in three groups; neither keeps anything between
 * calls. The two halves meet in ids: a number between percent signs on a screen quotes a text of
 * the table, while a name between them is a slot filled at run time. Item and command names are
 * fixed strings too, so renaming one here breaks whatever looks it up.
 */
#include "tools/Menus/ShopScreens.h"

#include "tools/Kit/SampleGoods.h"
#include "tools/Menus/MenuParts.h"

#include <string>

namespace ShopScreens {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// The list on the left, the chosen good or book on the right; the two
// panels also tell the shop where the cursor's side changes.
constexpr Kit::Area LeftPanel { 30, 90, 340, 390 };
// Ends at 390 + 380 = 770, the same right edge as the socket (30 + 740), and leaves a gap of 20
// after the left panel's end at 370.
constexpr Kit::Area RightPanel { 390, 90, 380, 390 };
// Lies 20 inside the left panel's top left corner and ends at x 330, where the shop's two list
// arrows begin. Those arrows have positions of their own and do not follow when this area changes.
constexpr Kit::Area ListArea { 50, 110, 280, 350 };
// Reaches across both panels, from 60 to 700, so it belongs on the academy's wide rectangle and
// not on the split view.
constexpr Kit::Area ReadingArea { 60, 110, 640, 350 };
// The buttons at y 502 are placed by hand 12 below this top edge; moving the socket means moving
// them as well.
constexpr Kit::Area Socket { 30, 490, 740, 90 };

// The state draws the background itself; the screen's heading is the
// counter's or the academy's part, under its own name since the academy
// hides an item called "title".
XmlElement Heading()
{
    return Title("0,24", "800,60", "%Category%", "1.4").Set("name", "category");
}

// The screen puts the chosen good's or book's cell of the sheet in; until
// then it shows the first.
XmlElement Picture(const char* name)
{
    // The name comes from the caller because the shop puts two of these pictures on one spot, and
    // only the name tells them apart.
    XmlElement image("Image");
    image.Set("name", name)
        .Set("position", "420,110")
        .Set("size", "128,128")
        .Set("texture", Kit::SampleGoodsPicture)
        .Set("textureRect", Rectangle({ 0, 0, Kit::SampleGoodsCell, Kit::SampleGoodsCell }));
    return image;
}

// An arrow of the counter: it flashes its pressed look when its key is used.
XmlElement Arrow(const char* name, const std::string& position, const char* text, const char* command)
{
    XmlElement arrow("AdvancedButton");
    // Both looks cut the same 256 by 64 strip out of their pictures, so the two textures have to
    // keep one layout.
    arrow.Set("name", name)
        .Set("position", position)
        .Set("size", "48,48")
        .Set("texture", "button.tga")
        .Set("textureRect", "0,0,256,64")
        .Set("pressedTexture", "button_highlight.tga")
        .Set("pressedRect", "0,0,256,64");
    SetBarLook(arrow);
    arrow.Set("halign", "center").Set("text", text).Set("OnSelect", command);
    return arrow;
}

// One screen serves the different counters: heading, prices, stock and the words on the lower
// buttons come in through named slots, so nothing here depends on the goods being sold.
XmlElement ShopMenu()
{
    XmlElement screen = Screen("PassThroughMenuLogic");
    screen.Set("OnBack", "CloseShop");
    screen.Add(Heading());
    screen.Add(Panel("smallLeftPanel", LeftPanel));
    screen.Add(Panel("smallRightPanel", RightPanel));
    screen.Add(List(ListArea));
    // Words, since the fonts draw no arrow and no caret.
    screen.Add(Arrow("ItemUp", "330,110", "Up", "OnUp"));
    // The arrows frame the list: 412 + 48 = 460 is its bottom edge (110 + 350), as 110 is its top.
    screen.Add(Arrow("ItemDown", "330,412", "Down", "OnDown"));
    // These two pictures cover each other exactly. The stock count stands just to their right, at
    // 560, since they end at 420 + 128 = 548.
    screen.Add(Picture("itemImageCount"));
    screen.Add(Picture("itemImageNoCount"));
    screen.Add(Label("stockQuantity", "560,120", "%stockQuantity%"));
    screen.Add(Label("priceLabel", "420,260", "%priceLabel%"));
    screen.Add(Label("priceText", "600,260", "%priceText%"));
    screen.Add(Label("availableLabel", "420,300", "%availableLabel%"));
    screen.Add(Label("availableText", "600,300", "%availableText%"));
    // Shares its place with availableLabel, so the two would print over each other if both were
    // visible.
    screen.Add(Label("Informational", "420,300", "%Informational%"));
    screen.Add(Arrow("decQuantity", "420,350", "-", "DecreaseQuantity"));
    screen.Add(Label("Quantity", "490,362", "%Quantity%"));
    screen.Add(Arrow("incQuantity", "600,350", "+", "IncreaseQuantity"));
    screen.Add(Panel("buttonSocket", Socket));
    // Gives the same command as the screen's OnBack, so both ways out of the shop take one path.
    screen.Add(Button("backButton", "60,502", "%backButton%").Set("OnSelect", "CloseShop"));
    screen.Add(Button("buySellButton", "480,502", "%buySellButton%").Set("OnSelect", "BuySell"));
    return screen;
}

// Counts answers from 1: answer 2 becomes answer2Button with the letter B ('A' + 2 - 1) and the
// command Answer2. The letters match the "Answer A" to "Answer C" texts of AddAcademyTexts.
XmlElement AnswerButton(int answer, int x)
{
    const std::string number = std::to_string(answer);
    return Button(
        "answer" + number + "Button", std::to_string(x) + ",502", std::string(1, static_cast<char>('A' + answer - 1)))
        .Set("OnSelect", "Answer" + number);
}

// Every view's items at once; the state shows and hides them view by view.
XmlElement AcademyMenu()
{
    XmlElement screen = Screen("PassThroughMenuLogic");
    screen.Add("Logic").Set("name", "EasingSliderMenuLogic");
    screen.Set("OnBack", "Negative");
    screen.Add(Heading());
    screen.Add(Panel("leftRectangle", LeftPanel));
    screen.Add(Panel("rightRectangle", RightPanel));
    screen.Add(Panel("bigRectangle", { 30, 90, 740, 390 }));
    // Same area as bigRectangle but under its own name, so the questions' background can be
    // switched separately.
    screen.Add(Panel("questionsRectangle", { 30, 90, 740, 390 }));
    screen.Add(List(ListArea));
    screen.Add(Picture("itemImage"));
    screen.Add(Label("itemName", "420,260", "%itemName%"));
    // A fixed text from the table, unlike the exam's name below it, which is a slot.
    screen.Add(Label("nextExamText", "60,120", "%200706%"));
    screen.Add(Label("nextExamName", "60,160", "%nextExamName%"));
    screen.Add(Label("priceLabel", "420,300", "%priceLabel%"));
    screen.Add(Label("priceText", "600,300", "%priceText%"));
    screen.Add(Label("availableLabel", "420,340", "%availableLabel%"));
    screen.Add(Label("availableText", "600,340", "%availableText%"));
    screen.Add(Label("informationalText", "420,400", "%Informational%"));
    screen.Add(Label("neutralInformationalText", "420,400", "%neutralInformational%"));
    screen.Add(Label("title", "60,140", "%title%"));
    screen.Add(Label("outcomeText", "60,200", "%outcomeText%"));
    AddScrolledText(screen, ReadingArea, "%scrollText%", "ScrollBarSliderChanged");
    screen.Add(Panel("twoButtonsSocket", Socket));
    // The right part of the socket alone: it starts with the right panel at 390 and ends at 770
    // too.
    screen.Add(Panel("singleButtonSocket", { 390, 490, 380, 90 }));
    screen.Add(Button("negativeButton", "60,502", "%negativeButton%"));
    // The academy turns it between reading, finishing and leaving by its
    // icon, as the lexicon does.
    screen.Add(IconButton("affirmativeButton", "500,508", "%affirmativeButton%"));
    // Places the answers at x 30, 280 and 530. The first overlaps negativeButton at 60,502, so the
    // two must not be shown together.
    for (int answer = 1; answer <= 3; ++answer)
        screen.Add(AnswerButton(answer, 30 + (answer - 1) * 250));
    return screen;
}

// A notice with a single answer; the empty second one leaves nothing to choose.
XmlElement LoanMessage()
{
    return BoxScreen(Screen("PassThroughMenuLogic"), SmallBox, "Your loan",
        "The bank takes the instalment every evening at seven.", Answer { 2, "%11050%", "okSelected" }, std::nullopt);
}

// Going back counts as no: OnBack carries the same command as the second answer, so only the first
// answer gives up the book.
XmlElement QuitReadingQuestion()
{
    XmlElement screen = Screen("PassThroughMenuLogic");
    screen.Set("OnBack", "CancelQuitReading");
    // The screen is moved into the box and must not be used here afterwards.
    return BoxScreen(std::move(screen), BigBox, "Stop reading?", "The book counts as read only when you finish it.",
        Answer { 0, "%11058%", "ConfirmQuitReading" }, Answer { 1, "%11060%", "CancelQuitReading" });
}

} // namespace

// Calls the callback six times. Both loading screens pass on the caller's element unchanged, and
// each message box is named after the state it belongs to, with a _Message ending.
void Write(const std::function<void(const char*, const XmlElement&)>& screen, const XmlElement& loading)
{
    // Into the town and back into the yard from it.
    screen("LoadingScreen08", loading);
    screen("LoadingScreenFromCity", loading);
    screen("CityShopMenuState", ShopMenu());
    screen("CityShopMenuState_MessageLoan", LoanMessage());
    screen("AcademyMenuState", AcademyMenu());
    screen("AcademyMenuState_MessageConfirmQuitReading", QuitReadingQuestion());
}

namespace {

void AddShopTexts(Kit::TextTable& table)
{
    // The order is the numbering: the text id is 70050 plus the index, so Bank at index 6 gets
    // 70056. A new heading goes at the end, with the loop's limit of 8 raised to match.
    const char* const categories[]
        = { "Pharmacy", "Food", "Horses", "Saddles", "Medical equipment", "Advertising", "Bank", "Seeds" };
    for (int mode = 0; mode < 8; ++mode)
        table.Add(70050 + mode, categories[mode], "shop: a counter's heading");
    table.Add(70005, "%d in stock", "shop: held count");
    table.Add(70009, "Buy", "shop: buy button");
    table.Add(70061, "Sell", "shop: sell the horse");
    table.Add(70062, "%d day", "shop: campaign length, one");
    table.Add(70063, "%d days", "shop: campaign length");
    table.Add(70064, "%d day left", "shop: campaign or loan, one day left");
    table.Add(70065, "%d days left", "shop: campaign or loan days left");
    table.Add(70066, "Take the loan", "shop: bank buy button");
    table.Add(70067, "Repay", "shop: bank sell button");
    table.Add(70069, "This horse is yours.", "shop: the shop horse is owned");
    table.Add(70070, "You have this already.", "shop: one-off good held");
    table.Add(70071, "You already have %s.", "shop: another shop horse is owned");
    table.Add(70074, "Price each", "shop: price label");
    table.Add(70075, "Your money", "shop and academy: money label");
    table.Add(70076, "Instalment", "shop: bank price label");
    // The placeholders are filled by position, days first and money second; a reworded text has to
    // keep their number, kinds and order.
    table.Add(70077, "%d days at %d EUR", "shop: loan terms");
    table.Add(70078, "Price", "shop and academy: price label");
    table.Add(400031, "Repay the loan of %d EUR first.", "shop: another loan is held");
    for (const Kit::SampleGood& good : Kit::SampleGoods)
        table.Add(good.nameId, good.name, "shop: a good's name");
}

void AddAcademyTexts(Kit::TextTable& table)
{
    table.Add(200703, "Library", "academy: study heading");
    table.Add(200704, "Exams", "academy: qualification heading");
    table.Add(200706, "Take the exam", "academy: start button, next exam label");
    table.Add(200712, "Done", "academy: result button");
    table.Add(200713, "Finish the book", "academy: finish button");
    table.Add(200715, "Read the exam's book first.", "academy: exam without its book");
    table.Add(200716, "Read this book to the end to learn it.", "academy: a book not read yet");
    table.Add(200717, "You have read this book.", "academy: a book read");
    table.Add(200718, "Passed!", "academy: exam passed title");
    table.Add(200719, "You passed the exam.", "academy: exam passed");
    table.Add(200720, "Not passed", "academy: exam failed title");
    table.Add(200721, "Some answers were wrong. Try again another time.", "academy: exam failed");
    table.Add(200722, "Pass the %s first.", "academy: a locked book");
    // Counts along with the loop, because the text ids are worked out from the book's index.
    // Reordering the sample books therefore gives their texts other ids.
    int book = 0;
    for (const Kit::SampleBook& sample : Kit::SampleBooks) {
        // Held as a std::string so that the literals below can be joined to it with +.
        const std::string name = sample.bookName;
        table.Add(Kit::SampleAcademyText(book, 0), name, "academy: a book's name");
        table.Add(Kit::SampleAcademyText(book, 1), "A book about " + name + ".", "academy: a book's description");
        table.Add(Kit::SampleAcademyText(book, 2),
            "<scale 1>" + name
                + "</scale><br><br>Everything a country vet should know about this subject, chapter by "
                  "chapter.<br><br>Scroll to the end to finish the book.",
            "academy: a book's text");
        table.Add(Kit::SampleAcademyText(book, 3), sample.examName, "academy: an exam's name");
        table.Add(Kit::SampleAcademyText(book, 4), "You may now treat these patients.", "academy: an exam's outcome");
        for (int q = 0; q < Kit::SampleAcademyQuestions; ++q) {
            // Each question takes four slots, itself and three answers, after the book's texts and
            // the exam's two. If SampleBookTexts is 3, matching slots 0 to 2 above, the first
            // question has slot 5 with answers in 6 to 8, and the second starts at 9.
            const int first = Kit::SampleBookTexts + 2 + q * 4;
            table.Add(Kit::SampleAcademyText(book, first), name + ": question " + std::to_string(q + 1) + "?",
                "academy: a question");
            for (int a = 0; a < 3; ++a)
                table.Add(Kit::SampleAcademyText(book, first + 1 + a),
                    "Answer " + std::string(1, static_cast<char>('A' + a)), "academy: an answer");
        }
        ++book;
    }
}

// What the town's doors say: each shop's name and what the avatar can do
// there.
void AddTownTexts(Kit::TextTable& table)
{
    // The ids are written out because no even and odd rule holds: most places have a name followed
    // by an action, but horses, saddles and seeds have only the action.
    const std::pair<int, const char*> rows[] = { { 201802, "Pharmacy" }, { 201803, "Buy medicines" },
        { 201804, "Food store" }, { 201805, "Buy food" }, { 201806, "Buy a horse" }, { 201807, "Buy a saddle" },
        { 201808, "Medical centre" }, { 201809, "Buy equipment" }, { 201810, "Advertising agency" },
        { 201811, "Book a campaign" }, { 201812, "Bank" }, { 201813, "Ask for a loan" }, { 201814, "Academy" },
        { 201815, "Take an exam" }, { 201816, "Academy library" }, { 201817, "Study a book" },
        { 201818, "Clothes shop" }, { 201819, "Buy clothes" }, { 201820, "Buy seeds" } };
    for (const auto& [id, text] : rows)
        table.Add(id, text, "town: a door and what it offers");
    // The refusals; the horse counter's title is the stable's 70100.
    table.Add(70101, "The stable has no room for a horse yet: build it up first.", "town: horses refused");
    table.Add(70102, "No saddles yet", "town: saddles refused, title");
    table.Add(70103, "Saddles are sold once the stable has room for horses.", "town: saddles refused");
    table.Add(201021, "You have passed every exam of the academy.", "town: no exam left");
}

} // namespace

// The groups are not cleanly split by number: the town's refusals use 70101 to 70103, close to the
// counters' 70050 to 70078. Look through all three before taking a new id.
void AddTexts(Kit::TextTable& table)
{
    AddShopTexts(table);
    AddAcademyTexts(table);
    AddTownTexts(table);
}

} // namespace ShopScreens
