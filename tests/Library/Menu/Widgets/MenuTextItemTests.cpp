/*
 * Checks static texts, text areas and text buttons: the markup they build, the rectangles they
 * measure, the commands they run and what they leave behind in the shared text display. Make loads
 * a single element into the fixture's own menu, which is enough for looks and measuring. Tests of
 * commands show a screen with a recording logic through the menu manager, and Settle ends the
 * opening transition that holds commands back. Each Make destroys the item from the one before.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Base/TimeInfo.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Menu/Buttons/MenuShortcutTextButton.h"
#include "Library/Menu/Buttons/MenuTextButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Menu/Widgets/MenuTextArea.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"
#include "tests/Library/Text/GlyphStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class MenuTextItemTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    // The menu goes first, while graphics is still up, because its items must not outlive it.
    void TearDown() override
    {
        menu.reset();
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // The cast to T is unchecked. A test that wants to know the real type asks for a MenuItem and
    // uses dynamic_cast on it.
    template <class T> T* Make(const std::string& element)
    {
        Screen("T", "<S>" + element + "</S>");
        menu.reset(Menu::Load("T"));
        menu->StartTransition(Menu::Shown);
        return static_cast<T*>(menu->GetItem(0));
    }

    static int Send(MenuItem* item, const char* message)
    {
        return static_cast<int>(item->OnMessage(MessageServer::Instance()->GetMessageId(message), nullptr));
    }

    std::unique_ptr<Menu> menu;
};

TEST_F(MenuTextItemTest, ElementNamesMakeTheTextItems)
{
    EXPECT_NE(dynamic_cast<MenuStaticText*>(Make<MenuItem>("<StaticText/>")), nullptr);
    EXPECT_NE(dynamic_cast<MenuTextArea*>(Make<MenuItem>("<TextArea/>")), nullptr);
    EXPECT_NE(dynamic_cast<MenuTextButton*>(Make<MenuItem>("<TextButton/>")), nullptr);
}

// Without an alter text the label derives one by turning its colour tags into ignore tags,
// whatever their case, and keeping the numbers. The highlight colour then isn't overridden from
// inside the text. An alter text from the screen is taken as it is.
TEST_F(MenuTextItemTest, AStaticTextWithoutAlterLosesItsOwnColoursWhenHighlighted)
{
    struct Case
    {
        const char* element;
        const char* alter;
    } cases[] = {
        { R"(<StaticText text="Hello"/>)", "Hello" },
        { R"(<StaticText text="a <COLOR 1 2 3>b</Color>"/>)", "a <ignore 1 2 3>b</ignore>" },
        { R"(<StaticText text="Hello" alter="Other"/>)", "Other" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Make<MenuStaticText>(c.element)->GetAlterText().CStr(), c.alter) << c.element;
}

// Rotation is given in degrees and kept in radians, so 90 becomes 1.5707963. The fourth colour
// number is the alpha, 128/255.
TEST_F(MenuTextItemTest, AStaticTextReadsItsLookAndWarnsAboutUnknownAlignments)
{
    ConsoleCapture console;
    auto* t = Make<MenuStaticText>(
        R"(<StaticText position="10,20" rotation="90" textScale="2" color="255,0,0,128" halign="middle"/>)");
    EXPECT_FLOAT_EQ(t->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(t->GetPosition().y, 20.0f);
    EXPECT_NEAR(t->GetRotation(), 1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(t->GetTextScale(), 2.0f);
    EXPECT_NEAR(t->GetColor().a, 128.0f / 255.0f, 1e-4f);
    EXPECT_TRUE(console.Contains("Unknown halign parameter: middle"));
}

TEST_F(MenuTextItemTest, DrawingALabelLeavesTheDisplayAsItWasAndRectAtLeastMinArea)
{
    auto* t = Make<MenuStaticText>(R"(<StaticText text="Hi" halign="right" rotation="45" minArea="300,200"/>)");
    TextDisplay* display = TextDisplay::Instance();
    // Sets an alignment that differs from the label's own, so the check after Render shows that it
    // was put back.
    display->SetHAlign(TextAlign::Left);
    const float angle = display->GetAngle();
    t->Render();
    EXPECT_EQ(display->GetHAlign(), TextAlign::Left);
    EXPECT_FLOAT_EQ(display->GetAngle(), angle);
    Rect measured;
    t->UpdateRect(&measured);
    // The short text is smaller than the least area of 300 x 200, so the area decides the size.
    EXPECT_GE(measured.width, 300.0f);
    EXPECT_GE(measured.height, 200.0f);
    Rect again;
    t->GetTextRect(&again);
    EXPECT_EQ(measured, again);
    t->SetTextOffset(0.0f, 40.0f);
    t->GetTextRect(&again);
    EXPECT_FLOAT_EQ(again.y, measured.y + 40.0f) << "the text offset moves the text";
}

// A game screen measures a label before it draws it: the rectangle must be
// the one the label's own scale lays out, not the display's.
TEST_F(MenuTextItemTest, AMeasuredLabelTakesItsOwnScaleAndLeavesTheDisplaysStyleAlone)
{
    folder.Write("strip.tga", GlyphStrip::Tga({ { "#", "#" }, { "##", "##" } }, 2));
    Font font;
    {
        // The capture keeps the font's own messages out of the test output and ends with this
        // block.
        ConsoleCapture quiet;
        font.Create("<CP>\\strip.tga", "Ab");
    }
    TextStyle& style = TextDisplay::Instance()->GetStyle();
    style.font = &font;
    Rect plain;
    Make<MenuStaticText>(R"(<StaticText text="AbAb"/>)")->UpdateRect(&plain);
    Rect doubled;
    Make<MenuStaticText>(R"(<StaticText text="AbAb" textScale="2" rotation="30"/>)")->UpdateRect(&doubled);
    // The font is a local object while the style belongs to the shared display, so the pointer
    // must be cleared before the function ends. It is done ahead of the ASSERT, which returns at
    // once on failure and would leave the display with a dangling font.
    style.font = nullptr;
    ASSERT_GT(plain.width, 0.0f);
    // Rotation has no part in the measured width: the turned label is exactly twice as wide
    // through its scale.
    EXPECT_FLOAT_EQ(doubled.width, 2.0f * plain.width);
    EXPECT_FLOAT_EQ(style.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(TextDisplay::Instance()->GetAngle(), 0.0f);
}

// The display area is the position plus the menu origin: 10 + 5 and 20 + 7 give 15, 27. The item's
// own rectangle stays without the origin. An invisible area still sets the display, since the
// texts after it depend on it.
TEST_F(MenuTextItemTest, ATextAreaSetsTheDisplayAreaMovedByTheMenuOrigin)
{
    auto* area = Make<MenuTextArea>(R"(<TextArea position="10,20" size="300,100"/>)");
    menu->SetOrigin(Vector2(5.0f, 7.0f));
    area->SetVisible(false);
    area->Render();
    EXPECT_EQ(TextDisplay::Instance()->GetArea(), Rect(15.0f, 27.0f, 300.0f, 100.0f));
    // Empties the area that Render has set, so the next check can pass only if Layout sets it by
    // itself.
    TextDisplay::Instance()->SetArea(Rect());
    area->Layout();
    EXPECT_EQ(TextDisplay::Instance()->GetArea(), Rect(15.0f, 27.0f, 300.0f, 100.0f)) << "measuring lays it out too";
    EXPECT_EQ(Rect(area->GetRect()[0], area->GetRect()[1], area->GetRect()[2], area->GetRect()[3]),
        Rect(10.0f, 20.0f, 300.0f, 100.0f));
    EXPECT_EQ(Rect(Make<MenuTextArea>("<TextArea/>")->GetRect()[0], 0, 0, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(Make<MenuTextArea>("<TextArea/>")->GetRect()[2], 800.0f);
}

// The fourth colour number, 99, is dropped, as the tag takes three. The colours apply wherever
// they stand among the attributes, and selectedText wins over text even when it comes first.
// SetText at run time stores the text without adding tags.
TEST_F(MenuTextItemTest, TextButtonTextsAreWrappedInTheColoursWhereverTheyStand)
{
    auto* b = Make<MenuTextButton>(R"(<TextButton text="Go" color="10,20,30,99" highlightColor="1,2,3"/>)");
    EXPECT_STREQ(b->GetText().CStr(), "<color 10 20 30>Go</color>");
    EXPECT_STREQ(b->GetSelectedText().CStr(), "<color 1 2 3>Go</color>");
    b = Make<MenuTextButton>(R"(<TextButton selectedText="S" text="Go"/>)");
    EXPECT_STREQ(b->GetSelectedText().CStr(), "<color 254 236 41>S</color>") << "selectedText is read after text";
    b->SetText("plain");
    EXPECT_STREQ(b->GetText().CStr(), "plain");
}

// The outer colour shows the state and the inner tags belong to the text. When disabled or
// selected the inner colour tags become ignore tags, or they would cover the grey or the pulse.
TEST_F(MenuTextItemTest, TheMarkupGreysADisabledButtonAndPulsesASelectedOne)
{
    auto* b = Make<MenuTextButton>(R"(<TextButton text="Go" scale="1.5"/>)");
    EXPECT_STREQ(
        b->BuildMarkup().CStr(), "<scale 1.50><color 255 255 255><color 255 255 255>Go</color></color></scale>");
    b->Disable();
    EXPECT_STREQ(b->BuildMarkup().CStr(),
        "<scale 1.50><color\t85 85 85><ignore 255 255 255><ignore 255 255 255>Go</ignore></ignore></color></scale>");
    b->SetEnabled(true);
    b->Select();
    // At the whole second the sine is 0: half way between the base and 255.
    TimeInfo* clock = TimeInfo::Instance();
    // Moves the clock on to a whole second: from 3.4 the step is 4 + 1 - 3.4 = 1.6 and ends at 5.
    // Even from a whole second it steps by 1, so the step is never zero. The expected alpha of 205
    // lies half way between 155 and 255.
    clock->Update(std::ceil(clock->GetTime()) + 1.0f - clock->GetTime());
    EXPECT_STREQ(
        b->BuildMarkup().CStr(), "<scale 1.50><color 254 236 41 205><ignore 254 236 41>Go</ignore></color></scale>");
}

TEST_F(MenuTextItemTest, ASelectedTextButtonGrowsOverAFractionOfASecondAndShrinksBack)
{
    auto* b = Make<MenuTextButton>(R"(<TextButton highlightTextScale="0.2"/>)");
    b->Select();
    b->Update(0.075f);
    EXPECT_NEAR(b->GetPulseScale().x, 1.0f + 0.2f * 0.7071f, 1e-3f);
    b->Update(1.0f);
    EXPECT_NEAR(b->GetPulseScale().x, 1.2f, 1e-5f);
    b->Deselect();
    b->Update(1.0f);
    EXPECT_NEAR(b->GetPulseScale().x, 1.0f, 1e-5f);
}

// The return value tells the cases apart: -1 while the menu is opening, 0 when the button is not
// selected or is disabled, and 1 when it ran. A command with a semicolon arrives as two messages
// in order.
TEST_F(MenuTextItemTest, OnlyASelectedIdleEnabledTextButtonRunsItsCommand)
{
    Screen("Click", R"(<S><Logic name="RecordingLogic"/><TextButton name="b" OnSelect="A;B"/></S>)");
    Menu* open = MenuManager::Instance()->ShowMenu("Click");
    auto* b = static_cast<MenuTextButton*>(open->FindItem("b", 0));
    b->Select();
    EXPECT_EQ(Send(b, "menu select"), -1) << "still fading in";
    Settle();
    b->Deselect();
    EXPECT_EQ(Send(b, "menu select"), 0);
    b->Select();
    b->Disable();
    EXPECT_EQ(Send(b, "menu select"), 0);
    EXPECT_TRUE(Messages().empty());
    b->SetEnabled(true);
    ConsoleCapture console;
    EXPECT_EQ(Send(b, "menu select"), 1);
    EXPECT_TRUE(console.Contains("Text Button\tselected.\n"));
    EXPECT_EQ(Messages(), (std::vector<std::string> { "A()", "B()" }));
}

} // namespace

namespace {

class MenuShortcutTextButtonTest : public MenuTextItemTest
{
protected:
    // The record is cleared after the menu has settled, so tests count just the commands that
    // their own updates cause.
    MenuShortcutTextButton* Open(const std::string& attributes)
    {
        MenuManager::Instance()->Reset();
        Settle();
        Screen("Shortcut",
            R"(<S><Logic name="RecordingLogic"/><ShortcutTextButton name="b" OnSelect="Go" )" + attributes + "/></S>");
        Menu* open = MenuManager::Instance()->ShowMenu("Shortcut");
        Settle();
        Logic().received.clear();
        return static_cast<MenuShortcutTextButton*>(open->FindItem("b", 0));
    }
};

// A shortcut has no press detection: while its input stays non-zero, two updates run the command
// twice. An unknown shortcut name gives action 0.
TEST_F(MenuShortcutTextButtonTest, TheShortcutActsInEveryFrameItIsNonZero)
{
    MenuShortcutTextButton* b = Open(R"(shortcut="INPUT_MENU_SHORTCUT_A")");
    EXPECT_EQ(b->GetShortcutAction(), 133);
    input.values[133] = 1.0f;
    b->Update(0.01f);
    b->Update(0.01f);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Go()", "Go()" }));
    EXPECT_EQ(Open(R"(shortcut="INPUT_MENU_SHORTCUT_Z")")->GetShortcutAction(), 0);
}

// The click needs the press itself inside the rectangle, which spans x from 10 to 60 and y from 10
// to 30. Holding it for 30 frames still gives one command.
TEST_F(MenuShortcutTextButtonTest, AClickActsOnceOnThePressAndNotWhenMovedIn)
{
    MenuShortcutTextButton* b = Open(R"(clickableRect="10,10,50,20")");
    input.values[GameAction::PointerX] = 20.0f;
    input.values[GameAction::PointerY] = 15.0f;
    input.values[GameAction::MenuButton] = 1.0f;
    for (int frame = 0; frame < 30; ++frame)
        b->Update(0.01f);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Go()" }));
    // The button is released for one update first, so that the press at x = 200 counts as a new
    // one. Moving in with it held must add nothing.
    input.values[GameAction::MenuButton] = 0.0f;
    b->Update(0.01f);
    input.values[GameAction::PointerX] = 200.0f;
    input.values[GameAction::MenuButton] = 1.0f;
    b->Update(0.01f);
    input.values[GameAction::PointerX] = 20.0f;
    b->Update(0.01f);
    EXPECT_EQ(Messages().size(), 1u) << "pressed outside, then moved in";
}

// Here the order of the attributes matters, unlike in the plain text button: the text is wrapped
// when it is read, and a colour after it comes too late. The short text leaves the repeated
// background 300 wide and its end piece at x = 300.
TEST_F(MenuShortcutTextButtonTest, TextsTakeTheDefaultColoursAndTheBackgroundKeepsItsBaseForShortTexts)
{
    MenuShortcutTextButton* b
        = Open(R"(text="Hi" color="1,2,3" backgroundRepeatScreenRect="0,0,300,20")"
               R"( backgroundEndScreenRect="300,0,10,20" normalBackgroundRepeatTextureRect="0,0,1,1")");
    EXPECT_STREQ(b->GetText().CStr(), "<color 255 255 255>Hi</color>") << "colours come after the text";
    EXPECT_EQ(b->GetBackgroundRepeatScreenRect(), Rect(0, 0, 300, 20));
    EXPECT_EQ(b->GetBackgroundEndScreenRect(), Rect(300, 0, 10, 20));
    b->Render();
}

} // namespace
