/*
 * Checks that a message box takes its images, offsets, areas and buttons from a layout file, and
 * that its focus, mouse handling and two answers follow from them. SetUp writes that layout and a
 * text table into the test folder, Open shows a one-box screen with the attributes a test passes
 * in, and Send delivers a message by its name. A recording logic sits on the same screen, so
 * Messages() tells which commands the box ran. The layout must be written before Open, and a
 * second Open resets the menu manager, so a test uses the earlier box no further.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Buttons/MenuTextButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

namespace {

// Two icons (four entries), a big and a small variant, the four buttons.
constexpr const char* Layout = R"(<MessageBox>
  <Images Texture="box.tga">
    <Image name="backgroundBig" textureRect="0,0,200,100" scale="2"/>
    <Image name="twoButtonsOverlayBig" textureRect="0,100,50,50" scale="1"/>
    <Image name="backgroundSmall" textureRect="0,0,20,10" scale="1"/>
    <Image name="twoButtonsOverlaySmall" textureRect="0,0,5,5"/>
  </Images>
  <PositionOffsets>
    <Offset name="firstOffsetBig" offset="10,50"/>
    <Offset name="secondOffsetBig" offset="300,50"/>
    <Offset name="firstTextOffsetBig" offset="150,120"/>
    <Offset name="firstOffsetSmall" offset="1,1"/>
  </PositionOffsets>
  <Areas><TitleArea rect="1,2,3,4"/><BodyArea rect="5,6,7,8"/></Areas>
  <PcIconAreas><I Rect="0,0,10,10"/><I Rect="10,0,10,10"/><I Rect="20,0,10,10"/><I Rect="30,0,10,10"/></PcIconAreas>
  <PcButtons>
    <FirstButton size="40,40"/><SecondButton size="40,40"/>
    <FirstTextButton/><SecondTextButton/>
  </PcButtons>
</MessageBox>)";

class MenuMessageBoxTest : public MenuFixture
{
protected:
    // The text table holds a row such as 11058;T11058 for each id, ended by a carriage return, so
    // the text on a button shows which id it was looked up by.
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
        folder.Write("Menu/Settings/MessageBox.xml", Layout);
        std::string table;
        for (int id : { 11050, 11054, 11058, 11060 })
            table += std::to_string(id) + ";T" + std::to_string(id) + "\r";
        folder.Write("box_texts.csv", table);
        ASSERT_TRUE(TextManager::Instance()->LoadFile("<CP>\\box_texts.csv"));
    }
    // Undoes SetUp from the top down: the texts go first and graphics exits last, after the
    // fixture's own TearDown.
    void TearDown() override
    {
        TextManager::Instance()->Clear();
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // The attributes are pasted into the MessageBox element as they stand, so they bring their own
    // quotes. The second Settle lets the new menu finish opening before the box is handed out. The
    // cast is unchecked and relies on the named item being a message box.
    MenuMessageBox* Open(const std::string& attributes)
    {
        Screen("Box", R"(<S><Logic name="RecordingLogic"/><MessageBox name="MessageBox" )" + attributes + "/></S>");
        MenuManager::Instance()->Reset();
        Settle();
        Menu* open = MenuManager::Instance()->ShowMenu("Box");
        Settle();
        return static_cast<MenuMessageBox*>(open->FindItem("MessageBox", 0));
    }

    static int Send(MenuItem* item, const char* message, void* param = nullptr)
    {
        return static_cast<int>(item->OnMessage(MessageServer::Instance()->GetMessageId(message), param));
    }
};

Rect RectOf(const float* r)
{
    return Rect(r[0], r[1], r[2], r[3]);
}

// A box without a type is the big variant. Its size of 400 x 200 is the 200 x 100 texture
// rectangle times the scale of 2, and its first button stands at the box position plus
// firstOffsetBig: 100 + 10 and 50 + 50 give 110, 100. An area name the box doesn't know gives back
// its own rectangle.
TEST_F(MenuMessageBoxTest, TheLayoutFileGivesTheVariantsImagesOffsetsAndAreas)
{
    MenuMessageBox* box = Open(R"(position="100,50")");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsBig());
    EXPECT_EQ(RectOf(box->GetRect()), Rect(100, 50, 400, 200));
    EXPECT_EQ(box->GetArea("titleArea"), Rect(1, 2, 3, 4));
    EXPECT_EQ(box->GetArea("bodyArea"), Rect(5, 6, 7, 8));
    EXPECT_EQ(box->GetArea("other"), RectOf(box->GetRect()));
    EXPECT_EQ(box->GetFirstButton()->GetPosition(), Vector2(110, 100));
    EXPECT_FALSE(box->IsOverlayShown()) << "no second icon";
    EXPECT_FALSE(box->GetSecondButton()->IsVisible());
    // Two entries belong to an icon, so icon 1 with the flag set reads entry 1 * 2 + 1 = 3, the
    // one at x = 30.
    EXPECT_EQ(box->GetIconArea(1, true), Rect(30, 0, 10, 10));

    MenuMessageBox* small = Open(R"(type="SMALL")");
    EXPECT_FALSE(small->IsBig());
    EXPECT_EQ(small->GetBackground()->GetSize(), Vector2(20, 10));
    EXPECT_EQ(small->GetButtonsOverlay()->GetSize(), Vector2(0, 0)) << "no scale: size zero";
    EXPECT_EQ(small->GetOffset("first"), Vector2(1, 1));
}

// Type 2 as first and type 3 as second give the commands OnYes and OnNo, but a command from the
// screen file wins over the one of the type. A second type of 9 leaves the box with one button.
TEST_F(MenuMessageBoxTest, SetButtonsChoosesTheAnswersAndKeepsAGivenCommand)
{
    MenuMessageBox* box = Open("");
    box->SetButtons(2, 3);
    EXPECT_STREQ(box->GetFirstCommand().CStr(), "OnYes;CloseImmediately");
    EXPECT_STREQ(box->GetSecondCommand().CStr(), "OnNo;CloseImmediately");
    EXPECT_STREQ(box->GetFirstTextButton()->GetText().CStr(), "T11058");
    EXPECT_TRUE(box->IsOverlayShown());
    EXPECT_TRUE(box->GetSecondButton()->IsVisible());

    MenuMessageBox* given = Open(R"(firstCommand="Mine" secondIcon="0")");
    given->SetButtons(2, 9);
    EXPECT_STREQ(given->GetFirstCommand().CStr(), "Mine");
    EXPECT_FALSE(given->IsOverlayShown());
    EXPECT_FALSE(given->GetSecondButton()->IsVisible());
    EXPECT_FALSE(given->GetSecondButton()->IsEnabled());
    // The call before has hidden and disabled the second button, so a later second answer must
    // enable it again.
    given->SetButtons(0, 3);
    EXPECT_TRUE(given->GetSecondButton()->IsEnabled());
    given->SetButtons(77, 9);
    EXPECT_EQ(given->GetFirstIcon(), 2) << "unknown types take the last row";
}

// Disabling covers the buttons and their text buttons but leaves visibility alone: with two
// answers the second button stays in view, with one it must not appear.
TEST_F(MenuMessageBoxTest, DisablingTheButtonsRefusesBothAnswersAndLeavesAHiddenSecondHidden)
{
    MenuMessageBox* box = Open("");
    box->SetButtons(2, 3);
    box->DisableButtons();
    EXPECT_FALSE(box->GetFirstButton()->IsEnabled());
    EXPECT_FALSE(box->GetFirstTextButton()->IsEnabled());
    EXPECT_FALSE(box->GetSecondButton()->IsEnabled());
    EXPECT_FALSE(box->GetSecondTextButton()->IsEnabled());
    EXPECT_TRUE(box->GetSecondButton()->IsVisible());

    MenuMessageBox* single = Open("");
    single->SetButtons(2, 9);
    single->DisableButtons();
    EXPECT_FALSE(single->GetFirstButton()->IsEnabled());
    EXPECT_FALSE(single->GetSecondButton()->IsVisible());
}

// Without a focus the select is answered with 1 and runs nothing. Of the command
// OnNo;CloseImmediately the recording logic receives just OnNo().
TEST_F(MenuMessageBoxTest, SelectGoesToTheFocusedPairAndTheArrowsSwapIt)
{
    MenuMessageBox* box = Open("");
    box->SetButtons(2, 3);
    EXPECT_EQ(Send(box, "menu select"), 1) << "no focus";
    EXPECT_TRUE(Messages().empty());
    box->FocusFirst();
    Send(box, "menu right");
    EXPECT_EQ(box->GetFocus(), MenuMessageBox::FocusOnSecond);
    EXPECT_TRUE(box->GetSecondButton()->IsSelected());
    EXPECT_FALSE(box->GetFirstButton()->IsSelected());
    Send(box, "menu select");
    EXPECT_EQ(Messages(), (std::vector<std::string> { "OnNo()" }));
    box->Deselect();
    EXPECT_EQ(box->GetFocus(), MenuMessageBox::FocusOnNone);
    EXPECT_FALSE(box->GetSecondTextButton()->IsSelected());
}

// With no second answer there is no other pair, so an arrow must not move the focus to a hidden
// button.
TEST_F(MenuMessageBoxTest, WithOneButtonTheArrowsKeepTheFocus)
{
    MenuMessageBox* box = Open("");
    box->FocusFirst();
    Send(box, "menu left");
    EXPECT_EQ(box->GetFocus(), MenuMessageBox::FocusOnFirst);
}

TEST_F(MenuMessageBoxTest, TheMouseOverAButtonGivesItsPairTheFocus)
{
    MenuMessageBox* box = Open("");
    box->SetButtons(2, 3);
    // The box is updated before the rectangle is read. The point lies one unit inside the corner,
    // so it still hits the button when the casts below cut off its fraction.
    box->Update(0.0f);
    const Rect second = RectOf(box->GetSecondButton()->GetRect());
    float point[2] = { second.x + 1.0f, second.y + 1.0f };
    EXPECT_TRUE(box->IsOverButton(point[0], point[1]));
    Send(box, "mouse over", point);
    EXPECT_EQ(box->GetFocus(), MenuMessageBox::FocusOnSecond);
    box->Deselect();
    box->SelectButtonAt(static_cast<int>(point[0]), static_cast<int>(point[1]));
    EXPECT_EQ(box->GetFocus(), MenuMessageBox::FocusOnSecond);
    EXPECT_FALSE(box->IsOverButton(-50.0f, -50.0f));
}

TEST_F(MenuMessageBoxTest, AMissingLayoutOrPartIsLoggedAndTheBoxShownWithoutIt)
{
    // Replaces the layout from SetUp, and has to do so before Open reads it. The capture must
    // exist by then too, since the complaints are logged while the box is made.
    folder.Write("Menu/Settings/MessageBox.xml", "<MessageBox><Images Texture='box.tga'/></MessageBox>");
    ConsoleCapture console;
    MenuMessageBox* box = Open(R"(firstIcon="40" secondIcon="7")");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(console.Contains("has no <PcButtons>"));
    EXPECT_TRUE(console.Contains("has no <PcIconAreas>"));
    EXPECT_EQ(box->GetBackground(), nullptr);
    EXPECT_EQ(box->GetIconArea(40, false), Rect()) << "an icon past the list shows nothing";
    // Nothing is checked after these calls: they have to get through with no background, no button
    // settings and icon numbers beyond the list.
    box->SetButtons(2, 3);
    box->Update(0.01f);
    box->Render();

    folder.Write("Menu/Settings/MessageBox.xml", "not xml at all <");
    EXPECT_NE(Open(""), nullptr);
}

} // namespace
