/*
 * Tests the part that menu items share, using a minimal subclass, and then the registry that
 * creates items by class name. Items are built from a line of XML attributes, and their fades are
 * advanced by hand with chosen time steps, so each stage can be checked on its own. The registry
 * test works on the shared instance, which already holds the real menu classes.
 */
#include "Library/Core/Data/XmlParser.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The base alone, with a fixed rectangle.
class PlainItem : public MenuItem
{
public:
    void Create(const XmlNode* element) override { ReadAttributes(element); }
    const float* GetRect() const override { return rect; }

private:
    float rect[4] = { 0.0f, 0.0f, 10.0f, 10.0f };
};

// Builds an item from attribute text. The menu is set before the attributes are read and may be
// null when no fade is run. The parsed element is destroyed on return, so later checks see only
// what the item has kept.
std::unique_ptr<PlainItem> Item(const std::string& attributes, Menu* menu = nullptr)
{
    const std::string text = "<Item " + attributes + "/>";
    const auto element = XmlParser().ParseText(text.c_str(), static_cast<int>(text.size()), "item");
    auto item = std::make_unique<PlainItem>();
    item->SetMenu(menu);
    item->Create(element.get());
    return item;
}

// Values are compared with case, and anything else leaves the default in place. The defaults
// differ: enabled is true, so "False" keeps it true, while scrollable is false, so "True" keeps it
// false.
TEST(MenuItem, CommonAttributesCompareExactly)
{
    const struct
    {
        const char* attributes;
        bool enabled;
        bool visible;
        bool scrollable;
        int fadeMode;
    } cases[] = {
        { "", true, true, false, MenuItem::FadeNone },
        { R"(enabled="false" visible="false" scrollable="true")", false, false, true, MenuItem::FadeNone },
        { R"(enabled="False" visible="FALSE" scrollable="True")", true, true, false, MenuItem::FadeNone },
        { R"(fademode="alpha")", true, true, false, MenuItem::FadeAlpha },
        { R"(fademode="Alpha")", true, true, false, MenuItem::FadeNone },
        { R"(fademode="scroll left")", true, true, false, MenuItem::FadeScrollLeft },
    };
    for (const auto& c : cases) {
        const auto item = Item(c.attributes);
        EXPECT_EQ(item->IsEnabled(), c.enabled) << c.attributes;
        EXPECT_EQ(item->IsVisible(), c.visible) << c.attributes;
        EXPECT_EQ(item->IsScrollable(), c.scrollable) << c.attributes;
        EXPECT_EQ(item->GetFadeMode(), c.fadeMode) << c.attributes;
    }
    // A pair given half does not parse and leaves the offset at its reset.
    const auto named = Item(R"(name="ok" targetLOffset="1,2" targetROffset="3" OnUpdate="Tick")");
    EXPECT_STREQ(named->GetName().CStr(), "ok");
    EXPECT_EQ(named->GetTargetLOffsetY(), 2.0f);
    EXPECT_EQ(named->GetTargetROffsetX(), 0.0f);
    EXPECT_EQ(named->GetTargetROffsetY(), 0.0f);
    EXPECT_STREQ(named->GetOnUpdate().CStr(), "Tick");
}

TEST(MenuItem, TheFadeWaitsItsDelayThenMovesByTheMenusSpeed)
{
    Menu menu; // fade speed 1.5
    const auto none = Item("", &menu);
    none->SetFadeState(MenuItem::WaitingToFadeIn);
    none->StartFade(0.2f);
    none->UpdateFade(0.15f);
    EXPECT_EQ(none->GetFadeState(), MenuItem::WaitingToFadeIn);
    // Together with the 0.15 s before, this passes the delay of 0.2 s and only ends the waiting.
    // The fade itself moves from the following update on.
    none->UpdateFade(0.1f);
    none->UpdateFade(0.001f);
    EXPECT_EQ(none->GetFadeState(), MenuItem::FadedIn) << "without a mode the fade ends at once";

    const auto left = Item(R"(fademode="scroll left")", &menu);
    left->SetFadeState(MenuItem::WaitingToFadeIn);
    left->StartFade(0.0f);
    left->UpdateFade(0.01f);
    // At speed 1.5 this step brings the fade to 0.5. The remaining half is squared, 0.5 * 0.5 =
    // 0.25, and a full way of 1000 gives 250. The 0.01 s that ended the waiting adds nothing to
    // the fade.
    left->UpdateFade(0.5f / 1.5f);
    EXPECT_NEAR(left->GetFadeOffset(), 250.0f, 0.01f) << "half way in, a quarter of the way's length beside";
    left->SetFadeState(MenuItem::Idle);
    EXPECT_EQ(left->GetFadeOffset(), 0.0f);

    const auto alpha = Item(R"(fademode="alpha")", &menu);
    EXPECT_EQ(alpha->GetFadeAlpha(), 0.0f) << "never faded in";
    alpha->SetFadeState(MenuItem::WaitingToFadeOut);
    alpha->StartFade(0.0f);
    EXPECT_EQ(alpha->GetFadeAlpha(), 1.0f) << "a fade-out starts from fully in";
    alpha->UpdateFade(0.01f);
    // One second at speed 1.5 would overshoot the range; the fade stops at 0 and the state becomes
    // FadedOut.
    alpha->UpdateFade(1.0f);
    EXPECT_EQ(alpha->GetFadeState(), MenuItem::FadedOut);
    EXPECT_EQ(alpha->GetFadeAlpha(), 0.0f);
}

// Sixty-four classes fill the registry; the next is refused with a line
// rather than probing a full table for ever.
TEST(MenuItemRegistry, AFullRegistryRefusesLoudly)
{
    MenuItemFactory* registry = MenuItemFactory::Instance();
    // The classes already registered are counted by walking the registry, so the test does not
    // depend on how many there are. With 20 present, for example, it would add 44 fillers to reach
    // 64.
    int registered = 0;
    for (int i = registry->Begin(); i != registry->End(); i = registry->Next(i))
        ++registered;
    EXPECT_TRUE(registry->Contains("MenuButton"));
    ConsoleCapture console;
    int added = 0;
    // The fillers have no creator, which is enough because they only take up places. The assertion
    // stops the test at the first refused filler, as the checks below need a registry that is
    // exactly full.
    for (int i = 0; registered + added < MenuItemFactory::Capacity; ++i, ++added)
        ASSERT_TRUE(registry->Register(String::FromFormat("Filler%d", i), nullptr));
    EXPECT_FALSE(registry->Register("OneTooMany", nullptr));
    EXPECT_TRUE(console.Contains("[OneTooMany] not inserted"));
    EXPECT_EQ(registry->Create("OneTooMany", false), nullptr);
}

} // namespace
