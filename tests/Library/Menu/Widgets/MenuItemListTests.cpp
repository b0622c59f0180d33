/*
 * Checks the scrolling item list and the clip area with null graphics and no font, so that layout
 * depends on numbers given in the XML. Open puts a widget on a fresh screen, and List fills an
 * item list with a given number of entries. The tests then select, scroll or move the pointer and
 * compare the visible range, the arrow states and the messages that reached the logic.
 */
#include "Support/MenuFixture.h"

#include "Library/Input/GameActions.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuClipArea.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/Text/TextDisplay.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Without a font every entry is 0 high; itemOffset alone spaces them, 20
// apart, so a list 50 high holds three entries.
class MenuItemListTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
    }
    // Rendering a clip area leaves clipping switched on in the shared TextDisplay, so it is
    // switched off here before the rest is taken down.
    void TearDown() override
    {
        TextDisplay::Instance()->SetClipping(false);
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // Resets the manager first, since ShowMenu gives null while menus are open. Widgets from an
    // earlier call go with their menu and must not be used afterwards.
    Menu* Open(const std::string& items)
    {
        MenuManager::Instance()->Reset();
        Settle();
        Screen("List", R"(<S><Logic name="RecordingLogic"/>)" + items + "</S>");
        Menu* open = MenuManager::Instance()->ShowMenu("List");
        Settle();
        return open;
    }
    MenuItemList* List(int count)
    {
        Menu* open = Open(R"(<ItemList name="itemList" position="10,10" size="100,50" itemOffset="20"/>)");
        auto* list = static_cast<MenuItemList*>(open->FindItem("itemList", 0));
        std::vector<String> texts;
        for (int i = 0; i < count; ++i)
            texts.emplace_back(String::FromFormat("entry %d", i));
        list->SetItems(texts);
        return list;
    }
    // Counts selection messages alone, so other commands in the record don't disturb the number.
    static int Selections()
    {
        const std::vector<std::string> got = Messages();
        return static_cast<int>(std::count(got.begin(), got.end(), "ListItemSelected()"));
    }
};

// Entries at 0 and 20 fit into the height of 50. Stepping back from the first goes to the last and
// stepping on returns to the first, with one message for each change.
TEST_F(MenuItemListTest, EntriesThatFitHideTheArrowsAndTheSelectionWraps)
{
    MenuItemList* list = List(2);
    EXPECT_TRUE(list->IsAllVisible());
    EXPECT_EQ(list->GetUpButtonState(), MenuItemList::ArrowHidden);
    EXPECT_EQ(list->GetDownButtonState(), MenuItemList::ArrowHidden);
    list->SelectPrevious();
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    list->SelectNext();
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(Selections(), 2);
}

// Entries start at 0, 20, 40, 60 and 80, and the first three fit. At the top there is nothing
// above, so the up arrow is disabled, not hidden.
TEST_F(MenuItemListTest, MoreEntriesThanFitShowTheArrowsAndACentredWholeRun)
{
    MenuItemList* list = List(5);
    EXPECT_FALSE(list->IsAllVisible());
    EXPECT_EQ(list->GetUpButtonState(), MenuItemList::ArrowDisabled);
    EXPECT_EQ(list->GetDownButtonState(), MenuItemList::ArrowNormal);
    EXPECT_TRUE(list->IsShown(2));
    EXPECT_FALSE(list->IsShown(3));
    // The run 0..40 sits in a text rectangle 57 high: 8.5 above and below.
    EXPECT_FLOAT_EQ(list->GetEntryRect(0).y, 8.5f);
}

TEST_F(MenuItemListTest, StepPastTheLastShownEntryFlashesTheArrowAndBringsTheNextIn)
{
    MenuItemList* list = List(5);
    list->SelectNext();
    list->SelectNext();
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    // Entry 3 lies below the visible run 0 to 2, so the run moves to 1 to 3. The list is now laid
    // out upwards from its bottom entry, which is why IsTopDown turns false.
    list->SelectNext();
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    EXPECT_TRUE(list->IsShown(3));
    EXPECT_FALSE(list->IsShown(0));
    EXPECT_FALSE(list->IsTopDown());
    EXPECT_EQ(list->GetDownButtonState(), MenuItemList::ArrowHighlighted);
    // The highlight is brief: an update of 0.2 is enough to end it.
    list->Update(0.2f);
    EXPECT_EQ(list->GetDownButtonState(), MenuItemList::ArrowNormal);
}

