/*
 * Checks the lexicon: how topics are collected and sorted, how pictures are matched to them, and
 * how the menu switches between the list and the reading view. The fixture fills a cast with five
 * topics by hand, and Open() loads them before it pushes the overlay. Tests then send messages
 * straight to the menu's logic or set values in a hand-driven input, and run an update where the
 * view is to follow. The topic and picture lists are static, so teardown has to empty them along
 * with the cast.
 */
#include "Game/Screens/ScreensFixture.h"

#include "Game/Hud/Hud.h"
#include "Game/Objectives/GameObjective.h"
#include "Game/Screens/ItemInfos/LexiconItemInfo.h"
#include "Game/Screens/Overlays/LexiconMenuLogic.h"
#include "Game/Screens/Overlays/LexiconMenuState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuItemList.h"
#include "Support/MenuFixture.h"
#include "Support/NullGraphics.h"

#include <string>
#include <vector>

namespace {

// The item names here are those the tests look up, and OnLoad and OnForward name messages that the
// tests also send by hand.
constexpr const char* LexiconScreen = R"(<S OnLoad="InitLexicon" OnForward="LexiconForward">
  <Logic name="LexiconMenuLogic"/><Logic name="EasingSliderMenuLogic"/>
  <ClipArea name="clipAreaStart" position="0,100" size="800,200"/>
  <ItemList name="itemList" position="10,10" size="100,50" itemOffset="20"/>
  <Image name="itemImage" position="300,100" size="64,64"/>
  <Button name="doneButton" text="%doneButton%"/><Button name="quitAndReadButton"/>
  <StaticText name="scrollText" scrollable="true" text="%scrollText%"/>
  <Slider name="scrollBar" vertical="true" minValue="0" maxValue="1" stepValue="1"/>
  <Image name="twoButtonsSocket"/><Image name="singleButtonSocket"/><Image name="smallLeftPanel"/>
  <Image name="smallRightPanel"/><Image name="bigPanel"/>
</S>)";

class Lexicon : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        StartNullGraphics();
        // The mapper is a member of the fixture, so teardown calls the controller's Exit before
        // the fixture is destroyed.
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
        Screen("LexiconMenu", LexiconScreen);
        // The byte C4 is a capital A with umlaut in Latin-1, and the escape ends there because "r"
        // is no hex digit. The name "Alpha" appears twice to test the order of equal names.
        folder.Write("lexicon.csv",
            "ID;Text\r3001;beta\r3002;Alpha\r3003;\xC4rger\r3004;Zebra\r3005;Alpha\r4001;About beta\r4002;About Alpha\r"
            "200705;Read\r200714;Done\r");
        TextManager::Instance()->LoadFile("<CP>/lexicon.csv");
        cast = CastManager::Instance()->CreateCast("Lexicon", "<CP>/Settings/LexiconMenu_Items.txt", 1);
        for (int id : { 3001, 3002, 3003, 3004, 3005 }) {
            auto* topic = new LexiconItemInfo();
            topic->NameId = id;
            // Topic 3001 thus reads text 4001, "About beta". Topics 3003 to 3005 have no such
            // entry in the table.
            topic->TextId = id + 1000;
            // The height holds the topic's id, so a test can tell whose picture is on screen.
            topic->ImageRect = Rect(1.0f, 2.0f, 3.0f, float(id));
            cast->Add(topic, std::to_string(id).c_str(), true);
        }
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            while (OverlayState* lexicon = MainProgram::Instance()->FindOverlay("LexiconMenuState"))
                MainProgram::Instance()->RemoveOverlay(lexicon);
            // The order matters: overlays go first because they use the topics, then the pictures,
            // then the cast itself.
            LexiconMenuLogic::ReleaseImages();
            LexiconMenuLogic::CollectItems();
            CastManager::Instance()->RemoveCast(cast);
            // The static list holds plain pointers to topics. Collecting again once the cast is
            // gone keeps it from pointing at the removed ones.
            LexiconMenuLogic::CollectItems();
        }
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    // Lists ids in sorted order instead of names, because two topics share a name and could not be
    // told apart.
    static std::vector<int> SortedIds()
    {
        std::vector<int> ids;
        for (const LexiconItemInfo* topic : LexiconMenuLogic::GetItems())
            ids.push_back(topic->NameId);
        return ids;
    }
    static LexiconMenuLogic& Logic()
    {
        // The result of the lookup is not checked, so the tests use this after Open().
        return *static_cast<LexiconMenuLogic*>(MenuManager::Instance()->FindLogic("LexiconMenuLogic"));
    }
    // Bypasses the menu manager, so the answer is the logic's own.
    static intptr_t Send(const char* name) { return Logic().OnMessage(Id(name), nullptr); }
    static bool Visible(const char* item) { return Top()->FindItem(item, 0)->IsVisible(); }
    void Open()
    {
        ConsoleCapture quiet;
        // The topics must be loaded before the push, because the menu fills its list from them
        // when it opens.
        LexiconMenuLogic::LoadItems();
        state = static_cast<LexiconMenuState*>(MainProgram::Instance()->PushOverlay("LexiconMenuState", StateParameters()));
        Settle();
    }

    // Both pointers are only borrowed. A test that replaces the cast must store the new one here,
    // or teardown removes the wrong one.
    Cast* cast = nullptr;
    LexiconMenuState* state = nullptr;
    HandInput input;
};

