/*
 * Plays through the academy's study and exam screens on the null graphics device, with a small
 * screen layout, items file and text table made for the tests. The fixture writes these before
 * Enter creates the state, so a test that needs other items or game data sets them first. Tests
 * then send the messages a button or key would send, call Step to let the screen follow, and
 * compare what is visible with the game data. Leaving the academy shows as a pending switch to
 * CityState, which is checked but not carried out.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Screens/Academy/AcademyMenuState.h"
#include "Game/Screens/ItemInfos/AcademyBookItemInfo.h"
#include "Game/Screens/ItemInfos/AcademyExamItemInfo.h"
#include "Library/Application/StateParameters.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The inventory numbers of the items that the file below calls BOOK_CATS and BOOK_DOGS.
constexpr int BookCats = 173;
constexpr int BookDogs = 174;

// The tests find items by name and read the values put in for the %...% texts, so both have to
// match what the state uses. On the scroll bar the minimum, 0, stands for the end of the text.
constexpr const char* AcademyScreen = R"(<S>
  <ItemList name="itemList" position="10,10" size="100,50" itemOffset="20"/>
  <Image name="itemImage"/><Image name="leftRectangle"/><Image name="rightRectangle"/>
  <StaticText name="nextExamText" text="x"/><StaticText name="nextExamName" text="%nextExamName%"/>
  <StaticText name="priceText" text="%priceText%"/><StaticText name="priceLabel" text="%priceLabel%"/>
  <StaticText name="availableLabel" text="%availableLabel%"/><StaticText name="availableText" text="%availableText%"/>
  <StaticText name="informationalText" text="%Informational%"/>
  <StaticText name="neutralInformationalText" text="%neutralInformational%"/>
  <StaticText name="itemName" text="%itemName%"/>
  <Image name="twoButtonsSocket"/><Image name="singleButtonSocket"/><Image name="bigRectangle"/>
  <StaticText name="scrollText" scrollable="true" text="%scrollText%"/>
  <Slider name="scrollBar" vertical="true" minValue="0" maxValue="10" stepValue="1"/>
  <Button name="answer1Button"/><Button name="answer2Button"/><Button name="answer3Button"/>
  <Image name="questionsRectangle"/><StaticText name="title" text="%title%"/>
  <StaticText name="outcomeText" text="%outcomeText%"/>
  <Button name="negativeButton" text="%negativeButton%"/><Button name="affirmativeButton" text="%affirmativeButton%"/>
</S>)";

// One book entry of the items file. Its texts take three ids in a row: cats with 500 has its name
// at 500, its description at 501 and its text at 502.
std::string Book(const char* name, const char* item, int id)
{
    return "DYNAMIC OBJECT START\nclass type: \"class AcademyBookItemInfo\"\n[AcademyBookItemInfo] \"" + std::string(name)
        + "\"\n{\n    \"ItemName\" \"" + item + "\"\n    \"NameId\" " + std::to_string(id) + "\n    \"DescriptionId\" "
        + std::to_string(id + 1) + "\n    \"TextId\" " + std::to_string(id + 2) + "\n}\n\n";
}

// The cats exam asks one question whose second answer is right; the dogs
// exam asks none.
const std::string Items = Book("cats", "BOOK_CATS", 500) + Book("dogs", "BOOK_DOGS", 510)
    + "DYNAMIC OBJECT START\nclass type: \"class AcademyExamItemInfo\"\n[AcademyExamItemInfo] \"catsExam\"\n{\n"
      "    \"ItemName\" \"QUALIFICATION_CATS\"\n    \"NameId\" 600\n    \"PositiveOutcomeId\" 601\n    \"Cost\" 100\n"
      "    \"QuestionsNumber\" 1\n    \"TextId\" 610\n"
      "    \"AnswerTextId\" 611\n    \"RightAnswer\" 0\n    \"AnswerTextId\" 612\n    \"RightAnswer\" 1\n"
      "    \"AnswerTextId\" 613\n    \"RightAnswer\" 0\n}\n\n"
      "DYNAMIC OBJECT START\nclass type: \"class AcademyExamItemInfo\"\n[AcademyExamItemInfo] \"dogsExam\"\n{\n"
      "    \"ItemName\" \"QUALIFICATION_DOGS\"\n    \"NameId\" 620\n    \"Cost\" 50\n    \"QuestionsNumber\" 0\n}\n";

class Academy : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        Screen("AcademyMenuState", AcademyScreen);
        Screen("AcademyMenuState_MessageConfirmQuitReading", "<S><Button name=\"yes\"/></S>");
        // Only the default: a test can write other items over it as long as it does so before
        // Enter.
        folder.Write("Settings/AcademyMenuState_Items.txt", Items);
        // Rows end with a carriage return. The cats exam has "%d%" in its name on purpose, to show
        // that names are not used as formats.
        folder.Write("academy.csv",
            "ID;Text\r500;Cats\r501;About cats\r502;Cat text\r510;Dogs\r511;About dogs\r512;Dog text\r"
            "600;The Cats %d% EXAM\r601;Well done\r610;Which?\r611;One\r612;Two\r613;Three\r620;Dogs exam\r"
            "70068;EUR %d\r200712;Finish\r200713;Finished\r200714;Leave\r200718;Passed\r200719;You passed.\r"
            "200720;Failed\r200721;You failed.\r200722;First pass %s.\r");
        TextManager::Instance()->LoadFile("<CP>/academy.csv");
        // The first-played hints are seen; one test clears them.
        GameData::Instance()->SetFirstPlayedShown("Study", true);
        GameData::Instance()->SetFirstPlayedShown("Qualification", true);
    }
    void TearDown() override
    {
        {
            // The state leaves while the main program and the graphics are still up; the graphics
            // manager goes last. The state is null if a test never called Enter.
            ConsoleCapture quiet;
            if (state != nullptr)
                state->Exit();
            state.reset();
        }
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // Replaces the earlier state without calling its Exit, so a test that enters twice has to call
    // Exit itself first. The parameters are set before Init, so the mode is known when the screen
    // is built.
    void Enter(const char* mode)
    {
        ConsoleCapture quiet;
        StateParameters parameters;
        parameters.Add("mode", mode);
        state = std::make_unique<AcademyMenuState>();
        state->SetParameters(parameters);
        state->Init();
    }
    // Delivers the message without an update. Where a screen change is expected, a Step has to
    // follow, and Step(0.0f) does so without moving the clock.
    intptr_t Send(const char* name) { return state->OnMessage(Id(name), nullptr); }
    void Step(float dt)
    {
        ConsoleCapture quiet;
        state->Update(dt);
    }
    // Looks in the topmost menu and expects the item to be there, so it is only of use while the
    // academy's own menu is on top.
    static bool Visible(const char* item) { return Top()->FindItem(item, 0)->IsVisible(); }
    static bool Enabled(const char* item) { return Top()->FindItem(item, 0)->IsEnabled(); }
    // The message the button would send now; the state changes it along with the screen.
    static String Command(const char* button)
    {
        return static_cast<MenuButton*>(Top()->FindItem(button, 0))->GetOnSelect();
    }

    std::unique_ptr<AcademyMenuState> state;
};

TEST_F(Academy, TheModeIsTheLastKnownOneAndWithoutOneStudyWithAWarning)
{
    // Modes are compared without regard to case. A later known mode replaces an earlier one, a
    // later unknown one does not, and the warning comes only if none was known.
    const struct {
        std::vector<std::string> modes;
        int expected;
        bool warns;
    } cases[] = {
        { { "Qualification" }, AcademyMenuState::Qualification, false },
        { { "qualification", "STUDY" }, AcademyMenuState::Study, false },
        { { "study", "exam" }, AcademyMenuState::Study, false },
        { { "exam" }, AcademyMenuState::Study, true },
        { {}, AcademyMenuState::Study, true },
    };
    for (const auto& c : cases) {
        StateParameters parameters;
        for (const std::string& mode : c.modes)
            parameters.Add("mode", mode.c_str());
        AcademyMenuState academy;
        ConsoleCapture console;
        academy.SetParameters(parameters);
        EXPECT_EQ(academy.GetMode(), c.expected);
        EXPECT_EQ(console.Text().find("!!Warning!! ShopMenuState, no mode selected.") != std::string::npos, c.warns);
    }
}

TEST_F(Academy, AFailedExamKeepsItsFeeAndIsOfferedAgainAtFullPrice)
{
    GameData::Instance()->SetItemCount(BookCats, 1);
    // Enough for two tries at 100 each: 250, then 150, then 50.
    GameData::Instance()->SetMoney(250);
    Enter("qualification");
    ASSERT_EQ(state->GetCurrentExam()->NameId, 600);
    EXPECT_EQ(Shown("%nextExamName%"), "The Cats %d% EXAM") << "the name is plain text, never a format";
    EXPECT_EQ(Shown("%priceText%"), "EUR 100");
    EXPECT_TRUE(Enabled("affirmativeButton"));
    EXPECT_EQ(Command("affirmativeButton"), "TakeExam");

    EXPECT_EQ(Send("TakeExam"), MessageAnswer::Handled);
    EXPECT_EQ(GameData::Instance()->GetMoney(), 150);
    // 0.4 and then 0.2 seconds: the first step stays within the half second, the second brings the
    // total to 0.6 and passes it.
    Step(0.4f);
    EXPECT_TRUE(Visible("priceText")) << "the overview stays half a second";
    Step(0.2f);
    EXPECT_TRUE(Visible("answer1Button"));
    // The question has to follow directly after the opening tag, at position 9.
    EXPECT_EQ(Shown("%scrollText%").find("Which?"), size_t(0) + std::string("<scale 1>").size());
    EXPECT_NE(Shown("%scrollText%").find("<scale 0.8>C</scale><br><scale 0.8>Three</scale>"), std::string::npos);

    // The first answer is wrong and there is only one question, so the failed result follows at
    // once.
    Send("Answer1");
    Step(0.0f);
    EXPECT_EQ(Shown("%title%"), "Failed");
    EXPECT_EQ(Command("affirmativeButton"), "FinishExam");
    Send("Answer2");
    EXPECT_EQ(state->GetQuestionIndex(), 1) << "no answer is counted past the last question";
    // The general confirm message carries out the button's current command, here FinishExam.
    Send("Affirmative");
    Step(0.0f);
    EXPECT_FALSE(GameData::Instance()->HasItem(GameData::QualificationCats));
    EXPECT_EQ(state->GetCurrentExam()->NameId, 600) << "the same exam again";
    EXPECT_EQ(GameData::Instance()->GetMoney(), 150);
    Send("TakeExam");
    EXPECT_EQ(GameData::Instance()->GetMoney(), 50) << "a retake charges again";
}

TEST_F(Academy, PassingMovesToTheNextExamAndPassingTheLastLeavesTheAcademy)
{
    GameData::Instance()->SetItemCount(BookCats, 1);
    GameData::Instance()->SetItemCount(BookDogs, 1);
    // Exactly the two fees, 100 and 50, so the second exam is paid with the last of the money.
    GameData::Instance()->SetMoney(150);
    Enter("qualification");
    Send("TakeExam");
    Step(0.6f);
    Send("Answer2");
    Step(0.0f);
    // The general sentence for passing, followed by the exam's own text 601.
    EXPECT_EQ(Shown("%outcomeText%"), "You passed. Well done");
    Send("FinishExam");
    Step(0.0f);
    EXPECT_TRUE(GameData::Instance()->HasItem(GameData::QualificationCats));
    ASSERT_EQ(state->GetCurrentExam()->NameId, 620);
    EXPECT_EQ(Shown("%nextExamName%"), "Dogs exam");

    Send("TakeExam");
    EXPECT_EQ(GameData::Instance()->GetMoney(), 0) << "money equal to the fee pays it";
    // 0.49 and 0.02 seconds lie on both sides of the half second. Since this exam has no
    // questions, the result follows the overview directly and counts as passed.
    Step(0.49f);
    EXPECT_TRUE(Visible("priceText")) << "still the overview within half a second";
    Step(0.02f);
    EXPECT_TRUE(Visible("title")) << "no questions: the result at once";
    EXPECT_EQ(Shown("%title%"), "Passed");
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending());
    Send("FinishExam");
    EXPECT_TRUE(GameData::Instance()->HasItem(GameData::QualificationDogs));
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CityState");
}

TEST_F(Academy, AnExamOverMoneyShowsRedAndAnExamWithoutItsBookCannotBeTaken)
{
    // One short of the fee of 100.
    GameData::Instance()->SetMoney(99);
    GameData::Instance()->SetItemCount(BookCats, 1);
    Enter("qualification");
    EXPECT_EQ(Shown("%priceText%"), "<color 255 0 0 255>EUR 100</color>");
    EXPECT_FALSE(Enabled("affirmativeButton"));
    // The confirm key has to respect the disabled button: nothing is charged.
    Send("Affirmative");
    EXPECT_EQ(GameData::Instance()->GetMoney(), 99);
    state->Exit();
    state.reset();

    // Now there is plenty of money and only the book is missing, so the disabled button can have
    // no other cause.
    GameData::Instance()->SetItemCount(BookCats, 0);
    GameData::Instance()->SetMoney(1000);
    Enter("qualification");
    EXPECT_FALSE(Enabled("affirmativeButton"));
    EXPECT_FALSE(Visible("availableText"));
}

TEST_F(Academy, WithEveryQualificationOwnedTheOverviewOffersNoExam)
{
    for (int item : { BookCats, BookDogs, 177, 178 })
        GameData::Instance()->SetItemCount(item, 1);
    Enter("qualification");
    EXPECT_EQ(state->GetCurrentExam(), nullptr);
    EXPECT_FALSE(Enabled("affirmativeButton"));
    // Sent directly, past the disabled button. The question index stays at -1, its value while no
    // exam runs.
    Send("TakeExam");
    EXPECT_EQ(state->GetQuestionIndex(), -1);
    Send("Negative");
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CityState");
}

TEST_F(Academy, TheFirstPlayedHintComesOnceTheMenuIsOpenAndASubMenuStopsTheClock)
{
    GameData::Instance()->SetFirstPlayedShown("Study", false);
    Enter("study");
    EXPECT_FALSE(GameData::Instance()->IsFirstPlayedShown("Study"));
    // Entering alone does not mark the hint as shown; the first update does, even with no time
    // passing.
    Step(0.0f);
    EXPECT_TRUE(GameData::Instance()->IsFirstPlayedShown("Study"));
    {
        ConsoleCapture quiet;
        state->Exit();
        // The hint's box would otherwise stay on top and stop the clock in the second part.
        while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
            MainProgram::Instance()->RemoveOverlay(box);
    }

    // The hint is marked as shown by now, so no box opens and the play time runs.
    Enter("study");
    const float before = GameData::Instance()->GetPlayTime();
    Step(1.0f);
    EXPECT_FLOAT_EQ(GameData::Instance()->GetPlayTime(), before + 1.0f);
    Send("Read");
    Step(0.0f);
    Send("QuitReading");
    Step(1.0f);
    EXPECT_FLOAT_EQ(GameData::Instance()->GetPlayTime(), before + 1.0f) << "the question on top stops the clock";
}

TEST_F(Academy, ABookIsFinishedOnlyAtTheEndOfItsText)
{
    Enter("study");
    EXPECT_EQ(Shown("%itemName%"), "About cats");
    EXPECT_TRUE(Enabled("affirmativeButton"));
    Send("Read");
    Step(0.0f);
    EXPECT_TRUE(Visible("scrollText"));
    EXPECT_EQ(Shown("%scrollText%"), "Cat text");
    auto* bar = static_cast<MenuSlider*>(Top()->FindItem("scrollBar", 0));
    // Between the ends, so the text is not read to its end yet. The change message is sent by hand
    // after the bar is moved, as a real drag would bring it.
    bar->SetValue(3.0f);
    Send("ScrollBarSliderChanged");
    EXPECT_FALSE(Enabled("affirmativeButton"));
    EXPECT_TRUE(Enabled("negativeButton"));
    // The button already holds its command while it is disabled; only reaching the end of the text
    // enables it.
    EXPECT_EQ(Command("affirmativeButton"), "FinishBook");
    bar->SetValue(bar->GetMinValue());
    Send("ScrollBarSliderChanged");
    EXPECT_TRUE(Enabled("affirmativeButton"));
    EXPECT_FALSE(Enabled("negativeButton"));
    Send("Affirmative");
    Step(0.0f);
    EXPECT_TRUE(GameData::Instance()->HasItem(BookCats));
    EXPECT_FALSE(state->IsReading());
    EXPECT_TRUE(Visible("itemList"));
}

TEST_F(Academy, QuittingAnUnownedBookAsksFirstAndAnOwnedOneDoesNot)
{
    Enter("study");
    // Remembered to tell the academy's menu from the question that opens over it.
    Menu* academy = Top();
    Send("Read");
    Step(0.0f);
    Send("QuitReading");
    Settle();
    ASSERT_NE(Top(), academy) << "the question is on top";
    EXPECT_TRUE(state->IsReading());
    Send("CancelQuitReading");
    Settle();
    EXPECT_EQ(Top(), academy);
    EXPECT_TRUE(state->IsReading());

    // Given in the middle of reading: the check for ownership happens when quitting, not when the
    // reading starts.
    GameData::Instance()->SetItemCount(BookCats, 1);
    Send("QuitReading");
    Settle();
    EXPECT_EQ(Top(), academy);
    EXPECT_FALSE(state->IsReading());
}

TEST_F(Academy, TheConfirmAndCancelKeysFollowTheButtonsOnScreen)
{
    GameData::Instance()->SetItemCount(BookCats, 1);
    GameData::Instance()->SetMoney(500);
    Enter("qualification");
    Send("Affirmative");
    EXPECT_EQ(state->GetQuestionIndex(), 0) << "the exam starts";
    Step(0.6f);
    Send("Negative");
    // Neither key may act while a question waits for an answer: no switch is pending and the index
    // stays at 0.
    Send("Affirmative");
    EXPECT_FALSE(MainProgram::Instance()->IsSwitchPending()) << "no way out during the questions";
    EXPECT_EQ(state->GetQuestionIndex(), 0);
    state->Exit();
    state.reset();

    Enter("study");
    Send("Affirmative");
    Step(0.0f);
    EXPECT_TRUE(state->IsReading());
    EXPECT_FALSE(Visible("negativeButton")) << "an owned book has only the way back";
    // The same key does two things in turn: the first press ends the reading, the second leaves
    // the academy.
    Send("Negative");
    Step(0.0f);
    EXPECT_FALSE(state->IsReading());
    Send("Negative");
    EXPECT_EQ(MainProgram::Instance()->GetPendingName(), "CityState");
}

TEST_F(Academy, ALockedBookNamesTheFirstMissingExamInLowerCase)
{
    // Only the later exam is passed, so the hint for the dogs book has to name the cats exam.
    GameData::Instance()->SetItemCount(GameData::QualificationDogs, 1);
    Enter("study");
    auto* list = static_cast<MenuItemList*>(Top()->FindItem("itemList", 0));
    // Selecting the entry does not stand for the player's click, so the list's message is sent
    // afterwards.
    list->SelectEntry(1, false);
    EXPECT_EQ(Send("ListItemSelected"), MessageAnswer::Handled);
    EXPECT_EQ(state->GetSelectedBook()->NameId, 510);
    // "The Cats %d% EXAM" is lowered as a whole and set in for %s; the "%d%" within it stays plain
    // text.
    EXPECT_EQ(Shown("%Informational%"), "First pass the cats %d% exam.");
    EXPECT_FALSE(Enabled("affirmativeButton"));
    EXPECT_EQ(Send("ListItemSelected"), MessageAnswer::NotHandled) << "the same book changes nothing";
}

TEST_F(Academy, InfosOutsideTheListsShowNoPictureAndAHintWithoutAName)
{
    // Replaces the whole items file, so there is one book and no exam left. Without an exam the
    // hint has no name to give and reads "First pass .".
    folder.Write("Settings/AcademyMenuState_Items.txt", Book("stray", "BOOK_HORSES", 530));
    GameData::Instance()->SetItemCount(GameData::QualificationCats, 1);
    Enter("study");
    EXPECT_EQ(Shown("%Informational%"), "First pass .");
    const ImageSprite* picture = static_cast<MenuImage*>(Top()->FindItem("itemImage", 0))->GetSprite();
    // Pictures are counted from the first book number: 175 - 173 = 2, past the end of a list of
    // one. No sprite and a sprite without a texture both count as no picture.
    EXPECT_TRUE(picture == nullptr || picture->GetTexture() == nullptr)
        << "book 175 has no picture at place 2 of one";
}

} // namespace