// With three entries, 3 is one past the end and -1 one before the start; both leave the selection
// alone and send no message. An empty list must get through stepping, scrolling, updating and
// drawing without an entry to refer to.
TEST_F(MenuItemListTest, SelectingOutsideTheEntriesOrInAnEmptyListDoesNothing)
{
    MenuItemList* list = List(3);
    list->SelectEntry(3, true);
    list->SelectEntry(-1, true);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(Selections(), 0);
    MenuItemList* empty = List(0);
    EXPECT_EQ(empty->GetUpButtonState(), MenuItemList::ArrowHidden);
    empty->SelectNext();
    empty->SelectPrevious();
    empty->ScrollDown();
    empty->ScrollUp();
    empty->Update(0.01f);
    empty->Render();
    EXPECT_EQ(Selections(), 0);
}

TEST_F(MenuItemListTest, ScrollingDownWithTheLastEntryShownKeepsItAtTheBottom)
{
    MenuItemList* list = List(4);
    // Entries 0 to 2 are shown, so scrolling brings in entry 3 as the anchor at the bottom.
    // RefreshLayout comes before the checks so that they see the new layout. A second scroll finds
    // no further entry and keeps the anchor at 3.
    list->ScrollDown();
    list->RefreshLayout();
    EXPECT_EQ(list->GetAnchorIndex(), 3);
    list->ScrollDown();
    list->RefreshLayout();
    EXPECT_EQ(list->GetAnchorIndex(), 3);
    EXPECT_TRUE(list->IsShown(3));
    list->ScrollUp();
    list->RefreshLayout();
    EXPECT_TRUE(list->IsTopDown());
}

TEST_F(MenuItemListTest, TheMouseOverAnEntrySelectsItAndHoldsTheKeys)
{
    MenuItemList* list = List(5);
    const Rect text = list->GetTextRect();
    input.values[GameAction::PointerX] = text.x; // entries are 0 wide without a font
    // Entry rectangles are relative to the text rectangle, so its y is added to get a screen
    // position.
    input.values[GameAction::PointerY] = text.y + list->GetEntryRect(1).y;
    list->Update(0.01f);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(Selections(), 1);
    // Keys can't move the selection while the pointer rests on the selected entry.
    list->SelectNext();
    EXPECT_EQ(list->GetSelectedIndex(), 1) << "the mouse rests on the selection";
}

TEST_F(MenuItemListTest, AClipAreaClipsLaterTextAndTurnsTheWheelIntoCommands)
{
    Menu* open = Open(R"(<ClipArea name="c" position="100,100" size="50,50" enable="TRUE" scrollEverywhere="false")"
                      R"( OnWheelUp="Up" OnWheelDown="Down"/>)");
    auto* clip = static_cast<MenuClipArea*>(open->FindItem("c", 0));
    // Drawing the area sets the clip rectangle and leaves it in force for text drawn later.
    clip->Render();
    EXPECT_TRUE(TextDisplay::Instance()->IsClipping());
    EXPECT_EQ(TextDisplay::Instance()->GetClipRect(), Rect(100, 100, 50, 50));
    // With scrollEverywhere off, the wheel counts only inside the area, x and y from 100 to 150;
    // the pointer is moved to 120,120 afterwards.
    input.values[GameAction::WheelUp] = 1.0f;
    clip->Update(0.01f);
    EXPECT_TRUE(Messages().empty()) << "the mouse is outside";
    input.values[GameAction::PointerX] = 120.0f;
    input.values[GameAction::PointerY] = 120.0f;
    clip->Update(0.01f);
    // Without this the wheel would still read as turned up in the next update, and "Up" could be
    // sent again. MenuScrollDown then shows that the scroll action works like the wheel.
    input.values.erase(GameAction::WheelUp);
    input.values[GameAction::MenuScrollDown] = 1.0f;
    clip->Update(0.01f);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "Up()", "Down()" }));
}

} // namespace
