/*
 * Covers the Menu class itself: building it from XML with groups and macros, running commands,
 * fading, selecting, finding items and filling in placeholders. Tests that need only the loaded
 * result call Menu::Load and own the menu through a unique_ptr; those in which logics must answer
 * commands open it through the manager, which then keeps it. The last tests feed in texts and
 * screens that refer to themselves and check that fixed limits stop them.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

class MenuScreen : public MenuFixture
{
protected:
    static std::vector<std::string> LogicNames(const Menu& menu)
    {
        std::vector<std::string> names;
        for (const String& name : menu.GetLogicNames())
            names.push_back(name.CStr());
        return names;
    }
    static std::vector<std::string> ItemNames(const Menu& menu)
    {
        std::vector<std::string> names;
        for (int i = 0; i < menu.GetItemCount(); ++i)
            names.push_back(menu.GetItem(i)->GetName().CStr());
        return names;
    }
};

// Kept groups and macros are spliced in where they stand, and the unknown element is passed over.
// The pc group stays and the wii group is dropped with its button.
TEST_F(MenuScreen, AScreenGivesItsItemsLogicsGroupsAndMacrosInDocumentOrder)
{
    Screen("Title", R"(<Screen OnBack="Back" fadespeed="3" interactive="yes" fullScreen="TRUE">
        <Button name="play" position="400,300" text="Play"/>
        <Logic name="RecordingLogic"/>
        <Group OnCreate="Platform pc"><Button name="pcOnly"/><Logic name="Inner"/></Group>
        <Group OnCreate="Platform wii"><Button name="wiiOnly"/></Group>
        <Group><Button name="always"/></Group>
        <Unknown name="ignored"/>
        <Macro name="OkButton" caption="Fine" command="Go"/>
        <Logic name="SecondLogic"/>
    </Screen>)");
    Screen("OkButton", R"(<M><Button name="ok" text="caption" OnSelect="command" position="unknown"/></M>)");
    std::unique_ptr<Menu> menu(Menu::Load("Title"));

    EXPECT_EQ(ItemNames(*menu), (std::vector<std::string> { "play", "pcOnly", "always", "ok" }));
    // MiscMenuLogic is added at the end of each part that is loaded: the three between Inner and
    // SecondLogic belong to the pc group, the plain group and the macro, the last one to the
    // screen. The dropped wii group adds none.
    EXPECT_EQ(LogicNames(*menu),
        (std::vector<std::string> { "RecordingLogic", "Inner", "MiscMenuLogic", "MiscMenuLogic", "MiscMenuLogic",
            "SecondLogic", "MiscMenuLogic" }));
    // Inside the macro file, a value equal to the name of an attribute on the Macro element is
    // replaced by that attribute's value: text="caption" becomes "Fine" and OnSelect="command"
    // becomes "Go".
    auto* ok = static_cast<MenuButton*>(menu->FindItem("ok", 0));
    EXPECT_STREQ(ok->GetText().CStr(), "Fine");
    EXPECT_STREQ(ok->GetOnSelect().CStr(), "Go");
    EXPECT_EQ(ok->GetPosition().x, 0.0f) << "a value naming no macro attribute stays, and does not parse";
    // "yes" is not read as true, while "TRUE" in capitals is.
    EXPECT_FALSE(menu->IsInteractive());
    EXPECT_TRUE(menu->IsFullScreen());
    EXPECT_FLOAT_EQ(menu->GetFadeSpeed(), 3.0f);
    EXPECT_STREQ(menu->GetName().CStr(), "Title");
    EXPECT_EQ(menu->GetScale().x, 1.0f);
}

// An element is a widget when "Menu" + its name is a registered widget class.
TEST_F(MenuScreen, EveryWidgetElementNameMakesItsOwnWidget)
{
    // The order matters: the XML is written from this list, and item i is compared with name i
    // below.
    const char* const widgets[] = { "AdvancedButton", "AlphaOverlay", "Button", "ButtonGroup", "ClipArea",
        "CustomElement", "GridButton", "Image", "ItemList", "LabeledSlider", "LabeledSliderGroup", "MessageBox",
        "Origin", "PercentageBar", "Rectangle", "ShortcutTextButton", "Slider", "StaticText", "TextArea", "TextButton",
        "ToggleButton", "TwoWayButton", "VirtualKeyboard", "WrappableButton" };
    std::string xml = "<Screen>";
    for (const char* widget : widgets)
        xml += std::string("<") + widget + " name=\"" + widget + "\"/>";
    Screen("Widgets", xml + "</Screen>");
    std::unique_ptr<Menu> menu(Menu::Load("Widgets"));

    ASSERT_EQ(menu->GetItemCount(), static_cast<int>(std::size(widgets)));
    for (int i = 0; i < menu->GetItemCount(); ++i) {
        // The reference keeps the object's real type, so typeid reports the widget's class and not
        // MenuItem.
        const MenuItem& item = *menu->GetItem(i);
        const std::string className = std::string("Menu") + widgets[i];
        // The type's own name, as the compiler mangles a class at global scope.
        EXPECT_EQ(typeid(item).name(), std::to_string(className.size()) + className);
    }
}

// Loading goes on after a missing macro, so the button behind it is still made. A missing screen
// yields a usable menu without items or logics, not null, and it still answers "menu back" with 1.
TEST_F(MenuScreen, AMissingMacroIsLoggedAndSkippedAndAMissingScreenGivesAnEmptyMenu)
{
    Screen("Broken", R"(<S><Macro name="Nowhere"/><Button name="after"/></S>)");
    ConsoleCapture console;
    std::unique_ptr<Menu> menu(Menu::Load("Broken"));
    EXPECT_TRUE(console.Contains("Found defined macro, but macro file '<CP>\\Menu\\Screens\\Nowhere.xml' "
                                 "doesn't exist!"))
        << console.Text();
    EXPECT_EQ(ItemNames(*menu), (std::vector<std::string> { "after" }));

    std::unique_ptr<Menu> empty(Menu::Load("NoSuchScreen"));
    EXPECT_EQ(empty->GetItemCount(), 0);
    EXPECT_TRUE(empty->GetLogicNames().empty());
    EXPECT_EQ(empty->OnMessage(MessageServer::Instance()->GetMessageId("menu back"), nullptr), 1);
}

TEST_F(MenuScreen, CommandsSplitIntoMessagesWithArgumentsAndFollowTheAnswers)
{
    Screen("Cmd", R"(<S><Logic name="RecordingLogic"/><Logic name="SecondLogic"/></S>)");
    Menu* menu = MenuManager::Instance()->ShowMenu("Cmd");
    ASSERT_NE(menu, nullptr);

    // Commands are split at semicolons and an empty piece is dropped. The first blank ends the
    // name and the rest is the argument, untrimmed: " C" gives an empty name with argument "C",
    // and two blanks leave one in front of "two".
    EXPECT_EQ(menu->ExecuteCommand(nullptr, "A x;;B; C;ShowNothing  two", nullptr), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "A(x)", "B()", "(C)", "ShowNothing( two)" }));

    Logic().received.clear();
    Second().received.clear();
    // An answer of 1 keeps the message from the next logic but lets the command go on; -1 ends the
    // whole command. So "Never" is not sent, and SecondLogic sees just "Open".
    Logic().answers = { { "Handled", 1 }, { "Stop", -1 } };
    MenuMessage out;
    EXPECT_EQ(menu->ExecuteCommand(nullptr, "Open;Handled;Stop;Never", &out), -1);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Open()", "Handled()", "Stop()" }));
    // The caller's record is filled in as the command runs: it names the menu and holds the answer
    // that ended the command.
    EXPECT_EQ(out.menu, menu);
    EXPECT_EQ(out.result, -1);
    ASSERT_EQ(Second().received.size(), 1u) << "only the unhandled message goes on to the next logic";
    EXPECT_EQ(Second().received[0].message, "Open");
}

TEST_F(MenuScreen, BackRunsTheScreensCommandAndAnswersOneEvenWithoutOne)
{
    Screen("Back", R"(<S OnBack="Leave now"><Logic name="RecordingLogic"/></S>)");
    Menu* menu = MenuManager::Instance()->ShowMenu("Back");
    ConsoleCapture console;
    EXPECT_EQ(menu->OnMessage(MessageServer::Instance()->GetMessageId("menu back"), nullptr), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Leave(now)" }));
    EXPECT_TRUE(console.Contains("buttonClick")) << "the click sound is asked for";
    // There is no OnForward yet, so the message is answered with 1 although no logic receives
    // anything; the count stays at 1.
    EXPECT_EQ(menu->OnMessage(MessageServer::Instance()->GetMessageId("menu forward"), nullptr), 1);
    EXPECT_EQ(Logic().received.size(), 1u);

    // A screen may change its forward command while it is open.
    menu->SetOnForward("Onwards");
    menu->OnMessage(MessageServer::Instance()->GetMessageId("menu forward"), nullptr);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Leave(now)", "Onwards()" }));
    menu->SetOnForward("");
    menu->OnMessage(MessageServer::Instance()->GetMessageId("menu forward"), nullptr);
    EXPECT_EQ(Logic().received.size(), 2u) << "an emptied command does nothing";
}

// Each delay is checked from both sides. For 0.25, an update of 0.24 must leave the item waiting
// and another 0.02, 0.26 in all, must start it. A factor of 0 removes the delay whatever the
// position.
TEST_F(MenuScreen, ItemsFadeInByTheirPlaceOnTheScreen)
{
    const struct
    {
        const char* position;
        float factor;
        float delay;
    } cases[] = {
        { "400,300", 1.0f, 0.25f },
        { "800,0", 1.0f, 0.0f },
        { "0,600", 1.0f, 0.3f },
        { "400,300", 0.0f, 0.0f },
    };
    for (const auto& c : cases) {
        Screen("Fade", std::string(R"(<S><Button name="b" position=")") + c.position + R"("/></S>)");
        std::unique_ptr<Menu> menu(Menu::Load("Fade"));
        menu->SetFadeDelayFactor(c.factor);
        menu->StartTransition(Menu::FadingIn);
        MenuItem* item = menu->FindItem("b", 0);
        // With no delay there is no waiting to observe, and the time step would be negative.
        if (c.delay > 0.0f) {
            menu->Update(c.delay - 0.01f);
            EXPECT_EQ(item->GetFadeState(), MenuItem::WaitingToFadeIn) << c.position;
        }
        menu->Update(0.02f);
        EXPECT_NE(item->GetFadeState(), MenuItem::WaitingToFadeIn) << c.position << " " << c.factor;
        // Adds no time and just gives the menu a turn to notice that its item has finished.
        menu->Update(0.0f);
        EXPECT_EQ(menu->GetTransitionState(), Menu::Shown) << "a fade without a mode ends at once";
        EXPECT_EQ(item->GetFadeState(), MenuItem::Idle);
    }
}

// Disabled and invisible buttons are passed over in both directions, so from "a" one step back
// wraps round to "b". Selecting the empty name clears the selection.
TEST_F(MenuScreen, SteppingSkipsWhatCannotBeSelectedAndWraps)
{
    Screen("Step", R"(<S><Button name="a"/><Button name="off" enabled="false"/><Button name="hidden" visible="false"/>
        <Button name="b"/></S>)");
    std::unique_ptr<Menu> menu(Menu::Load("Step"));
    const char* forward[] = { "a", "b", "a" };
    for (const char* expected : forward) {
        menu->SelectNext();
        EXPECT_STREQ(menu->GetSelectedItemName().CStr(), expected);
    }
    menu->SelectPrevious();
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "b");
    menu->SelectItem("");
    EXPECT_EQ(menu->GetSelectedItem(), nullptr);
    menu->SelectPrevious();
    EXPECT_STREQ(menu->GetSelectedItemName().CStr(), "b") << "from no selection backwards starts at the end";

    Screen("One", R"(<S><Button name="only"/><Button name="off" enabled="false"/></S>)");
    std::unique_ptr<Menu> one(Menu::Load("One"));
    // With a single selectable button the second step has to come round to the same one and must
    // not search for ever.
    one->SelectNext();
    one->SelectNext();
    EXPECT_STREQ(one->GetSelectedItemName().CStr(), "only");
}

TEST_F(MenuScreen, ItemsAreFoundByNameAndPlaceAndAMissingNameHasNoIndex)
{
    Screen("Names", R"(<S><Button name="x"/><Button name="y"/><Button name="x"/></S>)");
    std::unique_ptr<Menu> menu(Menu::Load("Names"));
    // The second argument counts items of the same name from 0, so the second "x" is the item at
    // index 2.
    EXPECT_EQ(menu->FindItem("x", 1), menu->GetItem(2));
    EXPECT_TRUE(menu->HasItem("x", 1));
    EXPECT_FALSE(menu->HasItem("y", 1));
    EXPECT_EQ(menu->IndexOfItem("y"), 1);
    EXPECT_EQ(menu->IndexOfItem("none"), -1);
    // Unlike selecting, plain neighbour lookup does not wrap: it gives null past either end.
    EXPECT_EQ(menu->GetNextItem(2), nullptr);
    EXPECT_EQ(menu->GetPreviousItem(0), nullptr);
    // Removes just the first "x". What remains is y and x, so the index of "x" is now 1; removing
    // an unknown name changes nothing.
    menu->RemoveItem("x");
    EXPECT_EQ(menu->IndexOfItem("x"), 1);
    menu->RemoveItem("none");
    EXPECT_EQ(menu->GetItemCount(), 2);
}

// Replaced text is searched again, so "%deep%" becomes "<%name%>" and then "<Bella>". An unknown
// name stays as it is and the search goes on behind it. A number between percent signs asks for a
// text table entry, but not with a leading zero, and a lone percent sign is plain text.
TEST_F(MenuScreen, PlaceholdersTakeStoredTextsAndTextTableEntries)
{
    Menu menu;
    menu.SetPlaceholder("%name%", "Bella");
    menu.SetPlaceholder("%deep%", "<%name%>");
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        { "Hello %NAME%!", "Hello %NAME%!" }, // stored keys are looked up exactly
        { "Hello %name%!", "Hello Bella!" },
        { "%deep%", "<Bella>" },
        { "100% sure", "100% sure" },
        { "%other% and %name%", "%other% and Bella" },
        { "%12%", "(#12)" },
        { "%012%", "%012%" },
        { "%12 and more", "%12 and more" },
    };
    for (const auto& c : cases) {
        String out;
        menu.ReplacePlaceholders(c.text, out);
        EXPECT_STREQ(out.CStr(), c.expected) << c.text;
    }
}

// A label is drawn in every frame: its text is told once, however often
// it runs into the cap, and another such text is told once too.
TEST_F(MenuScreen, ASelfReferencingPlaceholderStopsAtTheCapWithOneLinePerText)
{
    Menu menu;
    menu.SetPlaceholder("%loop%", "a%loop%");
    ConsoleCapture console;
    String out;
    for (int frame = 0; frame < 3; ++frame) {
        menu.ReplacePlaceholders("%loop%", out);
        // Each replacement adds one "a" and leaves the six characters of "%loop%" behind, hence
        // the cap plus 6. The length is the same in all three rounds, so out is overwritten, not
        // added to.
        EXPECT_EQ(out.Length(), static_cast<uint32_t>(Menu::MaxPlaceholderReplacements + 6));
    }
    menu.ReplacePlaceholders("x %loop%", out);
    const std::string text = console.Text();
    size_t lines = 0;
    // Counts the log lines: one for "%loop%" despite three rounds, one for "x %loop%".
    for (size_t at = text.find("Menu::ReplacePlaceholders"); at != std::string::npos;
         at = text.find("Menu::ReplacePlaceholders", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u);
}

// A damaged screen set must not run the program out of stack.
TEST_F(MenuScreen, ScreensThatIncludeOrOpenThemselvesStopWithAnError)
{
    Screen("Self", R"(<S><Button name="b"/><Macro name="Self"/></S>)");
    ConsoleCapture console;
    std::unique_ptr<Menu> menu(Menu::Load("Self"));
    // The screen makes one button and each of the 16 allowed macro levels makes another: 17 in
    // all.
    EXPECT_EQ(menu->GetItemCount(), Menu::MaxMacroDepth + 1);
    EXPECT_TRUE(console.Contains("nests deeper than 16 macros"));

    // Here the recursion runs through the manager: the group's OnCreate opens the same screen
    // while it is still being built, so a separate limit of 8 menus applies.
    Screen("Loop", R"(<S><Group OnCreate="ShowSubMenu Loop"><Button name="b"/></Group></S>)");
    MenuManager::Instance()->ShowMenu("Loop");
    EXPECT_TRUE(console.Contains("MenuManager::LoadMenu: <Loop> is opened while 8 menus are being built"));
    // The menus built up to the limit must also get through an ordinary update.
    MenuManager::Instance()->Update(0.01f);
}

} // namespace
