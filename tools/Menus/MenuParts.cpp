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
    using namespace Kit::MenuLook;
    XmlElement button("Button");
    button.Set("name", name)
        .Set("position", position)
        .Set("size", "256,64")
        .Set("texture", "button.tga")
        .Set("textureRect", "0,0,256,64")
        .Set("highlightTexture", "button_highlight.tga")
        .Set("highlightRect", "0,0,256,64")
        .Set("color", Attribute(BarText))
        .Set("highlightColor", Attribute(BarText))
        .Set("highLightAlphaBase", std::to_string(HighlightAlphaBase))
        .Set("disabledColor", Attribute(DisabledText))
        .Set("disabledButtonColor", Attribute(DisabledTint))
        .Set("halign", "center")
        .Set("text", text);
    return button;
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

} // namespace MenuParts
