/*
 * Builds the horse-naming screen and the hint on a name's length as trees of XML elements, and
 * fills a text table with the words for them and for the stall. Write hands the finished screens
 * to its callback by name; AddTexts stores the texts under numeric ids. The two meet in those ids:
 * %60710% in a screen stands for the text added under 60710, so an id has to change on both sides
 * at once.
 */
#include "tools/Menus/StableScreens.h"

#include "tools/Menus/MenuParts.h"

#include <string>

namespace StableScreens {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// The keyboard's rows, one text each, split at "|" by the keyboard.
constexpr int KeyRowTexts = 60700;
// Ten keys a row, which at 44 wide and 4 apart take 10 * 48 - 4 = 476 units. The bar separates the
// keys, so it cannot be a key itself.
constexpr const char* KeyRows[] = { "A|B|C|D|E|F|G|H|I|J", "K|L|M|N|O|P|Q|R|S|T", "U|V|W|X|Y|Z|-|'|.|!" };
constexpr int NamingTitleText = 60710;
constexpr int CloseText = 60711;
constexpr int SpaceText = 60712;
constexpr int BackSpaceText = 60713;
constexpr int ClearText = 60714;
constexpr int KeySide = 44;

// One run of equally wide keys whose labels come from a single text. The step from key to key is
// the width plus a gap of 4: a letter key of 44 gives a spacing of 48,0.
XmlElement KeyGroup(int textId, const char* type, int x, int y, int width)
{
    XmlElement group("KeyGroup");
    group.Set("textId", std::to_string(textId))
        .Set("position", Pair(x, y))
        .Set("size", Pair(width, KeySide))
        .Set("spacing", Pair(width + 4, 0))
        .Set("textureRect", "0,0,256,64");
    // Letter rows pass null and get no type attribute; the three special keys name theirs.
    if (type != nullptr)
        group.Set("type", type);
    return group;
}

// The name on top, the keyboard below it and "Close" at the bottom; the
// pass-through logic hands "EditName" and "Close" to the naming overlay.
XmlElement HorseNamingMenu()
{
    XmlElement screen = Screen("PassThroughMenuLogic");
    screen.Add(Title("200,90", "400,50", "%" + std::to_string(NamingTitleText) + "%", "1.2"));
    screen.Add(StaticText("name", 170, ""));
    screen.Add(NameKeyboard("160,230"));
    screen.Add(Button("close", "272,470", "%" + std::to_string(CloseText) + "%").Set("OnSelect", "Close"));
    return screen;
}

} // namespace

// Rows lie 48 apart: the letters at 0, 48 and 96, the special keys at 144. Those are three keys
// wide with gaps of 8, so they start at 0, 140 and 280 and end at 412, inside the 476 of a letter
// row.
XmlElement NameKeyboard(const std::string& position)
{
    XmlElement keyboard("VirtualKeyboard");
    keyboard.Set("name", "keyboard")
        .Set("position", position)
        .Set("keyTexture", "button.tga")
        .Set("OnSelect", "EditName");
    for (int row = 0; row < 3; ++row)
        keyboard.Add(KeyGroup(KeyRowTexts + row, nullptr, 0, row * (KeySide + 4), KeySide));
    keyboard.Add(KeyGroup(SpaceText, "Space", 0, 3 * (KeySide + 4), 3 * KeySide));
    keyboard.Add(KeyGroup(BackSpaceText, "BackSpace", 3 * KeySide + 8, 3 * (KeySide + 4), 3 * KeySide));
    keyboard.Add(KeyGroup(ClearText, "Clear", 6 * KeySide + 16, 3 * (KeySide + 4), 3 * KeySide));
    return keyboard;
}

void Write(const std::function<void(const char*, const XmlElement&)>& screen)
{
    screen("HorseNamingMenu", HorseNamingMenu());
    screen("NameInfo",
        BoxScreen(Screen(nullptr), SmallBox, "A name, please", "A horse's name has one to nine letters.",
            Answer { 2, "%11050%", "CloseSubMenu" }, std::nullopt));
}

void AddTexts(Kit::TextTable& table)
{
    // The same count and ids as the loop in NameKeyboard; a fourth row needs both loops, the array
    // and a lower place for the special keys.
    for (int row = 0; row < 3; ++row)
        table.Add(KeyRowTexts + row, KeyRows[row], "horse naming: keyboard row");
    table.Add(NamingTitleText, "Name your horse", "horse naming: title");
    table.Add(CloseText, "Done", "horse naming: accept");
    table.Add(SpaceText, "Space", "horse naming: space key");
    table.Add(BackSpaceText, "Back", "horse naming: back-space key");
    table.Add(ClearText, "Clear", "horse naming: clear key");
    // The entries 103501 and 103504 are formats with one %s for a string; a reworded text has to
    // keep exactly that one.
    const struct
    {
        int id;
        const char* text;
    } rows[] = {
        { 60000, "Stable" },
        { 60004, "Saddle and take out" },
        { 60005, "Lead out" },
        { 60006, "Give a name" },
        { 60009, "Put back in the stall" },
        { 60040, "Braid the mane" },
        { 60041, "Unbraid the mane" },
        { 60100, "Not now" },
        { 60107, "A sick horse stays in its stall." },
        { 60120, "The horse is eating" },
        { 60125, "Let it finish its meal before you braid its mane." },
        { 60126, "Let it finish its meal before you unbraid its mane." },
        { 60127, "Let it finish its meal first." },
        { 60200, "The bin is empty" },
        { 60201, "There is no hay left. The shop in town has more." },
        { 60202, "There are no oats left. The shop in town has more." },
        { 60203, "There are no pellets left. The shop in town has more." },
        { 60207, "The trough is full" },
        { 60208, "The horse has its food already." },
        { 60220, "Hands full" },
        { 60225, "Put the saddle away before you braid the mane." },
        { 60226, "Put the saddle away before you unbraid the mane." },
        { 60230, "No saddle" },
        { 60231, "Fetch a saddle from the tack room first." },
        { 60240, "The stall is empty" },
        { 60241, "There is no horse in this stall." },
        { 60570, "Not now" },
        { 60571, "A sick horse is not ridden." },
        { 70100, "Not hungry" },
        { 400032, "The horse has eaten enough for now." },
        { 103501, "%s is in the paddock" },
        { 103504, "%s is out with you" },
    };
    for (const auto& row : rows)
        table.Add(row.id, row.text, "stable");
}

} // namespace StableScreens
