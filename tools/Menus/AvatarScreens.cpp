#include "tools/Menus/AvatarScreens.h"

#include "tools/Menus/MenuParts.h"
#include "tools/Menus/StableScreens.h"

#include <iterator>
#include <string>

namespace AvatarScreens {

namespace {

using Kit::XmlElement;
using namespace MenuParts;

// The two women's default names (201100, 201101) come with the yard's
// texts; these are the two men's.
constexpr int MenNameTexts = 201102;
constexpr const char* MenNames[] = { "James", "John" };
constexpr int BuyText = 11062;
// Shown instead of a price for what the player owns already.
constexpr int NoChargeText = 10601;

// The avatar stands in the middle of the screen; the sliders keep to the
// left of it, the buttons to the right.
constexpr int SliderLeft = 24;
constexpr int SliderTop = 110;
constexpr int SliderStep = 56;

struct SliderRow
{
    const char* name;
    const char* label;
};
constexpr SliderRow LookSliders[] = {
    { "character", "Character" },
    { "skinColor", "Skin" },
    { "hairStyle", "Hair style" },
    { "hairColor", "Hair colour" },
};
constexpr SliderRow ClothesSliders[] = {
    { "hat", "Hat" },
    { "body", "Top" },
    { "legs", "Trousers" },
    { "shoes", "Shoes" },
};

// A slider that steps through the logic's choices with the round buttons
// on either side of its label, the minus on the left, which steps down,
// the plus on the right; the logic sets its range.
XmlElement Slider(const SliderRow& row, int y)
{
    XmlElement slider("LabeledSlider");
    slider.Set("name", std::string(row.name) + "Slider")
        .Set("position", Pair(SliderLeft, y))
        .Set("width", "240")
        .Set("height", "40")
        .Set("text", row.label)
        .Set("minValue", "0")
        .Set("maxValue", "1")
        .Set("stepValue", "1")
        .Set("texture", "<CP>\\Menu\\Screens\\<TP>\\pc_buttons.tga")
        .Set("leftButtonTextureRect", "38,0,38,38")
        .Set("rightButtonTextureRect", "0,0,38,38")
        .Set("buttonScreenSize", "32,32")
        .Set("textColor", "240,230,200,255")
        .Set("textColorDisabled", "140,130,110,255")
        .Set("textColorActive", "255,236,41,255")
        .Set("OnChange", std::string("SliderChange ") + row.name);
    return slider;
}

template <size_t N> void AddSliders(XmlElement& screen, const SliderRow (&rows)[N])
{
    for (size_t i = 0; i < N; ++i)
        screen.Add(Slider(rows[i], SliderTop + SliderStep * int(i)));
}

// Taking the name and starting the game are two buttons: a refused name
// opens its box but would not stop a command after it.
XmlElement CreatePlayerMenu()
{
    XmlElement screen = Screen("AvatarMenuLogic");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen.Set("OnLoad", "LoadProfileName;InitSliders 1");
    screen.Add(Title("200,20", "400,50", "Your vet", "1.2"));
    AddSliders(screen, LookSliders);
    screen.Add(Label("nameLabel", "160,330", "Name:"));
    screen.Add(StaticText("name", 360, ""));
    screen.Add(StableScreens::NameKeyboard("160,400"));
    screen.Add(Button("takeName", "530,130", "Take this name").Set("OnSelect", "ProfileNameEntered"));
    screen.Add(Button("startButton", "530,210", "Start").Set("OnSelect", "StartGame"));
    return screen;
}

// The wardrobe and the shop: the four garment sliders under the title.
XmlElement ClothesScreen(const char* onLoad, const char* title)
{
    XmlElement screen = Screen("AvatarMenuLogic");
    screen.Set("OnLoad", onLoad);
    screen.Add(Title("200,20", "400,50", title, "1.2"));
    AddSliders(screen, ClothesSliders);
    return screen;
}

XmlElement ChangeOutfitMenu()
{
    XmlElement screen = ClothesScreen("InitSliders 2", "Wardrobe");
    screen.Add(Button("doneButton", "530,500", "%11056%").Set("OnSelect", "SwitchState CourtyardState"));
    return screen;
}

// Each garment's price beside its slider, the total and the money below.
XmlElement BuyClothesMenu()
{
    XmlElement screen = ClothesScreen("InitBuyClothesMenu;InitSliders 2", "Clothes shop");
    for (size_t i = 0; i < std::size(ClothesSliders); ++i) {
        const std::string name = std::string(ClothesSliders[i].name) + "PriceText";
        screen.Add(Label(name, Pair(SliderLeft + 250, SliderTop + 8 + SliderStep * int(i)), "%" + name + "%"));
    }
    screen.Add(Label("totalLabel", Pair(SliderLeft, 360), "Total: %priceText%"));
    screen.Add(Label("availableLabel", Pair(SliderLeft, 392), "Your money: %availableText%"));
    screen.Add(Button("buyButton", "530,420", "%" + std::to_string(BuyText) + "%").Set("OnSelect", "Buy"));
    screen.Add(Button("doneButton", "530,500", "%11056%").Set("OnSelect", "Done"));
    return screen;
}

} // namespace

void Write(const std::function<void(const char*, const XmlElement&)>& screen)
{
    screen("AvatarMenuState_CreatePlayerMenu", CreatePlayerMenu());
    screen("AvatarMenuState_MessageInvalidName",
        BoxScreen(Screen(nullptr), SmallBox, "A name, please", "Your name has one to nine letters.",
            Answer { 2, "%11050%", "CloseSubMenu" }, std::nullopt));
    screen("AvatarMenuState_ChangeOutfitMenu", ChangeOutfitMenu());
    screen("AvatarMenuState_BuyClothesMenu", BuyClothesMenu());
    screen("AvatarMenuState_FirstPlayedBuyClothes",
        BoxScreen(Screen("FirstPlayedLogic"), BigBox, "The clothes shop",
            "Try the clothes on with the arrows. What you buy stays in your wardrobe at home.",
            Answer { 2, "%11050%", "ShowMenu AvatarMenuState_BuyClothesMenu" }, std::nullopt));
}

void AddTexts(Kit::TextTable& table)
{
    for (int man = 0; man < 2; ++man)
        table.Add(MenNameTexts + man, MenNames[man], "avatar: default name");
    table.Add(NoChargeText, "Yours", "clothes shop: owned, no price");
}

} // namespace AvatarScreens
