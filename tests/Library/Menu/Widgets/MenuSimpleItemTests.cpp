/*
 * Checks the plain menu items: images, overlays, origins, rectangles, percentage bars, custom
 * elements and button groups. Load writes a screen from the given elements, loads it straight into
 * the fixture's own menu and puts it in the shown state, while Make and Find fetch an item from
 * it. Tests that need recorded commands or the manager's layout show their screen through
 * MenuManager instead. Loading again destroys the previous menu, so item pointers from an earlier
 * Load or Make must not be used afterwards.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Menu/Buttons/MenuAdvancedButton.h"
#include "Library/Menu/Buttons/MenuButtonGroup.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuAlphaOverlay.h"
#include "Library/Menu/Widgets/MenuCustomElement.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuOrigin.h"
#include "Library/Menu/Widgets/MenuPercentageBar.h"
#include "Library/Menu/Widgets/MenuRectangle.h"
#include "Library/Text/TextDisplay.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MenuSimpleItemTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    // The text display is shared by the whole program, so clipping is switched off here for the
    // tests that follow. The menu is released before the fixture and graphics go down, which keeps
    // its items from outliving them.
    void TearDown() override
    {
        TextDisplay::Instance()->SetClipping(false);
        menu.reset();
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    Menu* Load(const std::string& items)
    {
        Screen("Simple", "<S>" + items + "</S>");
        menu.reset(Menu::Load("Simple"));
        menu->StartTransition(Menu::Shown);
        return menu.get();
    }
    // Takes the first item without checking its type, so the element must really make a T. Find
    // below checks the type and gives null for a wrong one, which is what the test of the element
    // names relies on.
    template <class T> T* Make(const std::string& element) { return static_cast<T*>(Load(element)->GetItem(0)); }
    template <class T> T* Find(const char* itemName) const { return dynamic_cast<T*>(menu->FindItem(itemName, 0)); }

    std::unique_ptr<Menu> menu;
};

TEST_F(MenuSimpleItemTest, EveryElementMakesItsItem)
{
    Load("<Image name='i'/><AlphaOverlay name='a'/><Origin name='o'/><Rectangle name='r'/>"
         "<PercentageBar name='p'/><CustomElement name='c'/><ButtonGroup name='g'/>");
    EXPECT_NE(Find<MenuImage>("i"), nullptr);
    EXPECT_NE(Find<MenuAlphaOverlay>("a"), nullptr);
    EXPECT_NE(Find<MenuOrigin>("o"), nullptr);
    EXPECT_NE(Find<MenuRectangle>("r"), nullptr);
    EXPECT_NE(Find<MenuPercentageBar>("p"), nullptr);
    EXPECT_NE(Find<MenuCustomElement>("c"), nullptr);
    EXPECT_NE(Find<MenuButtonGroup>("g"), nullptr);
}

// A path that starts with the content folder mark is kept, and a bare file name gets the screens
// folder put in front.
TEST_F(MenuSimpleItemTest, ImageTexturesOutsideTheContentFolderComeFromTheScreensFolder)
{
    EXPECT_STREQ(Make<MenuImage>(R"(<Image texture="<CP>\a.tga"/>)")->GetTexturePath().CStr(), "<CP>\\a.tga");
    EXPECT_STREQ(
        Make<MenuImage>(R"(<Image texture="a.tga"/>)")->GetTexturePath().CStr(), "<CP>\\Menu\\Screens\\<TP>\\a.tga");
}

TEST_F(MenuSimpleItemTest, AnImageWithoutTextureRectShowsItsWholeTexture)
{
    auto* image = Make<MenuImage>(R"(<Image texture="none.tga" size="10,10"/>)");
    ASSERT_NE(image->GetSprite(), nullptr);
    // The start values differ from the expected 0, 0, width, height, so a call that left them
    // untouched would fail the check.
    float x = 1, y = 1, w = 0, h = 0;
    image->GetSprite()->GetTextureRect(x, y, w, h);
    Texture* shown = image->GetSprite()->GetTexture();
    ASSERT_NE(shown, nullptr) << "the default texture stands in";
    EXPECT_EQ(
        Rect(x, y, w, h), Rect(0, 0, static_cast<float>(shown->GetWidth()), static_cast<float>(shown->GetHeight())));
    // The item keeps the empty rectangle it was given; the full texture size goes to the sprite
    // alone.
    EXPECT_EQ(image->GetTextureRect(), Rect());
}

// The text display and the sprite batch carry the virtual screen to the
// window, so a menu the manager shows on a 1280 x 1024 window must not scale
// its pictures and texts a second time.
TEST_F(MenuSimpleItemTest, MenusShownByTheManagerKeepTheirVirtualLayoutAtAnyWindowSize)
{
    // The window differs from the virtual screen in size and in shape, so a second scaling would
    // show up in the scale, the picture position and the placed rectangle below.
    GraphicsManager::Instance()->SetScreenSize(1280, 1024);
    Screen("Wide", R"(<S><Image name="i" position="100,50" size="200,100"/>
        <AlphaOverlay name="a" position="100,50" size="20,10"/></S>)");
    Menu* shown = MenuManager::Instance()->ShowMenu("Wide");
    ASSERT_NE(shown, nullptr);
    Settle();
    MenuManager::Instance()->Render();
    EXPECT_EQ(shown->GetScale(), Vector2(1.0f, 1.0f));
    const ImageSprite* picture = dynamic_cast<MenuImage*>(shown->FindItem("i", 0))->GetSprite();
    EXPECT_EQ(picture->GetScale(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(picture->GetPosition(), Vector2(100.0f, 50.0f));
    const Rect placed = dynamic_cast<MenuAlphaOverlay*>(shown->FindItem("a", 0))->PlacedRect();
    EXPECT_NEAR(placed.x, 100.0f, 1e-3f);
    EXPECT_NEAR(placed.y, 50.0f, 1e-3f);
    // This menu was opened through the manager and isn't held by the fixture's pointer, so it is
    // closed there.
    MenuManager::Instance()->CloseAllImmediately();
}

// BOTTOM is known and gives Far. The unknown "middle" is logged and leaves the horizontal anchor
// at Near. A colour of three numbers gets full alpha.
TEST_F(MenuSimpleItemTest, AnImageWarnsAboutUnknownAlignmentsAndReadsKnownOnes)
{
    ConsoleCapture console;
    auto* image = Make<MenuImage>(R"(<Image valign="BOTTOM" halign="middle" color="10,20,30"/>)");
    EXPECT_EQ(image->GetAnchor().vertical, Anchor::Far);
    EXPECT_EQ(image->GetAnchor().horizontal, Anchor::Near);
    EXPECT_TRUE(console.Contains("middle"));
    EXPECT_NEAR(image->GetColor().a, 1.0f, 1e-6f);
}

TEST_F(MenuSimpleItemTest, ADisabledImageIsHalfTransparentAndAHighlightedOnePulses)
{
    auto* image = Make<MenuImage>("<Image/>");
    image->Disable();
    EXPECT_NEAR(image->ShownColor().a, 0.5f, 1e-6f);
    // The image is still disabled here, so the pulse has to take over from the fixed half alpha.
    // The test checks the range, 55/255 to 1, and not one value.
    image->SetHighlighted(true);
    const float a = image->ShownColor().a;
    EXPECT_GE(a, 55.0f / 255.0f - 1e-4f);
    EXPECT_LE(a, 1.0f);
}

// The clip starts at x = 50, the middle of the 100 wide image. The part inside is 50 x 50 at x =
// 50, with the texture part 100,0,100,100. Render may change the sprite for that, but position,
// size and texture rectangle must be whole again afterwards, or the next frame would cut what is
// already cut.
TEST_F(MenuSimpleItemTest, AnImageHalfOutsideTheClipIsDrawnCutAndGivenBackWhole)
{
    auto* image = Make<MenuImage>(R"(<Image size="100,50" textureRect="0,0,200,100"/>)");
    image->Update(0.0f);
    TextDisplay::Instance()->SetClipRect(Rect(50.0f, 0.0f, 800.0f, 600.0f));
    TextDisplay::Instance()->SetClipping(true);
    image->Render();
    ImageSprite* sprite = image->GetSprite();
    EXPECT_EQ(sprite->GetPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(sprite->GetSize(), Vector2(100.0f, 50.0f));
    float x = 0, y = 0, w = 0, h = 0;
    sprite->GetTextureRect(x, y, w, h);
    EXPECT_EQ(Rect(x, y, w, h), Rect(0, 0, 200, 100));
}

// An origin replaces the one before it and doesn't add to it: the second rectangle lands at 100 +
// 1, 200 + 2 and not at 111, 222. Sizes stay as they are.
TEST_F(MenuSimpleItemTest, OriginsMoveTheItemsAfterThem)
{
    Load(R"(<Origin position="10,20"/><Rectangle name="a" screenRect="1,2,3,4"/>)"
         R"(<Origin position="100,200"/><Rectangle name="b" screenRect="1,2,3,4"/>)");
    const float* a = Find<MenuRectangle>("a")->GetRect();
    const float* b = Find<MenuRectangle>("b")->GetRect();
    EXPECT_EQ(Rect(a[0], a[1], a[2], a[3]), Rect(11, 22, 3, 4));
    EXPECT_EQ(Rect(b[0], b[1], b[2], b[3]), Rect(101, 202, 3, 4));
}

// At a value of 0.25 the 100 wide bar shows 25, and since it fills towards the left that part
// starts at 100 - 25 = 75. The texture is cut the same way: 10 of 40, starting at 30. Values
// outside 0 to 1 are clamped, and an unknown direction falls back to Up.
TEST_F(MenuSimpleItemTest, APercentageBarFillsFromItsSideAndClampsItsValue)
{
    auto* bar = Make<MenuPercentageBar>(R"(<PercentageBar position="0,0" size="100,20" direction="LEFT")"
                                        R"( itemTextureRect="0,0,40,8" value="0.25"/>)");
    bar->Update(0.0f);
    ImageSprite* sprite = bar->GetBarSprite();
    EXPECT_EQ(sprite->GetPosition(), Vector2(75.0f, 0.0f));
    EXPECT_EQ(sprite->GetSize(), Vector2(25.0f, 20.0f));
    float x = 0, y = 0, w = 0, h = 0;
    sprite->GetTextureRect(x, y, w, h);
    EXPECT_EQ(Rect(x, y, w, h), Rect(30, 0, 10, 8));
    bar->SetValue(1.5f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    bar->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(Make<MenuPercentageBar>("<PercentageBar direction='sideways'/>")->GetDirection(), MenuPercentageBar::Up);
}

// The five messages return 0 and run their commands in the order sent. There is no Settle after
// ShowMenu, so the element has to answer while the menu is still opening.
TEST_F(MenuSimpleItemTest, ACustomElementTurnsNavigationIntoCommands)
{
    Screen("Custom",
        R"(<S><Logic name="RecordingLogic"/><CustomElement name="c" OnSelect="Sel" OnUp="U")"
        R"( OnDown="D" OnLeft="L" OnRight="R"/></S>)");
    Menu* open = MenuManager::Instance()->ShowMenu("Custom");
    MenuItem* c = open->FindItem("c", 0);
    MessageServer* server = MessageServer::Instance();
    for (const char* message : { "menu select", "menu up", "menu down", "menu left", "menu right" })
        EXPECT_EQ(c->OnMessage(server->GetMessageId(message), nullptr), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Sel()", "U()", "D()", "L()", "R()" }));
}

class MenuButtonGroupTest : public MenuSimpleItemTest
{
protected:
    // The fourth button lies inside the group element but names no group, which shows what counts
    // for membership.
    MenuButtonGroup* Group(bool wrap)
    {
        Load(std::string("<ButtonGroup name='g' wrapAround='") + (wrap ? "true" : "false")
            + "'><AdvancedButton name='a' group='g'/><AdvancedButton name='b' group='g'/>"
              "<AdvancedButton name='c' group='g'/><AdvancedButton name='d'/></ButtonGroup>");
        return Find<MenuButtonGroup>("g");
    }
};

// The count of 4 includes the button without a group attribute, so nesting decides. Making the
// second button current must reach the group, whose index becomes 1.
TEST_F(MenuButtonGroupTest, TheGroupHoldsItsAdvancedButtonsAndStartsAtTheFirst)
{
    MenuButtonGroup* g = Group(true);
    EXPECT_EQ(g->GetButtonCount(), 4);
    EXPECT_EQ(g->GetCurrent(), 0);
    EXPECT_TRUE(Find<MenuAdvancedButton>("a")->IsCurrentInGroup());
    EXPECT_FALSE(Find<MenuAdvancedButton>("b")->IsCurrentInGroup());
    Find<MenuAdvancedButton>("b")->MakeCurrentInGroup();
    EXPECT_EQ(g->GetCurrent(), 1);
}

TEST_F(MenuSimpleItemTest, AnAdvancedButtonInNoGroupCountsAsCurrentOneInAMissingGroupNever)
{
    Load("<AdvancedButton name='alone'/><AdvancedButton name='lost' group='nowhere'/>");
    EXPECT_TRUE(Find<MenuAdvancedButton>("alone")->IsCurrentInGroup());
    EXPECT_FALSE(Find<MenuAdvancedButton>("lost")->IsCurrentInGroup());
}

// From index 2 the next button, 3, is disabled, so the search goes on to 0 even with wrapping off.
// Stepping back from 0 finds nothing before it and stays.
TEST_F(MenuButtonGroupTest, SteppingSkipsDisabledButtonsAndWrapsOnlyWhenAsked)
{
    MenuButtonGroup* g = Group(false);
    menu->FindItem("d", 0)->Disable();
    g->SetCurrentButton(menu->FindItem("c", 0));
    g->SelectNextButton();
    EXPECT_EQ(g->GetCurrent(), 0) << "the disabled last button is skipped and the search goes on at the top";
    g->SelectPreviousButton();
    EXPECT_EQ(g->GetCurrent(), 0) << "without wrapping the first button stays";
}

// An item the group doesn't hold sets the index to the button count, one past the last, which is 0
// for an empty group. Code that reads the current button must therefore check the range, and a
// null button must not pass as the current one.
TEST_F(MenuButtonGroupTest, AButtonOutsideTheGroupLeavesNoCurrentButtonAndStepsStayInRange)
{
    Load("<ButtonGroup name='g'/><ButtonGroup name='other'/>");
    MenuButtonGroup* g = Find<MenuButtonGroup>("g");
    g->SetCurrentButton(Find<MenuButtonGroup>("other"));
    EXPECT_EQ(g->GetCurrent(), 0) << "an empty group: the count";
    EXPECT_FALSE(g->IsCurrentButton(nullptr));
    g->SelectNextButton();
    g->SelectPreviousButton();
    g->Update(0.01f);
    SUCCEED() << "an empty group reads no button";
}

TEST_F(MenuButtonGroupTest, TheArrowKeysStepTheGroupAndItsFlagsGoToItsButtons)
{
    MenuButtonGroup* g = Group(true);
    input.values[GameAction::MenuDown] = 1.0f;
    g->Update(0.01f);
    EXPECT_EQ(g->GetCurrent(), 1);
    // Down has to be let go, or it would still act together with Up. Two updates with Up take the
    // index from 1 to 0 and then round to 3.
    input.values.clear();
    input.values[GameAction::MenuUp] = 1.0f;
    g->Update(0.01f);
    g->Update(0.01f);
    EXPECT_EQ(g->GetCurrent(), 3) << "wraps to the last";
    // Hiding is handed on to the buttons while the group itself stays visible.
    g->Hide();
    EXPECT_FALSE(menu->FindItem("a", 0)->IsVisible());
    EXPECT_TRUE(g->IsVisible());
}

} // namespace
