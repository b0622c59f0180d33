/*
 * Checks the end-of-day report: the money texts its logic puts on screen, the commands on its
 * message box, and the hint that comes before the first report. The fixture writes the layouts and
 * a one-entry text table, then tests either show the menu directly or push the report as an
 * overlay with a canCancel parameter. Menus, pointer, graphics and game data are shared
 * singletons, so teardown removes leftover reports before the base fixture and the graphics go.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Screens/Overlays/EndOfDayLogic.h"
#include "Game/Screens/Overlays/EndOfDayState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Support/NullGraphics.h"

#include <filesystem>

namespace {

constexpr const char* BoxLayout = R"(<MessageBox>
  <Images Texture="box.tga"><Image name="backgroundBig" textureRect="0,0,200,100" scale="2"/></Images>
  <PcButtons><FirstButton size="40,40"/><SecondButton size="40,40"/><FirstTextButton/><SecondTextButton/></PcButtons>
</MessageBox>)";

class EndOfDay : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        folder.Write("Menu/Settings/MessageBox.xml", BoxLayout);
        Screen("EndOfDayState", R"(<S OnLoad="InitEndOfDay"><Logic name="EndOfDayLogic"/><MessageBox name="MessageBox"/></S>)");
        Screen("EndOfDayState_FirstPlayed", "<S/>");
        Screen("EndOfDayState_FirstPlayedNoSave", "<S/>");
        // The texts use a carriage return as row separator. Entry 10600 supplies the "EUR" that
        // the expected amounts start with.
        folder.Write("day.csv", "ID;Text\r10600;EUR\r");
        TextManager::Instance()->LoadFile("<CP>/day.csv");
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            // A test may end with its report still open, so this runs until no overlay of that
            // name is found.
            while (OverlayState* report = MainProgram::Instance()->FindOverlay("EndOfDayState"))
                MainProgram::Instance()->RemoveOverlay(report);
        }
        // The pointer is shared between tests and one test here hides it, so it is shown again for
        // the next.
        Cursor::Instance()->Show();
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // The flag travels as text, and "TRUE" in capitals has to count as true as well.
    static EndOfDayState* Push(const char* canCancel)
    {
        ConsoleCapture quiet;
        StateParameters parameters;
        parameters.Add("canCancel", canCancel);
        return static_cast<EndOfDayState*>(MainProgram::Instance()->PushOverlay("EndOfDayState", parameters));
    }
    // Gives an empty name when no menu is open, so a failed check reports a mismatch instead of
    // following a null pointer.
    static std::string TopName() { return Top() != nullptr ? Top()->GetName().CStr() : ""; }
    // Needs an open menu, which is why callers check TopName() first. The result is null if the
    // item is absent or of another type.
    static MenuMessageBox* Box() { return dynamic_cast<MenuMessageBox*>(Top()->FindItem("MessageBox", 0)); }
};

TEST_F(EndOfDay, TheBalanceIsRedWithAMinusWhiteWithAPlusAndPlainZeroInWhite)
{
    const struct {
        int income;
        int expenses;
        const char* balance;
    } cases[] = {
        { 120, 200, "<color 188 45 49>- EUR 80</color>" },
        { 200, 120, "<color 255 255 255>+ EUR 80</color>" },
        { 150, 150, "<color 255 255 255>EUR 0</color>" },
    };
    for (const auto& c : cases) {
        GameData::Instance()->ResetNewGame();
        GameData::Instance()->AddMoney(c.income);
        GameData::Instance()->SpendMoney(c.expenses);
        MenuManager::Instance()->ShowMenu("EndOfDayState");
        EXPECT_EQ(Shown("%balance%"), c.balance);
        EXPECT_EQ(Shown("%moneyEarned%"), "EUR " + std::to_string(c.income));
        EXPECT_EQ(Shown("%moneySpent%"), "EUR " + std::to_string(c.expenses));
        // A new game starts with 600, so the first case leaves 600 + 120 - 200 = 520.
        EXPECT_EQ(Shown("%money%"), std::to_string(600 + c.income - c.expenses)) << "no unit";
        EXPECT_EQ(Shown("%loanCosts%"), "0") << "no unit";
        EXPECT_EQ(Shown("%bonus%"), "EUR 0") << "no colour for no bonus";
        MenuManager::Instance()->CloseAllImmediately();
        MenuManager::Instance()->Update(0.0f);
    }
    // A bonus above zero is white and has no plus sign, unlike a positive balance.
    EXPECT_EQ(EndOfDayLogic::BonusText(50), "<color 255 255 255>EUR 50</color>");

    GameData::Instance()->SetMoney(-35);
    MenuManager::Instance()->ShowMenu("EndOfDayState");
    EXPECT_EQ(Shown("%money%"), "-35");
}

TEST_F(EndOfDay, OnlyACancellableReportOffersEndDayAndCancel)
{
    // With the hint marked as shown, the push leads straight to the report and its message box can
    // be examined at once.
    GameData::Instance()->SetFirstPlayedShown("EndOfDayState", true);
    EndOfDayState* report = Push("false");
    ASSERT_EQ(TopName(), "EndOfDayState") << "later days open the report at once";
    ASSERT_NE(Box(), nullptr);
    const std::string fileCommand = Box()->GetFirstCommand().CStr();
    EXPECT_NE(fileCommand, "OnEndDay;CloseImmediately");
    // The first report has to go before the second is pushed, so that Box() reads the new one.
    MainProgram::Instance()->RemoveOverlay(report);

    report = Push("TRUE");
    EXPECT_TRUE(report->CanCancel());
    ASSERT_EQ(TopName(), "EndOfDayState");
    EXPECT_STREQ(Box()->GetFirstCommand().CStr(), "OnEndDay;CloseImmediately");
    EXPECT_STREQ(Box()->GetSecondCommand().CStr(), "OnCancel;CloseImmediately");
    EXPECT_FALSE(report->IsPauseAllowed());
}

TEST_F(EndOfDay, TheFirstReportWaitsForItsHintAndPutsThePointerBack)
{
    // Hidden before the push, because the report shows the pointer and has to restore the earlier
    // state when it is removed.
    Cursor::Instance()->Hide();
    EndOfDayState* report = Push("false");
    EXPECT_TRUE(Cursor::Instance()->IsVisible());
    EXPECT_EQ(TopName(), "EndOfDayState_FirstPlayed");
    EXPECT_TRUE(GameData::Instance()->IsFirstPlayedShown("EndOfDayState"));
    // Stands in for leaving the hint. The message alone does not open the report's menu; the
    // following update does.
    EXPECT_EQ(report->OnMessage(Id("ShowEndOfDay"), nullptr), MessageAnswer::Handled);
    report->Update(0.01f);
    EXPECT_EQ(TopName(), "EndOfDayState");
    EXPECT_TRUE(report->IsActive());

    MainProgram::Instance()->RemoveOverlay(report);
    EXPECT_FALSE(Cursor::Instance()->IsVisible()) << "hidden before, hidden after";
    EXPECT_EQ(MenuManager::Instance()->GetMenuCount(), 0);
}

TEST_F(EndOfDay, AfterASaveErrorTheHintIsTheNoSaveOne)
{
    EXPECT_STREQ(EndOfDayState::FirstPlayedBoxName().CStr(), "EndOfDayState_FirstPlayed");
    ConsoleCapture quiet;
    ASSERT_TRUE(SaveGameManager::Instance()->PrepareProfile());
    const auto saves = folder.Path() / "home" / "Wexo" / "Larkmoorstead";
    std::filesystem::remove(saves / "fhvn09_1.sav");
    // A directory now occupies the save file's name, so the file cannot be written and SaveProfile
    // fails. The old file must be removed first, since no directory can be created over it, and
    // the inner folder keeps this one from being deleted as an empty directory.
    std::filesystem::create_directories(saves / "fhvn09_1.sav" / "in the way");
    ASSERT_FALSE(SaveGameManager::Instance()->SaveProfile(0));
    EXPECT_STREQ(EndOfDayState::FirstPlayedBoxName().CStr(), "EndOfDayState_FirstPlayedNoSave");
}

} // namespace
