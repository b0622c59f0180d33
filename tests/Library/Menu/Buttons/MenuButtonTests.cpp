/*
 * Loads buttons from small pieces of menu XML and checks their attributes, their selection and
 * click behaviour, and the picture they show. Most tests build a one-button menu through the
 * fixture and step it with Update, which carries state such as selection, tint and swelling over
 * to the sprites. The click test goes through the menu manager instead, because it needs a logic
 * object to receive commands and a real fade-in. Graphics run on a null device, so pictures are
 * told apart by size, texture rectangle or vertex colour.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Menu/Buttons/MenuAdvancedButton.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MenuButtonTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    void TearDown() override
    {
        // The menu goes first, while the fixture's services and the graphics manager its sprites
        // came from are still running.
        menu.reset();
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // A shown menu of one element; the first item is the button.
    template <class T = MenuButton> T* Make(const std::string& element)
    {
        // Each call writes screen B anew and replaces the menu, which destroys the item returned
        // by the call before. The cast is unchecked, so T must be the class that the element
        // creates.
        Screen("B", "<S>" + element + "</S>");
        menu.reset(Menu::Load("B"));
        menu->StartTransition(Menu::Shown);
        return static_cast<T*>(menu->GetItem(0));
    }

    // Delivers a named message without data straight to the item, bypassing the menu, and returns
    // the item's own answer.
    static int Send(MenuItem* item, const char* message)
    {
        return static_cast<int>(item->OnMessage(MessageServer::Instance()->GetMessageId(message), nullptr));
    }

    std::unique_ptr<Menu> menu;
};

// Colours are held as channels from 0 to 1, while the XML and the expectations use 0 to 255. The
// tolerance absorbs the rounding of that conversion.
void ExpectColor(const Color& c, int r, int g, int b, int a)
{
    EXPECT_NEAR(c.r * 255.0f, r, 0.01f);
    EXPECT_NEAR(c.g * 255.0f, g, 0.01f);
    EXPECT_NEAR(c.b * 255.0f, b, 0.01f);
    EXPECT_NEAR(c.a * 255.0f, a, 0.01f);
}

// The width in texels of the texture rectangle the button's picture shows.
float ShownWidth(const MenuButton& button)
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    button.GetSprite()->GetTextureRect(x, y, width, height);
    return width;
}

// A colour given with three numbers gets alpha 255. One that is left out keeps its default: white
// for the disabled button tint, and 254, 236, 41 for the highlight.
TEST_F(MenuButtonTest, ColoursReadThreeOrFourNumbers)
{
    MenuButton* b = Make(R"(<Button color="10,20,30" disabledColor="1,2,3,4" highlightColor="5,6,7"/>)");
    ExpectColor(b->GetColor(), 10, 20, 30, 255);
    ExpectColor(b->GetDisabledColor(), 1, 2, 3, 4);
    ExpectColor(b->GetHighlightColor(), 5, 6, 7, 255);
    ExpectColor(b->GetDisabledButtonColor(), 255, 255, 255, 255);
    MenuButton* plain = Make("<Button/>");
    ExpectColor(plain->GetHighlightColor(), 254, 236, 41, 255);
}

TEST_F(MenuButtonTest, TexturePathsWithoutTheContentAliasComeFromTheScreensFolder)
{
    EXPECT_STREQ(Make(R"(<Button texture="<CP>\Art\b.tga"/>)")->GetTexturePath().CStr(), "<CP>\\Art\\b.tga");
    EXPECT_STREQ(Make(R"(<Button texture="b.tga"/>)")->GetTexturePath().CStr(), "<CP>\\Menu\\Screens\\<TP>\\b.tga");
}

TEST_F(MenuButtonTest, AlignmentsAreReadWithoutCaseAndOthersAreWarnedAbout)
{
    // The capture must exist before the button is made, because the warning is written while the
    // XML is being read. An unknown alignment leaves the value at 0.
    ConsoleCapture console;
    MenuButton* b = Make(R"(<Button halign="Diagonal" valign="TOP"/>)");
    EXPECT_TRUE(console.Contains("MenuButton::Create: Unknown halign parameter: Diagonal\n"));
    EXPECT_EQ(b->GetHAlign(), 0);
    EXPECT_EQ(b->GetVAlign(), 3);
    EXPECT_EQ(Make(R"(<Button halign="Right"/>)")->GetHAlign(), 1);
}

// The swell takes 0.15 s each way and stops at 1 + highlightScale. The hit area is already larger
// than the picture before selection, by half of that scale: 100 becomes 105, and centring it moves
// the left edge from 200 to 197.5.
TEST_F(MenuButtonTest, ASelectedButtonSwellsInAFractionOfASecondAndShrinksBack)
{
    MenuButton* b = Make(
        R"(<Button position="200,200" size="100,50" texture="b.tga" textureRect="0,0,100,50" highlightScale="0.1"/>)");
    // No time passes, but the update is needed for the area to be worked out before it is read.
    b->Update(0.0f);
    const Rect& hit = b->GetLogicalArea();
    EXPECT_FLOAT_EQ(hit.width, 105.0f);
    EXPECT_FLOAT_EQ(hit.x, 197.5f) << "the hit area is centred on the picture";
    EXPECT_TRUE(b->IsPointInside(198, 199));
    EXPECT_FALSE(b->IsPointInside(196, 199));

    b->Select();
    b->Update(0.075f);
    EXPECT_GT(b->GetButtonScale().x, 1.0f);
    EXPECT_LT(b->GetButtonScale().x, 1.1f);
    b->Update(0.075f);
    EXPECT_FLOAT_EQ(b->GetButtonScale().x, 1.1f);
    // At full scale the picture is 110 wide, 10 more than before, so its left edge moves 5 to the
    // left of 200.
    EXPECT_FLOAT_EQ(b->GetSprite()->GetPosition().x, 195.0f) << "it swells about the middle of its area";
    b->Update(1.0f);
    // A long further update leaves the scale at its limit instead of letting it grow on.
    EXPECT_FLOAT_EQ(b->GetButtonScale().x, 1.1f);
    b->Deselect();
    b->Update(0.15f);
    EXPECT_FLOAT_EQ(b->GetButtonScale().x, 1.0f);
}

// A click needs both a finished transition and a selected button; otherwise the message is
// answered with 0 and no command runs. The commands in OnSelect run from left to right until one
// answers -1, which ends the list and becomes the answer of the click, so B is not sent.
TEST_F(MenuButtonTest, OnlyASelectedIdleButtonClicksAndTheClickAnswersForItsCommand)
{
    Screen("Click", R"(<S><Logic name="RecordingLogic"/><Button name="b" OnSelect="A;Stop;B"/></S>)");
    Menu* open = MenuManager::Instance()->ShowMenu("Click");
    Logic().answers["Stop"] = -1;
    auto* b = static_cast<MenuButton*>(open->FindItem("b", 0));
    b->Select();
    EXPECT_EQ(Send(b, "menu select"), 0) << "still fading in";
    Settle();
    b->Deselect();
    EXPECT_EQ(Send(b, "menu select"), 0) << "not selected";
    b->Select();
    ConsoleCapture console;
    EXPECT_EQ(Send(b, "menu select"), -1);
    EXPECT_TRUE(console.Contains("Button selected.\n"));
    EXPECT_TRUE(console.Contains("buttonClick"));
    EXPECT_EQ(Messages(), (std::vector<std::string> { "A()", "Stop()" }));
}

TEST_F(MenuButtonTest, ADisabledButtonIsTintedAndCannotBeSelected)
{
    MenuButton* b
        = Make(R"(<Button enabled="false" texture="b.tga" textureRect="0,0,10,10" disabledButtonColor="10,20,30"/>)");
    // The tint reaches the sprite's vertices during Update, so a change of the enabled state shows
    // only after the next one.
    b->Update(0.01f);
    EXPECT_FALSE(b->IsSelectable());
    ExpectColor(b->GetSprite()->GetVertexColor(0), 10, 20, 30, 255);
    b->SetEnabled(true);
    b->Update(0.01f);
    ExpectColor(b->GetSprite()->GetVertexColor(0), 255, 255, 255, 255);
}

// With a second picture present, the highlight replaces that one and leaves the main picture
// alone. The widths 10, 20 and 30 identify the textures, and deselecting puts the 30 wide picture
// back.
TEST_F(MenuButtonTest, TheHighlightTextureTakesTheSecondPictureWhenThereIsOne)
{
    MenuButton* b = Make(R"(<Button texture="a.tga" textureRect="0,0,10,10" highlightTexture="h.tga"
        highlightRect="0,0,20,20" additionalTexture="x.tga" additionalRect="0,0,30,30"/>)");
    b->Select();
    EXPECT_FLOAT_EQ(b->GetAdditionalSprite()->GetSize().x, 20.0f);
    EXPECT_FLOAT_EQ(b->GetSprite()->GetSize().x, 10.0f);
    b->Deselect();
    EXPECT_FLOAT_EQ(b->GetAdditionalSprite()->GetSize().x, 30.0f);
}

TEST_F(MenuButtonTest, AnAdvancedButtonFlashesWhenPressedAndShowsItsDisabledPicture)
{
    auto* b = Make<MenuAdvancedButton>(R"(<AdvancedButton position="100,100" texture="a.tga" textureRect="0,0,50,50"
        disabledTexture="d.tga" disabledRect="0,0,40,40" pressedTexture="p.tga" pressedRect="0,0,30,30"
        group="nowhere"/>)");
    EXPECT_TRUE(b->HasDisabledTexture());
    EXPECT_TRUE(b->IsInGroup());
    b->Update(0.0f);
    // The button covers 100 to 150 in both directions, so a pointer at 120, 120 is over it when
    // the press is reported.
    input.values[GameAction::MenuButton] = 1.0f;
    input.values[GameAction::PointerX] = 120.0f;
    input.values[GameAction::PointerY] = 120.0f;
    b->Update(0.01f);
    EXPECT_TRUE(b->IsPressedFlashing());
    EXPECT_FLOAT_EQ(ShownWidth(*b), 30.0f);
    // This outlasts the flash. The input still says the button is held, so the next update would
    // start a second flash if holding counted as pressing.
    b->Update(0.2f);
    b->Update(0.01f);
    EXPECT_FALSE(b->IsPressedFlashing()) << "a held button flashes once";
    b->Disable();
    b->Update(0.01f);
    EXPECT_FLOAT_EQ(ShownWidth(*b), 40.0f);
}

} // namespace
