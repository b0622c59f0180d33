/*
 * Tests the logics behind message boxes: those that run a box's buttons, the one that lets an
 * objective message pass, and the one that shows a facility offer and carries it out. The fixture
 * starts graphics without a real device, because the boxes are built from a layout with a texture.
 * Each logic is created by the test itself, and a message is sent to it with the top menu as its
 * source. The answer tells whether a button's command ran, while the offer is judged by its texts
 * and its effect on the game data.
 */
#include "ScreensFixture.h"

#include "Game/Screens/FacilityActivitiesLogic.h"
#include "Game/Screens/FacilityActivitiesMessageBoxManager.h"
#include "Game/Screens/FirstPlayedLogic.h"
#include "Game/Screens/GenericMessageBoxLogic.h"
#include "Game/Screens/ObjectiveMessageLogic.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Support/NullGraphics.h"

namespace {

constexpr const char* Layout = R"(<MessageBox>
  <Images Texture="box.tga"><Image name="backgroundBig" textureRect="0,0,200,100" scale="2"/></Images>
  <PcButtons><FirstButton size="40,40"/><SecondButton size="40,40"/><FirstTextButton/><SecondTextButton/></PcButtons>
</MessageBox>)";

class MessageBoxLogics : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        folder.Write("Menu/Settings/MessageBox.xml", Layout);
        Screen("Box", R"(<S><MessageBox name="MessageBox"/></S>)");
        Screen("Offer", "<S/>");
        folder.Write("offer.csv", "ID;Text\r31012;Build\r500;A stable\r501;Room for four\r");
        TextManager::Instance()->LoadFile("<CP>/offer.csv");
    }
    void TearDown() override
    {
        // The graphics go last, so whatever the base class releases is released while the graphics
        // manager is still running.
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    intptr_t Send(MenuLogic& logic, const char* name, const char* argument = "")
    {
        MenuMessage message;
        message.menu = Top();
        message.argument = argument;
        return logic.OnMessage(Id(name), &message);
    }
    std::string Shown(const char* key) const { return ScreensFixture::Shown(key); }
};

// A pressed button runs "Platform wii", which answers HandledStop; nothing
// pressed answers Handled.
TEST_F(MessageBoxLogics, GenericBoxesSkipADisabledButtonFirstPlayedOnesPressIt)
{
    MenuManager::Instance()->ShowMenu("Box");
    Settle();
    auto* box = dynamic_cast<MenuMessageBox*>(Top()->FindItem("MessageBox", 0));
    ASSERT_NE(box, nullptr);
    box->GetFirstButton()->SetOnSelect("Platform wii");
    box->GetSecondButton()->SetOnSelect("Platform wii");
    // Disabled only after its command was set, so a button that stays silent does so because of
    // its state and not for want of a command.
    box->GetSecondButton()->Disable();

    GenericMessageBoxLogic generic;
    FirstPlayedLogic firstPlayed;
    EXPECT_EQ(Send(generic, "DoFirstCommand", "MessageBox"), MessageAnswer::HandledStop);
    EXPECT_EQ(Send(generic, "DoSecondCommand", "MessageBox"), MessageAnswer::Handled) << "disabled";
    EXPECT_EQ(Send(firstPlayed, "DoSecondCommand", "MessageBox"), MessageAnswer::HandledStop);
    // Neither an empty name nor an unknown one finds a box, and both count as handled without
    // pressing anything.
    for (const char* argument : { "", "nothing" }) {
        EXPECT_EQ(Send(generic, "DoFirstCommand", argument), MessageAnswer::Handled) << argument;
        EXPECT_EQ(Send(firstPlayed, "DoFirstCommand", argument), MessageAnswer::Handled) << argument;
    }
    EXPECT_EQ(Send(generic, "SomethingElse"), MessageAnswer::NotHandled);
    ObjectiveMessageLogic objectives;
    EXPECT_EQ(Send(objectives, "ObjectiveBeginMessageClosed"), MessageAnswer::NotHandled) << "later logics see it too";
}

TEST_F(MessageBoxLogics, TheOfferIsCarriedOutWithExactlyTheMoneyAndRefusedBelowIt)
{
    FacilityActivitiesLogic logic;
    struct Case
    {
        int money;
        const char* price;
        bool carriedOut;
    };
    // The two cases lie on either side of the price: 300 pays for it exactly and leaves 0, while
    // 299 is one short, keeps its money and shows the price in colour.
    for (const Case& c : { Case { 300, "300", true }, Case { 299, "<color 188 45 49>300</color>", false } }) {
        // The first round spends the money, moves the clock and starts building, so the second
        // needs a fresh game.
        GameData::Instance()->ResetNewGame();
        GameData::Instance()->SetMoney(c.money);
        GameData::Instance()->SetTime(9, 0, 0);
        ConsoleCapture quiet;
        // Offers facility 3 with texts 500 and 501, at a price of 300 and with a duration of 3600
        // seconds, which takes the clock from 9 to 10.
        FacilityActivitiesMessageBoxManager::Instance()->Show(2, 3, 500, 501, 300, 3600.0f);
        // Empties the menu stack, so "Offer" is on top whatever the previous round or Show left
        // open.
        MenuManager::Instance()->CloseAllImmediately();
        MenuManager::Instance()->ShowMenu("Offer");
        Settle();
        EXPECT_EQ(Send(logic, "InitFacilityActivitiesMessageBox"), MessageAnswer::Handled);
        EXPECT_EQ(Shown("%offerCashText%"), c.price);
        EXPECT_EQ(Shown("%cash%"), std::to_string(c.money));
        EXPECT_EQ(Shown("%titleText%"), "Build");
        EXPECT_EQ(Shown("%offerText%"), "A stable");
        EXPECT_EQ(Shown("%descriptionText%"), "Room for four");

        // The message is answered the same way in both cases; only the game data and the request
        // to close the menus tell them apart.
        EXPECT_EQ(Send(logic, "ProcessFacilityActivity"), MessageAnswer::Handled);
        EXPECT_EQ(GameData::Instance()->GetMoney(), c.carriedOut ? 0 : c.money);
        EXPECT_EQ(GameData::Instance()->IsFacilityUnderConstruction(3), c.carriedOut);
        EXPECT_EQ(GameData::Instance()->GetHour(), c.carriedOut ? 10 : 9);
        EXPECT_EQ(MenuManager::Instance()->GetState() == MenuManager::CloseAllRequested, c.carriedOut);
    }
}

} // namespace
