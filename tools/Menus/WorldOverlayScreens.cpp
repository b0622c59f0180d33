/*
 * Builds the screens for the lexicon, the overview of stock and figures, the objectives and the
 * day's report, along with their texts. Write builds the screens and passes them to the callback
 * by name, while AddTexts fills the table; neither calls the other. They agree through numbers in
 * percent signs, such as %201010% for the lexicon's title, whereas names such as %scrollText% are
 * variables and not table ids. Several ids are a base plus a loop index, so the order of the
 * arrays matters.
 */
#include "tools/Menus/WorldOverlayScreens.h"

#include "tools/Menus/MenuParts.h"

#include <string>

namespace WorldOverlayScreens {

namespace {

using Kit::XmlElement;
using Kit::MenuLook::Attribute;
using namespace MenuParts;

// The windows the scrolled texts lie in: the lexicon's and the objective
// screen's over the big panel, the overview's beside its list.
constexpr Kit::Area ReadingArea { 60, 110, 640, 360 };
// With a height of 360 from 110 it ends at 470, 10 inside the panels, which run from 100 to 480. A
// panel that moves has to take its area along, or the text leaves its frame.
constexpr Kit::Area PageArea { 260, 110, 480, 360 };

// The lexicon: the topics on the left, the chosen topic's picture on the
// right; reading, the article over both panels with its bar.
XmlElement LexiconMenu()
{
    XmlElement screen = Screen("LexiconMenuLogic");
    screen.Add("Logic").Set("name", "EasingSliderMenuLogic");
    screen.Set("OnLoad", "InitLexicon").Set("OnBack", "LexiconBack").Set("OnForward", "LexiconForward");
    screen.Add(Background("menu_bkg.tga"));
    screen.Add(Title("0,30", "800,60", "%201010%", "1.5"));
    screen.Add(Panel("smallLeftPanel", { 40, 100, 300, 380 }));
    screen.Add(Panel("smallRightPanel", { 360, 100, 400, 380 }));
    // Covers exactly the span of the two small panels, 40 to 760, because the article takes the
    // place of list and picture while reading.
    screen.Add(Panel("bigPanel", { 40, 100, 720, 380 }));
    screen.Add(List({ 60, 120, 260, 340 }));
    // 320 square in a panel of 400 by 380 at 360,100: that centres it, with 40 free at the sides
    // and 30 above and below.
    screen.Add("Image").Set("name", "itemImage").Set("position", "400,130").Set("size", "320,320");
    AddScrolledText(screen, ReadingArea, "%scrollText%");
    // Both sockets end at 760 on the right; the wide one lies behind two buttons, the narrow one
    // behind the right-hand button alone.
    screen.Add(Panel("twoButtonsSocket", { 40, 490, 720, 84 }));
    screen.Add(Panel("singleButtonSocket", { 380, 490, 380, 84 }));
    screen.Add(Button("doneButton", "120,500", "%doneButton%").Set("OnSelect", "CloseLexicon"));
    // An icon with its word beside it: the logic turns it between reading
    // and going back, icon, word and command alike.
    screen.Add(IconButton("quitAndReadButton", "424,508", "%200705%").Set("OnSelect", "Read"));
    return screen;
}

// The overview of stock, animals and statistics: the pages on the left,
// the chosen page scrolled on the right.
XmlElement InventoryStatsMenu()
{
    XmlElement screen = Screen("InventoryStatsMenuLogic");
    screen.Add("Logic").Set("name", "EasingSliderMenuLogic");
    screen.Set("OnLoad", "InitInventoryStats").Set("OnBack", "CloseInventoryStats");
    screen.Add(Background("menu_bkg.tga"));
    screen.Add(Panel("smallLeftPanel", { 20, 100, 220, 380 }));
    screen.Add(Panel("bigPanel", { 250, 100, 530, 380 }));
    screen.Add(List({ 30, 120, 200, 340 }));
    AddScrolledText(screen, PageArea, "%scrollText%");
    screen.Add(Button("doneButton", "272,500", "%doneButton%").Set("OnSelect", "CloseInventoryStats"));
    return screen;
}

// The objectives: eight rows, each a button with its label and a marker
// picture, and the chosen objective's description in the same window.
XmlElement ObjectiveHudScreen()
{
    XmlElement screen = Screen("ObjectiveHudScreenLogic");
    screen.Set("OnBack", "GoBack");
    screen.Add(Background("menu_bkg.tga"));
    screen.Add(Title("0,30", "800,60", "%201011%", "1.5"));
    screen.Add(Panel("bigPanel", { 40, 100, 720, 380 }));
    for (int row = 0; row < 8; ++row) {
        const std::string r = std::to_string(row);
        // Eight rows of 44 just fit: row 0 starts at 110, row 7 starts at 418 and ends at 462, and
        // the panel ends at 480. A ninth would run past it to 506.
        const int top = 110 + 44 * row;
        screen.Add("Image")
            .Set("name", "objectiveImage" + r)
            .Set("position", Pair(60, top + 8))
            .Set("size", "24,24")
            .Set("texture", "pc_buttons.tga")
            .Set("textureRect", "0,0,38,38");
        XmlElement button("TextButton");
        // The row number ties name, text and command together: row 3 is objective3, shows
        // %objective3% and sends OnTextButtonClick 3. Its picture is objectiveImage3.
        button.Set("name", "objective" + r)
            .Set("position", Pair(100, top))
            .Set("text", "%objective" + r + "%")
            .Set("color", "240,230,200,255")
            .Set("highlightColor", "255,236,41,255")
            .Set("OnSelect", "OnTextButtonClick " + r);
        screen.Add(button);
    }
    AddScrolledText(screen, ReadingArea, "%MessageBoxBody%");
    screen.Add(Button("back", "140,500", "%11056%").Set("OnSelect", "GoBack"));
    screen.Add(Button("close", "404,500", "%200714%").Set("OnSelect", "CloseObjectiveDescription"));
    return screen;
}

// The day's report: the figures in two columns above the box whose answer
// saves the day and starts the next.
XmlElement EndOfDayReport()
{
    XmlElement screen = Screen("EndOfDayLogic");
    screen.Set("OnLoad", "InitEndOfDay");
    // BoxScreen takes over the moved screen and returns one with the box, so the result has to be
    // assigned back before the report's lines are added.
    screen = BoxScreen(std::move(screen), SmallBox, "The day's report", "Save the day and go on to the next?",
        Answer { 2, "%11050%", "StartSaving" }, std::nullopt);
    // In the order of the labels 10602 to 10609 in AddTexts; reordering one array alone would put
    // a figure beside the wrong word.
    const char* const values[] = { "%patientsTreated%", "%inPatientsTreated%", "%loanCosts%", "%bonus%",
        "%moneyEarned%", "%moneySpent%", "%balance%", "%money%" };
    screen.Add(Panel("reportPanel", { 40, 30, 720, 140 }));
    for (int line = 0; line < 8; ++line) {
        const int x = line < 4 ? 60 : 420;
        const int y = 45 + 30 * (line % 4);
        screen.Add(Label("label" + std::to_string(line), Pair(x, y), "%" + std::to_string(10602 + line) + "%")
                       .Set("color", "240,230,200,255"));
        screen.Add(Label("value" + std::to_string(line), Pair(x + 190, y), values[line]).Set("color", "240,230,200,255"));
    }
    return screen;
}

} // namespace

void Write(const std::function<void(const char*, const XmlElement&)>& screen)
{
    screen("LexiconMenu", LexiconMenu());
    screen("InventoryStatsMenu", InventoryStatsMenu());
    // The hint closes itself first and then opens the overview by the name it is written under
    // above, so renaming that screen means changing this command too.
    screen("InventoryStatsMenu_FirstPlayed",
        Hint("Your practice at a glance", "The stock, the animals and the figures of the practice, page by page.",
            "CloseSubImmediately;ShowSubMenu InventoryStatsMenu"));
    screen("ObjectiveHudScreen", ObjectiveHudScreen());
    screen("EndOfDayState", EndOfDayReport());
    // Here the report is asked for before the hint closes, the reverse of the overview's hint. The
    // variant without a save differs from this one just in its name and body text.
    screen("EndOfDayState_FirstPlayed",
        Hint("The evening", "At seven the practice closes. The day's report follows, then the day is saved.",
            "ShowEndOfDay;CloseSubImmediately"));
    screen("EndOfDayState_FirstPlayedNoSave",
        Hint("The evening", "At seven the practice closes. The day's report follows; the game cannot be saved.",
            "ShowEndOfDay;CloseSubImmediately"));
}

void AddTexts(Kit::TextTable& table)
{
    table.Add(10600, "EUR", "money unit of the day's report");
    const char* const labels[] = { "Patients treated", "Inpatients treated", "Loan costs", "Bonus", "Earned", "Spent",
        "Balance", "Money" };
    for (int line = 0; line < 8; ++line)
        table.Add(10602 + line, labels[line], "day's report: label");
    table.Add(70068, "%d EUR", "money format");
    table.Add(200705, "Read", "lexicon: read button");
    table.Add(200714, "Done", "done button");
    table.Add(201010, "Lexicon", "lexicon: title");
    table.Add(201011, "Objectives", "objective screen: title");
    table.Add(25001, "No objective is open.", "objective screen: empty list");
    // The lexicon's three topics.
    const struct
    {
        int name;
        const char* title;
        const char* article;
    } topics[] = {
        { 300000, "Horses",
            "Horses graze for most of the day. Give them hay in the stall, fresh water and a turn in the paddock "
            "whenever the weather allows.<br><br>A horse that stands still and will not eat needs the vet: look at "
            "its teeth, its hooves and its temperature first." },
        { 300001, "Dogs",
            "Dogs want company, walks and a regular meal. A dog that scratches its ears often may have mites; "
            "one that limps may have a thorn in its paw." },
        { 300002, "Cats",
            "Cats keep themselves clean. A cat that stops grooming, hides or does not eat is usually ill, and "
            "should be examined the same day." },
    };
    for (const auto& topic : topics) {
        table.Add(topic.name, topic.title, "lexicon topic");
        // The article sits 1000 above its title: 300001 for "Dogs" gives 301001. Title ids
        // therefore have to stay below 301000, or they would meet the articles.
        table.Add(topic.name + 1000, topic.article, "lexicon article");
    }
    // The overview's pages and their sections.
    const char* const pages[] = { "Medicines", "Food", "Statistics", "Animals" };
    for (int page = 0; page < 4; ++page)
        table.Add(201300 + page, pages[page], "inventory page");
    table.Add(201400, "Medicines", "inventory section");
    table.Add(201401, "Ointments and drops", "inventory section");
    table.Add(201402, "Bandages", "inventory section");
    // Ids count from 0 but names from 1: 200000 is "Medicine 1" and 200014 is "Medicine 15".
    for (int item = 0; item < 15; ++item)
        table.Add(200000 + item, "Medicine " + std::to_string(item + 1), "inventory item");
    const char* const food[] = { "Small animal food", "Cat and dog food", "Horse food" };
    for (int section = 0; section < 3; ++section) {
        table.Add(201500 + section, food[section], "inventory section");
        // Each section has a block of 20 ids and uses six: section 1, item 2 gives 200122, "Cat
        // and dog food 3". More than 20 items would run into the next section.
        for (int item = 0; item < 6; ++item)
            table.Add(200100 + 20 * section + item, std::string(food[section]) + " " + std::to_string(item + 1),
                "inventory item");
    }
    table.Add(201600, "Today", "statistics block");
    table.Add(201601, "In total", "statistics block");
    table.Add(201602, "Records", "statistics block");
    table.Add(201020, "Qualifications", "statistics block");
    // 201646 takes one floating-point number and 201647 two integers, hours before minutes; a
    // rewording must keep the placeholders' types and order.
    const struct
    {
        int id;
        const char* text;
    } labels2[] = { { 201603, "Patients treated" }, { 201604, "Inpatients treated" }, { 201605, "Income" },
        { 201606, "Expenses" }, { 201607, "Balance" }, { 201620, "Food store" }, { 201621, "Pharmacy" },
        { 201622, "Loans" }, { 201623, "Advertising" }, { 201624, "Clothes" }, { 201640, "Best day's patients" },
        { 201641, "Best day's income" }, { 201642, "Largest day's expenses" }, { 201643, "Walked" },
        { 201644, "Ridden" }, { 201645, "Play time" }, { 201646, "%.1f km" }, { 201647, "%d h %d min" },
        { 201700, "Small animal house" }, { 201701, "Cat house" }, { 201702, "Dog house" }, { 201703, "Stable" },
        { 201704, "Animals" }, { 201705, "Places taken" }, { 400065, "Bird house" },
        { 200728, "Exercise therapy" } };
    for (const auto& label : labels2)
        table.Add(label.id, label.text, "statistics");
}

} // namespace WorldOverlayScreens