TEST_F(Lexicon, TopicsSortByBytesStablyAndOnlyTopicsAreListed)
{
    cast->Add(new GameObjective(), "not a topic", true);
    LexiconMenuLogic::CollectItems();
    // The first bytes decide: A is 41 hex, Z is 5A, b is 62 and the umlaut is C4, which must be
    // compared as unsigned to come last. 3002 was added before 3005, so it stays ahead.
    EXPECT_EQ(SortedIds(), (std::vector<int> { 3002, 3005, 3004, 3001, 3003 }))
        << "upper case first, letters beyond basic Latin last, equal names in the cast's order";
}

TEST_F(Lexicon, LoadingThePicturesAgainKeepsOnePerTopic)
{
    ConsoleCapture quiet;
    LexiconMenuLogic::LoadItems();
    // A repeated load must replace the pictures and not append to them: five topics keep five
    // pictures.
    LexiconMenuLogic::LoadImages();
    EXPECT_EQ(LexiconMenuLogic::GetImages().size(), LexiconMenuLogic::GetItems().size());
    LexiconMenuLogic::ReleaseImages();
    EXPECT_TRUE(LexiconMenuLogic::GetImages().empty());
}

TEST_F(Lexicon, ReadingAndBackSwitchTheViewsInTheNextFrame)
{
    Open();
    ASSERT_TRUE(state->IsActive());
    EXPECT_EQ(Logic().GetCurrentEntry()->NameId, 3002) << "opens on the first topic";
    EXPECT_TRUE(Visible("itemList"));
    EXPECT_FALSE(Visible("scrollText"));
    EXPECT_EQ(static_cast<MenuItemList*>(Top()->FindItem("itemList", 0))->GetEntryCount(), 5);
    EXPECT_EQ(Shown("%doneButton%"), "Done");

    // The answer is NotHandled although the message does switch to reading, so the return value
    // says nothing about whether it had an effect.
    EXPECT_EQ(Send("LexiconForward"), MessageAnswer::NotHandled);
    EXPECT_TRUE(Logic().IsReading());
    EXPECT_STREQ(Top()->GetOnForward().CStr(), "") << "no forward while reading";
    EXPECT_TRUE(Visible("itemList")) << "the view follows in the next frame";
    // The messages only change the mode; this update hides and disables the list and shows the
    // text.
    Logic().Update(0.01f);
    EXPECT_FALSE(Visible("itemList"));
    EXPECT_FALSE(Top()->FindItem("itemList", 0)->IsEnabled());
    EXPECT_TRUE(Visible("scrollText"));
    EXPECT_EQ(Shown("%scrollText%"), "About Alpha");

    EXPECT_EQ(Send("LexiconForward"), MessageAnswer::NotHandled);
    input.values[GameAction::MenuDown] = 1.0f;
    Logic().Update(0.01f);
    EXPECT_EQ(Logic().GetIndex(), 0) << "the keys rest while reading";
    // Released before going back, since a key still held could move the list in the next update.
    input.values.clear();

    EXPECT_EQ(Send("LexiconBack"), MessageAnswer::Handled);
    Logic().Update(0.01f);
    EXPECT_FALSE(Logic().IsReading());
    EXPECT_TRUE(Visible("itemList"));
    EXPECT_STREQ(Top()->GetOnForward().CStr(), "LexiconForward");
    EXPECT_EQ(Logic().GetCurrentEntry()->NameId, 3002) << "the same topic";

    // Read depends on its button being visible: with the button hidden the message is refused and
    // the list stays.
    Top()->FindItem("quitAndReadButton", 0)->Hide();
    EXPECT_EQ(Send("Read"), MessageAnswer::NotHandled);
    EXPECT_FALSE(Logic().IsReading());
}

