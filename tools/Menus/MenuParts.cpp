#include "tools/Menus/MenuParts.h"

namespace MenuParts {

using Kit::MenuLook::Attribute;

std::string Pair(int a, int b)
{
    return std::to_string(a) + "," + std::to_string(b);
}

std::string Rectangle(const Kit::Area& area)
{
    return Pair(area.x, area.y) + "," + Pair(area.width, area.height);
}

// The look every menu button shares: the bar picture and its highlight, the
// text dark on both, light on the bar dimmed while the button is off.
XmlElement Button(const std::string& name, const std::string& position, const std::string& text)
{
    XmlElement button("Button");
    button.Set("name", name)
        .Set("position", position)
        .Set("size", "256,64")
        .Set("texture", "button.tga")
        .Set("textureRect", "0,0,256,64")
        .Set("highlightTexture", "button_highlight.tga")
        .Set("highlightRect", "0,0,256,64");
    SetBarLook(button);
    button.Set("halign", "center").Set("text", text);
    return button;
}

void SetBarLook(XmlElement& button)
{
    using namespace Kit::MenuLook;
    button.Set("color", Attribute(BarText))
        .Set("highlightColor", Attribute(BarText))
        .Set("highLightAlphaBase", std::to_string(HighlightAlphaBase))
        .Set("disabledColor", Attribute(DisabledText))
        .Set("disabledButtonColor", Attribute(DisabledTint));
}

// A heading: a button nobody can press, in a warm light colour.
XmlElement Title(const std::string& position, const std::string& size, const std::string& text, const char* scale)
{
    XmlElement title("Button");
    title.Set("name", "title")
        .Set("enabled", "false")
        .Set("position", position)
        .Set("size", size)
        .Set("text", text)
        .Set("textScale", scale)
        .Set("disabledColor", Attribute(Kit::MenuLook::Heading))
        .Set("halign", "center");
    return title;
}

// A line centred on the screen: the label is laid out in the full width of
// the screen from its left edge, so its centre is the screen's.
XmlElement StaticText(const std::string& name, int y, const std::string& text)
{
    XmlElement item("StaticText");
    item.Set("name", name).Set("position", Pair(0, y)).Set("text", text).Set("halign", "center");
    return item;
}

// The items after it lay their texts out in this rectangle.
XmlElement TextArea(const Kit::Area& area)
{
    XmlElement item("TextArea");
    item.Set("position", Pair(area.x, area.y)).Set("size", Pair(area.width, area.height));
    return item;
}

XmlElement Screen(const char* logic)
{
    XmlElement screen("Screen");
    if (logic != nullptr)
        screen.Add("Logic").Set("name", logic);
    return screen;
}

// The message box over the dimmed screen below, then its title and body
// laid out in the box's areas, which the box draws under.
XmlElement BoxScreen(XmlElement screen, const BoxPlace& place, const std::string& title, const std::string& body,
    const std::optional<Answer>& first, const std::optional<Answer>& second)
{
    using namespace Kit::MenuLook;
    screen.Add("AlphaOverlay")
        .Set("name", "dim")
        .Set("position", "0,0")
        .Set("size", "800,600")
        .Set("color", "0,0,0,120");
    XmlElement& box = screen.Add("MessageBox");
    box.Set("name", "MessageBox").Set("type", place.type).Set("position", Pair(place.box.x, place.box.y));
    if (first)
        box.Set("firstIcon", std::to_string(first->icon))
            .Set("firstText", first->text)
            .Set("firstCommand", first->command);
    if (second) {
        box.Set("secondIcon", std::to_string(second->icon))
            .Set("secondText", second->text)
            .Set("secondCommand", second->command);
    }
    screen.Add(TextArea(place.title));
    screen.Add(StaticText("title", 0, title).Set("color", Attribute(PanelText)).Set("textScale", "1.2"));
    screen.Add(TextArea(place.body));
    screen.Add(StaticText("body", 0, body).Set("color", Attribute(PanelText)));
    screen.Add(TextArea({ 0, 0, 800, 600 }));
    return screen;
}

XmlElement Hint(const std::string& title, const std::string& body, const std::string& command)
{
    return BoxScreen(Screen("FirstPlayedLogic"), BigBox, title, body, Answer { 2, "%11050%", command }, std::nullopt);
}

XmlElement Question(const std::string& title, const std::string& body, const std::string& yesCommand)
{
    XmlElement screen = Screen("PassThroughMenuLogic");
    screen.Set("OnBack", "CloseImmediately");
    return BoxScreen(std::move(screen), BigBox, title, body, Answer { 0, "%11058%", yesCommand + ";CloseImmediately" },
        Answer { 1, "%11060%", "CloseImmediately" });
}

// A picture over the whole virtual screen, behind the items after it.
XmlElement Background(const char* texture)
{
    XmlElement image("Image");
    image.Set("name", "background")
        .Set("position", "0,0")
        .Set("size", "800,600")
        .Set("texture", texture)
        .Set("textureRect", "0,0,1024,768");
    return image;
}

// A line of text that starts at its position.
XmlElement Label(const std::string& name, const std::string& position, const std::string& text)
{
    XmlElement item("StaticText");
    item.Set("name", name).Set("position", position).Set("text", text).Set("halign", "left");
    return item;
}

XmlElement Panel(const char* name, const Kit::Area& area)
{
    XmlElement panel("AlphaOverlay");
    panel.Set("name", name)
        .Set("position", Pair(area.x, area.y))
        .Set("size", Pair(area.width, area.height))
        .Set("color", "40,30,10,150");
    return panel;
}

// The scrolled text over its window: the clip area, the text laid out in
// the window's width and moved by the bar, and the bar beside it.
void AddScrolledText(XmlElement& screen, const Kit::Area& window, const char* text, const char* onChange)
{
    screen.Add("ClipArea")
        .Set("name", "clipAreaStart")
        .Set("position", Pair(window.x, window.y))
        .Set("size", Pair(window.width, window.height))
        .Set("enable", "true");
    screen.Add(TextArea({ window.x, window.y, window.width, 4000 }));
    screen.Add("StaticText")
        .Set("name", "scrollText")
        .Set("scrollable", "true")
        .Set("position", "0,0")
        .Set("halign", "left")
        .Set("text", text);
    screen.Add(TextArea({ 0, 0, 800, 600 }));
    screen.Add("ClipArea").Set("name", "clipAreaEnd").Set("position", "0,0").Set("size", "800,600");
    XmlElement& bar = screen.Add("Slider");
    bar.Set("name", "scrollBar")
        .Set("position", Pair(window.x + window.width + 10, window.y))
        .Set("width", "24")
        .Set("height", std::to_string(window.height))
        .Set("vertical", "true")
        .Set("minValue", "0")
        .Set("maxValue", "1")
        .Set("stepValue", "1")
        .Set("OnIncrease", "OnUp")
        .Set("OnDecrease", "OnDown");
    if (onChange != nullptr)
        bar.Set("OnChange", onChange);
}

XmlElement List(const Kit::Area& area)
{
    using namespace Kit::MenuLook;
    XmlElement list("ItemList");
    list.Set("name", "itemList")
        .Set("position", Pair(area.x, area.y))
        .Set("size", Pair(area.width, area.height))
        .Set("itemOffset", "34")
        .Set("color", "240,230,200,255")
        .Set("highlightColor", "255,236,41,255")
        .Set("OnSelect", "ListItemSelected")
        // The list's own arrows and pointer stay undrawn (no rectangles):
        // the screens keep their arrows beside it.
        .Set("buttonsTexture", "<CP>\\Menu\\Screens\\<TP>\\button.tga")
        .Set("pointerTexture", "<CP>\\Menu\\Screens\\<TP>\\button.tga");
    return list;
}

} // namespace MenuParts
