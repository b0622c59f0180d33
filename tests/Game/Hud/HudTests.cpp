// The head-up display: its items' lifetime, the frame, the mouse chain, the
// state machine and what the overlays and the day flow tell it.
#include "WholeHud.h"

#include "Game/Data/GameData.h"
#include "Game/Data/ObjectiveTable.h"
#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/MessageItem.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Application/StateParameters.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Menu/MenuManager.h"

#include <gtest/gtest.h>

namespace {

// An item after the standard ones that notes every mouse event it is offered.
class RecordingItem : public HudItem
{
public:
    // Counting the calls lets a test tell whether the display still holds this item, since a
    // removed item must get no further updates.
    void Update(float) override { ++updates; }
    void Render() override { }
    void Show() override { }
    void Hide() override { }
    void FadeIn() override { }
    void FadeOut() override { }
    bool IsVisible() const override { return true; }
    bool IsIdle() const override { return true; }
    // Returning true claims the event, so HandleMouse of the whole display also returns true when
    // this item was the one that took it. Tests have to read the counter to tell that apart from
    // an earlier item's claim.
    bool HandleMouse(float, float, bool) override
    {
        ++offered;
        return true;
    }

    int offered = 0;
    int updates = 0;
};

// Stands in for the lexicon and the objective screen, which the game's
// screens bring: pushed under their own class names, found under the
// screens' names.
template <const char* const* Name> class StandInScreen : public OverlayState
{
public:
    bool IsActive() override { return true; }
    bool Render2D() override { return true; }
    // This name, not the one the class is registered under, is what FindOverlay and RemoveOverlay
    // are given. An overlay pushed as "StandInLexicon" therefore counts as the open lexicon for
    // the display.
    const char* GetName() const override { return *Name; }
};
// The template takes the address of a pointer, so each name needs its own constant with static
// storage. A string literal could not be passed as the argument directly.
constexpr const char* LexiconName = Hud::LexiconOverlay;
constexpr const char* ObjectivesName = Hud::ObjectiveOverlay;
const GameStateFactory::Registrar<StandInScreen<&LexiconName>> lexicon("StandInLexicon");
const GameStateFactory::Registrar<StandInScreen<&ObjectivesName>> objectives("StandInObjectives");

// The centre of the quick menu's disc, and a point on each of its quarters.
const Vector2 DiscCentre(709.0f, 82.0f);
// Indices run clockwise from the top: 0 above, 1 right, 2 below, 3 left. Since y grows downwards,
// quarter 2 is the point (709, 112). DiscCentre has to stay defined above this array, because the
// initialisers read it.
const Vector2 OnQuarter[QuickMenuItem::QuarterCount] = { DiscCentre + Vector2(0.0f, -30.0f),
    DiscCentre + Vector2(30.0f, 0.0f), DiscCentre + Vector2(0.0f, 30.0f), DiscCentre + Vector2(-30.0f, 0.0f) };

// Counts the console lines that report a push of exactly this name. The line break at the end of
// the search text keeps a longer name that starts the same way from being counted.
int CountPushes(const std::string& console, const char* name)
{
    const std::string line = std::string("Push Overlay GameState: ") + name + "\n";
    int count = 0;
    for (size_t at = console.find(line); at != std::string::npos; at = console.find(line, at + 1))
        ++count;
    return count;
}

using HudLife = WholeHud;

TEST_F(HudLife, CreateItemsMakesNineHiddenItemsInTheCastAndSkipsTheFirstFrame)
{
    CreateCastAndItems();
    const char* order[] = { "AnimalPropertiesItem", "TimeAndCashItem", "QuickMenuItem", "ContextActionItem",
        "ExitButton", "TooltipItem", "MessageItem", "MoneyItem", "TimeItem" };
    // Has to stop the test on failure, because the loop below indexes nine entries without a
    // further check.
    ASSERT_EQ(hud.GetItems().size(), 9u);
    const Cast& cast = *CastManager::Instance()->GetCast("Hud");
    for (int i = 0; i < 9; ++i) {
        EXPECT_STREQ(hud.GetItems()[size_t(i)]->GetName(), order[i]);
        EXPECT_FALSE(hud.GetItems()[size_t(i)]->IsVisible()) << order[i];
        // The cast and the display must hold the same object, not two items of equal name.
        EXPECT_EQ(cast.FindNamed(order[i]), hud.GetItems()[size_t(i)]) << order[i];
    }
    EXPECT_NE(cast.FindNamed("ObjectiveScreen"), nullptr);
    EXPECT_TRUE(hud.IsVisible());

    // Something has to be visible here, or the empty frame below would prove nothing about the
    // skipped first frame.
    hud.GetMoneyItem()->Show();
    hud.Update(0.01f);
    Draw();
    EXPECT_TRUE(quads.empty()) << "the first frame is skipped";
    Draw();
    EXPECT_FALSE(QuadsOn(HudTextureSide).empty());
    EXPECT_FALSE(texts.empty()) << "the money";

    // Made again before Clear: the old items go first, out of the cast too.
    hud.CreateItems();
    EXPECT_EQ(hud.GetItems().size(), 9u);
    // Nine items and the "ObjectiveScreen" make ten. A higher count would mean that members of the
    // first round stayed in the cast.
    EXPECT_EQ(cast.GetMemberCount(), 10);
    hud.Clear();
    EXPECT_EQ(cast.GetMemberCount(), 0);
    EXPECT_FALSE(hud.IsVisible());
    EXPECT_EQ(hud.GetQuickMenuItem(), nullptr);
}

TEST_F(HudLife, WithoutTheCastTheItemsAreKeptOutsideAnyCastAndDrawn)
{
    // Called directly instead of through CreateCastAndItems, so no cast "Hud" exists when the
    // items are made.
    hud.CreateItems();
    EXPECT_NE(Console().find("Hud::CreateItems: there is no cast \"Hud\""), std::string::npos) << Console();
    // The missing cast is reported but not created as a side effect.
    EXPECT_EQ(CastManager::Instance()->GetCast("Hud"), nullptr);
    ASSERT_EQ(hud.GetItems().size(), 9u);
    hud.GetMoneyItem()->Show();
    hud.GetQuickMenuItem()->Show();
    hud.Update(0.01f);
    // The first drawing is the skipped frame; the second one is checked.
    Draw();
    Draw();
    EXPECT_FALSE(texts.empty()) << "the money";
    EXPECT_GE(QuadsOn(HudTextureSide).size(), 2u);
}

TEST_F(HudLife, HiddenItDrawsNothingWhileKeysAndMouseStillReachTheItems)
{
    CreateCastAndItems();
    hud.GetMoneyItem()->Show();
    hud.GetQuickMenuItem()->Show();
    // Uses up the skipped first frame, so that the empty frame further down can come from the
    // cleared flag alone.
    Draw();
    hud.shown = false;
    EXPECT_FALSE(hud.IsVisible());
    Draw();
    EXPECT_TRUE(quads.empty());

    // The key and the click below toggle the same request, and the bar's enabled flag is its
    // opposite: off while the map is requested, on again afterwards.
    Press(GameAction::Key3);
    EXPECT_TRUE(hud.IsOverviewMapRequested()) << "key 3 still toggles the map";
    EXPECT_FALSE(hud.GetContextActionItem()->enabled) << "the bar rests while the map is requested";
    // A click takes both events, the press and the release on the same quarter. The display
    // reports both as used although it is hidden.
    EXPECT_TRUE(hud.HandleMouse(OnQuarter[2].x, OnQuarter[2].y, true));
    EXPECT_TRUE(hud.HandleMouse(OnQuarter[2].x, OnQuarter[2].y, false));
    EXPECT_FALSE(hud.IsOverviewMapRequested()) << "a click on quarter 2 toggles it back";
    EXPECT_TRUE(hud.GetContextActionItem()->enabled);

    hud.shown = true;
    Draw();
    EXPECT_FALSE(texts.empty()) << "the money";
}

TEST_F(HudLife, ShowMessageFloatsTheTextFromItsPoint)
{
    CreateCastAndItems();
    hud.ShowMessage("Cured", Vector2(400.0f, 300.0f));
    Run(0.2f);
    // Drawn twice because a newly made display skips its first frame.
    Draw();
    Draw();
    ASSERT_TRUE(Drew("Cured"));
    const DrawnText& text = Text("Cured");
    // Glyph cells need not be spread evenly about the point, so one glyph's width is allowed as
    // tolerance.
    EXPECT_TRUE(Near(text.bounds.x + text.bounds.width / 2.0f, 400.0f, GlyphAdvance()));
    // The message has been rising for 0.2 seconds, and up means a smaller y.
    EXPECT_LT(text.bounds.y, 300.0f);
}

using HudMouse = WholeHud;

TEST_F(HudMouse, AnEventTheQuickMenuUsedReachesNoLaterItem)
{
    CreateCastAndItems();
    RecordingItem extra;
    // The display is handed a pointer to a local object, so the item must be removed again before
    // this test ends.
    hud.AddExtraItem(&extra);
    hud.GetQuickMenuItem()->Show();

    EXPECT_TRUE(hud.HandleMouse(OnQuarter[1].x, OnQuarter[1].y, true));
    EXPECT_EQ(extra.offered, 0);
    // The point is 200 units right of the disc. The release still belongs to the menu because the
    // press before it began there; passing it on would give later items a release without its
    // press.
    EXPECT_TRUE(hud.HandleMouse(DiscCentre.x + 200.0f, DiscCentre.y, false)) << "the release is used";
    EXPECT_EQ(extra.offered, 0);
    // The true comes from the recording item here. Without a button down the menu lets the event
    // through, which the counter going from 0 to 1 shows.
    EXPECT_TRUE(hud.HandleMouse(OnQuarter[1].x, OnQuarter[1].y, false)) << "hovering is passed on";
    EXPECT_EQ(extra.offered, 1);

    // With the mouse switched off the display answers false and offers the event to nobody, so the
    // counter stays at 1 for both the press and the hover.
    hud.mouseEnabled = false;
    EXPECT_FALSE(hud.HandleMouse(OnQuarter[1].x, OnQuarter[1].y, true));
    EXPECT_FALSE(hud.HandleMouse(100.0f, 100.0f, false));
    EXPECT_EQ(extra.offered, 1);

    // Updates do not depend on the mouse flag, so the extra item gets its step although the mouse
    // is still off.
    hud.Update(0.01f);
    EXPECT_EQ(extra.updates, 1);
    hud.RemoveExtraItem(&extra);
    // Removing an item that is no longer held must do nothing.
    hud.RemoveExtraItem(&extra);
    hud.Update(0.01f);
    EXPECT_EQ(extra.updates, 1);
}

// The confirm key opens the bar's list only while the last mouse event
// went to the world, and the list keys act only on an open, resting list.
TEST_F(HudMouse, TheContextKeysWaitForTheWorldsClickAndAnOpenList)
{
    CreateCastAndItems();
    ContextActionItem& bar = *hud.GetContextActionItem();
    bar.Show();
    bar.SetObjectText("Stall");
    bar.AddEntry("Feed", 100);
    bar.AddEntry("Brush", 101);
    // With the list closed, -1 stands for no highlighted entry, and the key must leave it so.
    Press(GameAction::ContextListDown);
    EXPECT_EQ(bar.GetHighlighted(), -1);
    // The last mouse event counts as used by the display, so the same key that opens the list
    // below has no effect yet.
    hud.mouseNotConsumed = false;
    Press(GameAction::WorldClick);
    EXPECT_FALSE(bar.IsListOpen());
    hud.mouseNotConsumed = true;
    Press(GameAction::WorldClick);
    // Gives the list time to finish opening; until it rests, the up and down keys would be
    // ignored.
    Run(0.5f);
    ASSERT_TRUE(bar.IsListOpen());
    // The test keeps the starting row instead of assuming one. With two entries, one step down
    // must change it and one step up must bring it back.
    const int first = bar.GetHighlighted();
    Press(GameAction::ContextListDown);
    EXPECT_NE(bar.GetHighlighted(), first);
    Press(GameAction::ContextListUp);
    EXPECT_EQ(bar.GetHighlighted(), first);
    Press(GameAction::WorldClick);
    // The action ids follow the row numbers, 100 for row 0 and 101 for row 1, so the expected
    // message can be worked out from the highlighted row. The confirm key now selects, since the
    // list is already open.
    EXPECT_EQ(Received(), std::vector<std::string> { "ContextActionSelected(" + std::to_string(100 + first) + ")" });
    Press(GameAction::CloseContextList);
    Run(0.5f);
    EXPECT_FALSE(bar.IsListOpen());
}

using HudMachine = WholeHud;

TEST_F(HudMachine, TheObjectivesWithThePanelOpenFadeItOutFirstThenOpenOnceNoMenuIsOpen)
{
    CreateCastAndItems();
    // Needed for key 4 to have an effect: the screens are opened through the quick menu, and a
    // hidden one opens nothing.
    hud.GetQuickMenuItem()->Show();
    AnimalPropertiesItem& panel = *hud.GetAnimalPropertiesItem();
    ASSERT_TRUE(hud.ShowAnimalProperties());
    EXPECT_EQ(hud.GetState(), HudState::AnimalPanelFadingIn);
    EXPECT_FALSE(hud.RequestObjectives()) << "refused while the panel fades";
    // Long enough for the panel's fade to end. The state must be back at Idle before the next
    // request, or it would be refused like the one above.
    Run(1.0f);
    ASSERT_EQ(hud.GetState(), HudState::Idle);
    ASSERT_TRUE(panel.IsVisible());

    EmptyScreen("Blocker");
    // An open menu holds back the push. It is loaded before the key is pressed, so that it is
    // already there when the panel has faded out.
    MenuManager::Instance()->LoadMenu("Blocker", 1.0f);
    Press(GameAction::Key4);
    EXPECT_EQ(hud.GetState(), HudState::AnimalPanelFadingOut);
    // The request is parked as the next state while the panel fades, and takes over when the fade
    // ends.
    EXPECT_EQ(hud.GetNextState(), HudState::ObjectivesRequested);
    Run(1.0f);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(hud.GetState(), HudState::ObjectivesOpening) << "waits for the open menu";
    EXPECT_EQ(CountPushes(Console(), Hud::ObjectiveOverlay), 0);

    MenuManager::Instance()->CloseAllImmediately();
    // A single step is enough once no menu is open: it pushes the overlay and goes back to Idle.
    hud.Update(0.01f);
    EXPECT_EQ(hud.GetState(), HudState::Idle);
    // The parked request must be gone as well, or the display would open the objectives again.
    EXPECT_EQ(hud.GetNextState(), HudState::Idle);
    EXPECT_EQ(CountPushes(Console(), Hud::ObjectiveOverlay), 1) << "until the screens exist, the push ends the game";
}

TEST_F(HudMachine, TheFirstLexiconChoiceShowsTheHintBoxAndTheLexiconFollowsOnceItClosed)
{
    CreateCastAndItems();
    EmptyScreen("GenericMessageBox");
    hud.GetQuickMenuItem()->Show();
    // The hint box depends on this mark in the profile. If it were already set, the lexicon would
    // open without the box and the test would miss its subject.
    ASSERT_FALSE(GameData::Instance()->IsFirstPlayedShown("Lexicon"));
    Press(GameAction::CloseLexicon); // key 1: requested, and the quick menu rests
    EXPECT_EQ(hud.GetState(), HudState::LexiconOpening);
    hud.Update(0.01f);
    // The cast gives null both when no such overlay is open and when it has another type; the
    // assertion below stops the test in either case.
    const auto* box = dynamic_cast<const MessageBoxState*>(program.FindOverlay("MessageBoxState"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFirstButton(), 4);
    EXPECT_EQ(box->GetSecondButton(), 9);
    // Each placeholder is a pair, and the second part holds the text that replaces it. This local
    // copy hides the harness's own texts member.
    const std::vector<std::pair<String, String>> texts(box->GetPlaceholders());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0].second.CStr(), "Hint");
    EXPECT_STREQ(texts[1].second.CStr(), "The lexicon explains");
    // The mark is set as soon as the box is up, not when it closes, so the hint is shown once.
    EXPECT_TRUE(GameData::Instance()->IsFirstPlayedShown("Lexicon"));
    Run(0.5f);
    EXPECT_EQ(hud.GetState(), HudState::LexiconOpening) << "the box is still up";
    EXPECT_EQ(CountPushes(Console(), Hud::LexiconOverlay), 0);