TEST_F(Lexicon, ChoosingATopicShowsItsPictureAndKeyOneCloses)
{
    Open();
    // Entry 2 of the sorted list is 3004, after the two topics named Alpha.
    static_cast<MenuItemList*>(Top()->FindItem("itemList", 0))->SelectEntry(2, true);
    EXPECT_EQ(Send("ListItemSelected"), MessageAnswer::Handled);
    EXPECT_EQ(Logic().GetCurrentEntry()->NameId, 3004);
    const auto* image = static_cast<MenuImage*>(Top()->FindItem("itemImage", 0));
    EXPECT_FLOAT_EQ(image->GetTextureRect().height, 3004.0f);

    input.values[GameAction::CloseLexicon] = 1.0f;
    Logic().Update(0.01f);
    // One update is enough to start closing. The key is released so that later updates do not see
    // it again.
    input.values.clear();
    Settle();
    MenuManager::Instance()->Update(0.0f);
    EXPECT_FALSE(state->IsActive());
}

TEST_F(Lexicon, ATopicWithoutAPictureShowsNoneAndAClosedMenuIsNotReached)
{
    Open();
    auto* late = new LexiconItemInfo();
    late->NameId = 3099; // "(#3099)" sorts first, so every picture after it is one place off
    cast->Add(late, "late", true);
    // Collects the topics anew but leaves the pictures alone, so there are now six topics and five
    // pictures.
    EXPECT_EQ(Send("InitLexicon"), MessageAnswer::Handled);
    ASSERT_EQ(LexiconMenuLogic::GetItems().size(), 6u);
    ASSERT_EQ(LexiconMenuLogic::GetImages().size(), 5u);
    // Entry 5 is now 3003, which was entry 4 before. Index 5 lies past the last picture, so the
    // sprite must exist but have no texture.
    static_cast<MenuItemList*>(Top()->FindItem("itemList", 0))->SelectEntry(5, true);
    EXPECT_EQ(Send("ListItemSelected"), MessageAnswer::Handled);
    EXPECT_EQ(Logic().GetIndex(), 5);
    const auto* image = static_cast<MenuImage*>(Top()->FindItem("itemImage", 0));
    EXPECT_EQ(image->GetSprite()->GetTexture(), nullptr) << "no picture rather than another topic's or none at all";

    // The logic outlives the menu it worked on. From here its messages must be refused, and an
    // update must do without the menu.
    MenuManager::Instance()->Reset();
    MenuManager::Instance()->Update(0.0f);
    EXPECT_EQ(Send("Read"), MessageAnswer::NotHandled) << "the menu it took is gone";
    EXPECT_EQ(Send("ListItemSelected"), MessageAnswer::NotHandled);
    Logic().Update(0.01f);
}

TEST_F(Lexicon, WithoutTopicsTheMenuIsLeftAsItsFileDescribesIt)
{
    // Swaps in an empty cast of the same name, so the menu opens with nothing to list.
    CastManager::Instance()->RemoveCast(cast);
    cast = CastManager::Instance()->CreateCast("Lexicon", "<CP>/Settings/LexiconMenu_Items.txt", 1);
    Open();
    EXPECT_TRUE(LexiconMenuLogic::GetItems().empty());
    EXPECT_EQ(Send("InitLexicon"), MessageAnswer::Handled);
    EXPECT_TRUE(state->IsActive());
    EXPECT_EQ(state->OnMessage(Id("CloseLexicon"), nullptr), MessageAnswer::Handled);
}

// The display stays hidden while the lexicon is open and shows again when it
// has gone, as for every overlay over a world state.
TEST_F(Lexicon, TheOpenLexiconHidesTheDisplayAndItsEndGivesItBack)
{
    {
        ConsoleCapture quiet;
        Hud::Instance()->CreateItems();
    }
    // Without this check, a display that was never visible would pass the next one.
    ASSERT_TRUE(Hud::Instance()->IsVisible());
    Open();
    EXPECT_FALSE(Hud::Instance()->IsVisible());
    {
        ConsoleCapture quiet;
        MainProgram::Instance()->RemoveOverlay(state);
    }
    EXPECT_TRUE(Hud::Instance()->IsVisible());
    ConsoleCapture quiet;
    // The display is shared too, so the items created above are cleared before the next test.
    Hud::Instance()->Clear();
}

} // namespace
