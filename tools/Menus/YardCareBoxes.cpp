#include "tools/Menus/YardCareBoxes.h"

#include "tools/Menus/MenuParts.h"

#include <string>

namespace YardCareBoxes {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

struct Row
{
    int id;
    const char* english;
    const char* german; // code page 1252
};

constexpr int HorseLedTitle = 203300;
constexpr int HorseLedBody = 203301;
constexpr int BucketTitle = 203302;
constexpr int BucketBody = 203303;
constexpr int BraidTitle = 203304;
constexpr int BraidBody = 203305;
constexpr int UnbraidTitle = 203306;
constexpr int UnbraidBody = 203307;
constexpr int BraidedTitle = 203308;
constexpr int BraidedBody = 203309;
constexpr int UnbraidedTitle = 203310;
constexpr int UnbraidedBody = 203311;
constexpr int OfferPrice = 203312;
constexpr int LeaveTaskTitle = 203313;
constexpr int LeaveTaskBody = 203314;

// Each body stays within the box's three lines in either language.
const Row Rows[] = {
    { HorseLedTitle, "Your horse on the lead", "Ihr Pferd am F\xFChrstrick" },
    { HorseLedBody,
        "The horse follows you now. Take it to the paddock or back to its stall; saddled, it rides out through the "
        "gate.",
        "Das Pferd folgt Ihnen jetzt. Bringen Sie es auf die Koppel oder zur\xFC"
        "ck in die Box; gesattelt reiten Sie durchs Tor aus." },
    { BucketTitle, "Food for the horses", "Futter f\xFCr die Pferde" },
    { BucketBody,
        "Carry the bucket to a horse's stall and fill its trough. Bring the bucket back here when you are done.",
        "Tragen Sie den Eimer zur Box eines Pferdes und f\xFCllen Sie den Trog. Danach bringen Sie den Eimer hierher "
        "zur\xFC"
        "ck." },
    { BraidTitle, "Braid the mane?", "M\xE4hne flechten?" },
    { BraidBody, "Braiding the mane and tail takes a little while. Your horse enjoys the care.",
        "M\xE4hne und Schweif zu flechten dauert eine Weile. Ihr Pferd genie\xDFt die Pflege." },
    { UnbraidTitle, "Undo the braids?", "Z\xF6pfe l\xF6sen?" },
    { UnbraidBody, "The mane and tail are combed out and hang free again.",
        "M\xE4hne und Schweif werden ausgek\xE4mmt und fallen wieder frei." },
    { BraidedTitle, "Braided", "Geflochten" },
    { BraidedBody, "The mane and tail are braided. Your horse looks its best.",
        "M\xE4hne und Schweif sind geflochten. Ihr Pferd sieht pr\xE4"
        "chtig aus." },
    { UnbraidedTitle, "Braids undone", "Z\xF6pfe gel\xF6st" },
    { UnbraidedBody, "The braids are out; the mane and tail hang free again.",
        "Die Z\xF6pfe sind gel\xF6st; M\xE4hne und Schweif fallen wieder frei." },
    // The facility's logic fills the price (red when the money is short)
    // and the money.
    { OfferPrice, "Price: %offerCashText%, your money: %cash%", "Preis: %offerCashText%, Ihr Geld: %cash%" },
    { LeaveTaskTitle, "Stop here?", "Hier aufh\xF6ren?" },
    { LeaveTaskBody, "You stop this task and carry on with your day.",
        "Sie beenden diese Aufgabe und machen mit Ihrem Tag weiter." },
};

std::string Text(int id)
{
    return "%" + std::to_string(id) + "%";
}

// The boxes here close on the back key as on their answers.
XmlElement BoxLogic(const char* logic)
{
    XmlElement screen = Screen(logic);
    screen.Set("OnBack", "CloseImmediately");
    return screen;
}

XmlElement News(int title, int body)
{
    return BoxScreen(BoxLogic("PassThroughMenuLogic"), SmallBox, Text(title), Text(body),
        Answer { 2, "%11050%", "CloseImmediately" }, std::nullopt);
}

// The sign's offer: what it is, the facility, what it brings and the price
// against the money. The yard disables the box's answer when the money is
// short, so the way out is a button of its own (and the back key).
XmlElement FacilityOffer()
{
    XmlElement logic = BoxLogic("FacilityActivitiesLogic");
    logic.Set("OnLoad", "InitFacilityActivitiesMessageBox");
    XmlElement screen
        = BoxScreen(std::move(logic), BigBox, "%titleText%", "%offerText%<br>%descriptionText%<br>" + Text(OfferPrice),
            Answer { 0, "%11058%", "ProcessFacilityActivity" }, std::nullopt);
    screen.Add(Button("cancel", Pair(272, BigBox.box.y + BigBox.box.height + 8), "%11054%")
                   .Set("OnSelect", "CloseImmediately"));
    return screen;
}

} // namespace

void Write(const std::function<void(const char*, const XmlElement&)>& screen)
{
    screen("FirstHorseCollected", Hint(Text(HorseLedTitle), Text(HorseLedBody), "CloseImmediately"));
    screen("FirstPlayedCollectFoodWater", Hint(Text(BucketTitle), Text(BucketBody), "CloseImmediately"));
    // The yard answers the confirmation through the stall it stands at.
    screen("BraidConfirm", Question(Text(BraidTitle), Text(BraidBody), "BraidConfirm"));
    screen("UnbraidConfirm", Question(Text(UnbraidTitle), Text(UnbraidBody), "UnbraidConfirm"));
    screen("BraidedMessageBox", News(BraidedTitle, BraidedBody));
    screen("UnbraidedMessageBox", News(UnbraidedTitle, UnbraidedBody));
    screen("FacilityActivitiesMessageBox", FacilityOffer());
    // The states hear a task left as they hear it from the tooltip.
    screen("ExitMinigameQuery", Question(Text(LeaveTaskTitle), Text(LeaveTaskBody), "OnLeaveState"));
}

void AddEnglishTexts(Kit::TextTable& table)
{
    for (const Row& row : Rows)
        table.Add(row.id, row.english, "yard: care box");
}

void AddGermanTexts(Kit::TextTable& table)
{
    for (const Row& row : Rows)
        table.Add(row.id, row.german, "yard: care box");
}

} // namespace YardCareBoxes
