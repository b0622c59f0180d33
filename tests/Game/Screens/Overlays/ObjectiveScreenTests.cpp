/*
 * Checks the objectives screen: which objectives it lists and in what order, how choosing a row or
 * going back moves between categories and descriptions, how the list scrolls, and what remains
 * after closing. The fixture marks all objectives as done, and a test reopens just those it needs
 * before pushing the screen. Messages go through the menu manager with a row number as text, as
 * the menu's own logic must pass them on to the screen. The last test needs no screen and calls
 * the static text and kind functions.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Data/ObjectiveTable.h"
#include "Game/Objectives/GameObjective.h"
#include "Game/Objectives/ObjectiveManager.h"
#include "Game/Screens/Overlays/ObjectiveHudScreenState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuMessage.h"
#include "Support/MenuFixture.h"
#include "Support/NullGraphics.h"

#include <string>

namespace {

std::string ScreenXml()
{
    std::string xml = R"(<S><Logic name="ObjectiveHudScreenLogic"/><StaticText name="scrollText" text="%MessageBoxBody%"/>)"
                      R"(<Slider name="scrollBar" vertical="true" minValue="0" maxValue="3" stepValue="1" value="3" )"
                      R"(OnIncrease="OnUp" OnDecrease="OnDown"/>)";
    // The rows follow RowCount, so the layout keeps matching the screen if that constant changes.
    // Row 0 becomes the button objective0 with the text variable of the same name.
    for (int r = 0; r < ObjectiveHudScreenState::RowCount; ++r) {
        xml += "<Button name=\"objective" + std::to_string(r) + "\" text=\"%objective" + std::to_string(r) + "%\"/>";
        xml += "<Image name=\"objectiveImage" + std::to_string(r) + "\"/>";
    }
    return xml + "</S>";
}

class ObjectiveScreen : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
        Screen(ObjectiveHudScreenState::MenuName, ScreenXml());
        folder.Write("objectives.csv", "ID;Text\r25001;Nothing to do\r");
        TextManager::Instance()->LoadFile("<CP>/objectives.csv");
        // Clears the field: whatever a new game leaves open would otherwise show up in the lists.
        for (int i = 0; i < ObjectiveManager::ObjectiveCount; ++i)
            GameData::Instance()->SetObjectiveState(i, ObjectiveState::Done);
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            while (OverlayState* screen = MainProgram::Instance()->FindOverlay("ObjectiveHudScreenState"))
                MainProgram::Instance()->RemoveOverlay(screen);
            // The objectives belong to a shared manager and outlive the test, so each field that
            // Open() or a test may set goes back to zero.
            for (int i = 0; i < ObjectiveManager::ObjectiveCount; ++i) {
                GameObjective& objective = *ObjectiveManager::Instance()->GetObjective(i);
                objective.text = objective.description = objective.priority = 0;
                objective.category = objective.childCategory = 0;
                objective.hasProgress = false;
                objective.progress = 0.0f;
            }
        }
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        Cursor::Instance()->Show();
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // An open objective; its name is text 1000 + index, its description 2000 + index.
    static void Open(int index, int priority, int category, int childCategory)
    {
        GameObjective& objective = *ObjectiveManager::Instance()->GetObjective(index);
        objective.priority = priority;
        objective.category = category;
        objective.childCategory = childCategory;
        // The table written above has no entry for these ids, so tests compare with whatever
        // GetText returns for them.
        objective.text = 1000 + index;
        objective.description = 2000 + index;
        GameData::Instance()->SetObjectiveState(index, ObjectiveState::New);
    }
    static ObjectiveHudScreenState* Push()
    {
        ConsoleCapture quiet;
        return static_cast<ObjectiveHudScreenState*>(
            MainProgram::Instance()->PushOverlay("ObjectiveHudScreenState", StateParameters()));
    }
    static std::vector<int> Listed(const ObjectiveHudScreenState& screen)
    {
        std::vector<int> indices;
        for (const ObjectiveScreenEntry& entry : screen.GetEntries())
            indices.push_back(entry.objectiveIndex);
        return indices;
    }
    // The argument carries the row as text. The message lives on the stack and is valid only
    // during the call.
    static intptr_t Send(const char* name, const char* argument = "")
    {
        MenuMessage message;
        message.menu = Top();
        message.argument = argument;
        return MenuManager::Instance()->OnMessage(Id(name), &message);
    }

    HandInput input;
};

TEST_F(ObjectiveScreen, ItOpensOnTheFirstDescriptionListsByPriorityAndWalksTheCategories)
{
    // Objectives 3 and 5 sit in the root category 0. Objective 3 leads to category 1, which holds
    // objective 7.
    Open(3, 5, 0, 1);
    Open(5, 9, 0, 0);
    Open(7, 1, 1, 0);
    ObjectiveHudScreenState* screen = Push();
    EXPECT_EQ(Listed(*screen), (std::vector<int> { 5, 3 })) << "highest priority first, root only";
    EXPECT_EQ(screen->GetDescriptionShown(), 1) << "the first row has no children: its description";
    EXPECT_EQ(Shown("%MessageBoxBody%"), TextManager::Instance()->GetText(2005).CStr());
    for (int index : { 3, 5, 7 })
        EXPECT_FALSE(GameData::Instance()->IsObjectiveNew(index)) << "every shown objective, any category";
    EXPECT_FALSE(GameData::Instance()->HasObjectiveMarker());

    // Going back happens in two steps: the first closes the description and keeps the category,
    // and a later one moves to the parent category.
    EXPECT_EQ(Send("GoBack"), MessageAnswer::Handled) << "the menu's logic hands it to the screen";
    EXPECT_EQ(screen->GetDescriptionShown(), 0);
    EXPECT_EQ(screen->GetCategory(), 0) << "back to the same list";
    // Row 1 holds objective 3, second by priority. The name is searched for within the row, which
    // may contain more than that.
    EXPECT_NE(Shown("%objective1%").find(TextManager::Instance()->GetText(1003).CStr()), std::string::npos);
    EXPECT_TRUE(Top()->FindItem("objective1", 0)->IsEnabled());
    EXPECT_FALSE(Top()->FindItem("objective2", 0)->IsEnabled()) << "an empty row";

    // Row 1 is objective 3. It has a child category, so choosing it opens that list and no
    // description.
    Send("OnTextButtonClick", "1");
    EXPECT_EQ(screen->GetCategory(), 1);
    EXPECT_EQ(Listed(*screen), (std::vector<int> { 7 }));
    // Row 4 is a number but lies beyond the single entry, and "x" is no number at all. Both must
    // be ignored.
    Send("OnTextButtonClick", "4");
    Send("OnTextButtonClick", "x");
    EXPECT_EQ(screen->GetDescriptionShown(), 0) << "rows that hold nothing choose nothing";
    Send("GoBack");
    EXPECT_EQ(screen->GetCategory(), 0);
    Send("GoBack");
    EXPECT_EQ(screen->GetCategory(), 0) << "from the root, to the root";
}

TEST_F(ObjectiveScreen, TheFirstRowStaysWithinTheListAndTheRowsShowFromIt)
{
    // Priorities fall from 20 to 10, so the list order equals the index order.
    for (int index = 0; index < 11; ++index)
        Open(index, 20 - index, 0, 0);
    ObjectiveHudScreenState* screen = Push();
    // The screen opens on the first description, so the list has to be brought back first.
    Send("GoBack");
    // Eleven entries with a largest first row of 3 means that eight are on view at once.
    EXPECT_EQ(screen->GetLargestFirstRow(), 3);
    // 5 is cut to 3, so the top row then shows objective 3 with text 1003. Below zero the value is
    // cut to 0.
    screen->SetFirstRow(5);
    EXPECT_EQ(screen->GetFirstRow(), 3);
    EXPECT_NE(Shown("%objective0%").find(TextManager::Instance()->GetText(1003).CStr()), std::string::npos);
    screen->SetFirstRow(-2);
    EXPECT_EQ(screen->GetFirstRow(), 0);

    Top()->SelectItem("objective0");
    screen->OnNavigateUp(Top());
    EXPECT_EQ(screen->GetFirstRow(), 0);
    EXPECT_STREQ(Top()->GetSelectedItemName().CStr(), "objective0") << "nothing above the first row";
    screen->OnNavigateDown(Top());
    EXPECT_STREQ(Top()->GetSelectedItemName().CStr(), "objective1") << "elsewhere the selection moves";
}

TEST_F(ObjectiveScreen, WithoutObjectivesOneRowSaysSoAndChoosingItDoesNothing)
{
    ObjectiveHudScreenState* screen = Push();
    // With everything done the list still has one entry, which carries the message from text 25001
    // and no objective.
    ASSERT_EQ(screen->GetEntries().size(), 1u);
    EXPECT_STREQ(screen->GetEntries()[0].text.CStr(), "Nothing to do");
    EXPECT_EQ(screen->GetDescriptionShown(), 0);
    Send("OnTextButtonClick", "0");
    EXPECT_EQ(screen->GetDescriptionShown(), 0);
    EXPECT_FALSE(Top()->FindItem("objective0", 0)->IsEnabled());
}

TEST_F(ObjectiveScreen, KeyFourClosesAtOnceAndTheScreenLeavesNoHandlersBehind)
{
    Open(2, 1, 0, 0);
    // Hidden first, so that the end of the test can show that the screen restores the earlier
    // state.
    Cursor::Instance()->Hide();
    ObjectiveHudScreenState* screen = Push();
    EXPECT_TRUE(Cursor::Instance()->IsVisible());
    // The screen registers its handlers with the shared menu manager. Any left behind would be
    // called after the screen is gone.
    EXPECT_EQ(MenuManager::Instance()->LeftPressed.Count(), 1);
    EXPECT_FALSE(screen->IsPauseAllowed());
    input.values[GameAction::Key4] = 1.0f;
    EXPECT_TRUE(screen->Update(0.01f));
    EXPECT_FALSE(screen->IsActive()) << "the menu is gone without fading";
    ConsoleCapture quiet;
    // The menu is already closed, but the overlay still exists; the handler counts and the pointer
    // are checked after its removal.
    MainProgram::Instance()->RemoveOverlay(screen);
    EXPECT_EQ(MenuManager::Instance()->LeftPressed.Count(), 0);
    EXPECT_EQ(MenuManager::Instance()->DownPressed.Count(), 0);
    EXPECT_FALSE(Cursor::Instance()->IsVisible());
}

// Runs without the fixture, so it has to undo its changes to the shared objective and game data
// itself.
TEST(ObjectiveEntries, ProgressIsShownInPercentAndTheKindFollowsTheState)
{
    GameObjective& objective = *ObjectiveManager::Instance()->GetObjective(4);
    objective.text = 999999;
    objective.hasProgress = true;
    objective.progress = 0.456f;
    const std::string text = ObjectiveHudScreenState::EntryText(4).CStr();
    // 0.456 gives 45.6 percent, which is cut to 45 and not rounded to 46. The suffix is five
    // characters long, so the last five are compared.
    EXPECT_EQ(text.substr(text.size() - 5), " (45)");
    objective.hasProgress = false;
    objective.text = 0;
    GameData::Instance()->SetObjectiveState(4, ObjectiveState::OpenB);
    EXPECT_EQ(ObjectiveHudScreenState::EntryKind(4), 2);
    GameData::Instance()->SetObjectiveState(4, ObjectiveState::OpenA);
    EXPECT_EQ(ObjectiveHudScreenState::EntryKind(4), 3);
    GameData::Instance()->SetObjectiveState(4, ObjectiveState::New);
    EXPECT_EQ(ObjectiveHudScreenState::EntryKind(4), 0);
    // The state is still New here: the same state gives kind 0 without a child category and kind 1
    // with one.
    objective.childCategory = 2;
    EXPECT_EQ(ObjectiveHudScreenState::EntryKind(4), 1);
    objective.childCategory = 0;
    GameData::Instance()->ResetNewGame();
}

} // namespace
