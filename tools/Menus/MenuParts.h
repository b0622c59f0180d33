// The parts the sample's menu screens are made of: the shared button,
// heading, label and picture items, the message box over its screen with
// its title and body, and the places of the big and the small box.
#pragma once

#include "tools/Kit/MenuLook.h"
#include "tools/Kit/MenuXml.h"

#include <optional>
#include <string>

namespace MenuParts {

using Kit::XmlElement;

// One answer of a message box: its icon (0 yes, 1 no, 2 OK, 3 continue,
// 4 back), its words and its command.
struct Answer
{
    int icon;
    std::string text;
    std::string command;
};

// Where a box stands and where its title and body go, in the screen.
struct BoxPlace
{
    const char* type;
    Kit::Area box;
    Kit::Area title;
    Kit::Area body;
};

constexpr BoxPlace BigBox { "big", { 160, 170, 480, 236 }, { 180, 186, 440, 34 }, { 184, 228, 432, 70 } };
constexpr BoxPlace SmallBox { "small", { 200, 180, 400, 220 }, { 220, 196, 360, 34 }, { 224, 238, 352, 60 } };

std::string Pair(int a, int b);

std::string Rectangle(const Kit::Area& area);

// The look every menu button shares: the bar picture and its highlight, the
// text dark on both, light on the bar dimmed while the button is off.
XmlElement Button(const std::string& name, const std::string& position, const std::string& text);
// The colours of that look, for a button of another kind on the same bar.
void SetBarLook(XmlElement& button);

// A heading: a button nobody can press, in a warm light colour.
XmlElement Title(const std::string& position, const std::string& size, const std::string& text, const char* scale);

// A line centred on the screen: the label is laid out in the full width of
// the screen from its left edge, so its centre is the screen's.
XmlElement StaticText(const std::string& name, int y, const std::string& text);

// The items after it lay their texts out in this rectangle.
XmlElement TextArea(const Kit::Area& area);

XmlElement Screen(const char* logic);

// The message box over the dimmed screen below, then its title and body
// laid out in the box's areas, which the box draws under.
XmlElement BoxScreen(XmlElement screen, const BoxPlace& place, const std::string& title, const std::string& body,
    const std::optional<Answer>& first, const std::optional<Answer>& second);

// A first-time hint: the game opens it once with an empty title and body,
// so its words are its own; its answer carries on with the command.
XmlElement Hint(const std::string& title, const std::string& body, const std::string& command);

// A question to the running state: yes sends the command on and closes
// the box, no (or the back key) only closes it.
XmlElement Question(const std::string& title, const std::string& body, const std::string& yesCommand);

// A picture over the whole virtual screen, behind the items after it.
XmlElement Background(const char* texture);

// A line of text that starts at its position.
XmlElement Label(const std::string& name, const std::string& position, const std::string& text);

// A dimmed panel the items after it stand on.
XmlElement Panel(const char* name, const Kit::Area& area);

// The scrolled text over its window: the clip area, the text laid out in
// the window's width and moved by the bar "scrollBar", and the bar beside it,
// which runs onChange (when given) on every move.
void AddScrolledText(XmlElement& screen, const Kit::Area& window, const char* text, const char* onChange = nullptr);

// The list "itemList" whose choice sends "ListItemSelected".
XmlElement List(const Kit::Area& area);

} // namespace MenuParts