    MenuManager::Instance()->CloseAllImmediately();
    hud.Update(0.01f);
    EXPECT_EQ(hud.GetState(), HudState::Idle);
    EXPECT_EQ(CountPushes(Console(), Hud::LexiconOverlay), 1);
}

TEST_F(HudMachine, AScreenAlreadyOpenIsNotOpenedAgainAndAHiddenQuickMenuOpensNothing)
{
    CreateCastAndItems();
    // Takes the hint box out of the way, so that an unchanged state can come from the hidden quick
    // menu alone.
    GameData::Instance()->SetFirstPlayedShown("Lexicon", true);
    Press(GameAction::CloseLexicon);
    EXPECT_EQ(hud.GetState(), HudState::Idle) << "the quick menu is hidden";

    hud.GetQuickMenuItem()->Show();
    // Pushed under the registered names, these do not add to the counts for the screens' own
    // names. The zeros below therefore speak for the display's pushes alone.
    program.PushOverlay("StandInLexicon", StateParameters());
    program.PushOverlay("StandInObjectives", StateParameters());
    // Both keys are ones that would open a screen here: the quick menu is visible and the
    // lexicon's hint is marked as shown. The open overlay is what keeps the state at Idle.
    for (const int key : { GameAction::CloseLexicon, GameAction::Key4 }) {
        Press(key);
        Run(0.1f);
        EXPECT_EQ(hud.GetState(), HudState::Idle) << key;
    }
    EXPECT_EQ(CountPushes(Console(), Hud::LexiconOverlay), 0);
    EXPECT_EQ(CountPushes(Console(), Hud::ObjectiveOverlay), 0);
    program.RemoveOverlay(Hud::LexiconOverlay);
    program.RemoveOverlay(Hud::ObjectiveOverlay);
}

TEST_F(HudMachine, TheObjectiveScreensCloseWaitsForEveryItemToRest)
{
    CreateCastAndItems();
    // One running fade is enough to keep the items from being all at rest.
    hud.GetMoneyItem()->FadeIn();
    // Sent straight to the display by its message id, without parameters; the state changes at
    // once, before any update.
    MessageServer::SendMessage(&hud, MessageServer::Instance()->GetMessageId("ObjectiveHudScreenClosed"), nullptr);
    EXPECT_EQ(hud.GetState(), HudState::ObjectiveScreenClosed);
    // One hundredth of a second does not finish the fade, so the state has to hold; the longer run
    // below lets it go.
    hud.Update(0.01f);
    EXPECT_EQ(hud.GetState(), HudState::ObjectiveScreenClosed);
    Run(1.5f);
    EXPECT_EQ(hud.GetState(), HudState::Idle);
}

// The profile's new day and its objective marks reach the display through
// their seam.
TEST_F(HudLife, TheDayFlowAndTheObjectiveMarksReachTheDisplay)
{
    GameData* data = GameData::Instance();
    // Drops marks left in the profile, so that objective 3 is the one that can raise the
    // notification.
    data->ClearObjectiveNewFlags();
    // Set before the items exist: no change is reported to the menu later, so it must read the
    // mark when it is made.
    data->SetObjectiveState(3, ObjectiveState::New);
    CreateCastAndItems();
    QuickMenuItem& menu = *hud.GetQuickMenuItem();
    EXPECT_TRUE(menu.notification) << "copied when made";
    data->SetObjectiveState(3, ObjectiveState::Done);
    EXPECT_FALSE(menu.notification);
    // OpenB raises the mark just as New does, while Done above took it away.
    data->SetObjectiveState(4, ObjectiveState::OpenB);
    EXPECT_TRUE(menu.notification);
    data->ClearObjectiveNewFlags();
    EXPECT_FALSE(menu.notification);
    EXPECT_FALSE(data->HasObjectiveMarker());

    // Cleared first, so that the true below can come from NewDay alone.
    hud.dayChanged = false;
    data->NewDay();
    EXPECT_TRUE(hud.dayChanged);
}

} // namespace
