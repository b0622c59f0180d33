/*
 * Drives the one shared LoadingScreen through opening, progress, refreshing and finishing, with a
 * null graphics device in place of a real one. Progress is checked by the width of an image in the
 * menu, redraws by a counting menu item, frames by the device's Present calls and window events by
 * a counting pump. Because the loading screen outlives each test, the fixture finishes and closes
 * it again, and tests that change a setting set it again themselves.
 */
#include "Support/NullGraphics.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Application/WindowMessagePump.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/Widgets/MenuImage.h"

#include <gtest/gtest.h>

namespace {

// Counts the loading menu's redraws.
class DrawCounter : public MenuItem
{
public:
    int draws = 0;
    void Create(const XmlNode*) override { }
    const float* GetRect() const override { return rect; }
    void Render() override { ++draws; }

private:
    float rect[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
};

class CountingPump : public WindowMessagePump
{
public:
    int handled = 0;
    bool HandleOneMessage() override
    {
        ++handled;
        return true;
    }
};

// Named after the class under test, written ::LoadingScreen in this file.
class LoadingScreen : public testing::Test
{
protected:
    LoadingScreen()
    {
        StartNullGraphics();
        loading.SetMessagePump(&pump);
    }
    ~LoadingScreen() override
    {
        loading.Finish();
        loading.Close();
        // The pump is a member of this fixture while the loading screen lives on, so the pointer
        // must be cleared before the pump is destroyed.
        loading.SetMessagePump(nullptr);
        GraphicsManager::Instance()->Exit();
    }

    // Opens the menu with a 200-pixel progress image in it.
    MenuImage* OpenWithBar(int total)
    {
        // The bar can be added only once there is a menu, so the first Open makes the menu. The
        // second Open has the same name, keeps that menu and starts the progress again, now with
        // the image present.
        loading.Open("Loading", "Bar", total);
        loading.GetMenu()->AddItem(new MenuImage("Bar", Rect(10.0f, 500.0f, 200.0f, 20.0f)));
        loading.Open("Loading", "Bar", total);
        return static_cast<MenuImage*>(loading.GetMenu()->FindItem("Bar", 0));
    }

    // This is a running total, so the tests keep an earlier value and compare the difference.
    static int Presents() { return CountDeviceCalls(Gfx::CallKind::Present); }

    ::LoadingScreen& loading = *::LoadingScreen::Instance();
    CountingPump pump;
};

TEST_F(LoadingScreen, TheBarFollowsTheStepsAndStaysWithinItsWidth)
{
    const struct
    {
        int total;
        int done;
        float width;
    } cases[] = { { 4, 0, 0.0f }, { 4, 1, 50.0f }, { 4, 4, 200.0f }, { 4, 9, 200.0f }, { 0, 0, 200.0f } };
    // The width is the done share of 200 pixels: 1 of 4 gives 50. 9 of 4 stops at the full 200,
    // and a total of 0 counts as complete, so there is no division by zero.
    for (const auto& c : cases) {
        MenuImage* bar = OpenWithBar(c.total);
        loading.Advance(c.done, false);
        EXPECT_FLOAT_EQ(bar->GetImageRect().width, c.width) << c.total << " " << c.done;
        EXPECT_FLOAT_EQ(bar->GetImageRect().height, 20.0f);
    }
}

TEST_F(LoadingScreen, ProgressCanBeSetOutrightAndTheMenusTextsFilledIn)
{
    loading.SetPlaceholder("%level%", "Beach"); // no menu yet: nothing to fill
    MenuImage* bar = OpenWithBar(8);
    EXPECT_EQ(loading.GetTotalSteps(), 8);
    // 6 of 8 steps make 150 of the 200 pixels. SetProgress replaces the count, where Advance adds
    // to it.
    loading.SetProgress(6, false);
    EXPECT_EQ(loading.GetDoneSteps(), 6);
    EXPECT_FLOAT_EQ(bar->GetImageRect().width, 150.0f);
    loading.SetPlaceholder("%level%", "Forest");
    String filled;
    loading.GetMenu()->ReplacePlaceholders("Off to the %level%", filled);
    EXPECT_STREQ(filled.CStr(), "Off to the Forest");
    // Finish raises the done count from 6 to the total of 8 and makes the screen inactive, so the
    // 2 set next is ignored.
    loading.Finish();
    loading.SetProgress(2, true);
    EXPECT_EQ(loading.GetDoneSteps(), 8) << "only an active loading screen takes progress";
}

TEST_F(LoadingScreen, OpeningTheSameMenuAgainKeepsItAndResetsTheProgress)
{
    loading.Open("Loading", "Bar", 5);
    const Menu* first = loading.GetMenu();
    loading.Advance(3, false);
    loading.Open("Loading", "Bar", 5);
    EXPECT_EQ(loading.GetMenu(), first);
    EXPECT_EQ(loading.GetDoneSteps(), 0);
    // Another name replaces the menu instead of keeping it.
    loading.Open("OtherLoading", "Bar", 5);
    EXPECT_EQ(loading.GetMenu()->GetName().Compare("OtherLoading"), 0);
}

TEST_F(LoadingScreen, AMenuWithoutTheImageStillCountsAndAnInactiveScreenDoesNothing)
{
    // The count may be left over from an earlier test, since the object is shared, so it is read
    // here and not taken to be 0.
    const int before = loading.GetDoneSteps();
    loading.Advance(2, true);
    EXPECT_EQ(loading.GetDoneSteps(), before);
    loading.Open("Loading", "NoSuchItem", 5);
    loading.Advance(2, false);
    EXPECT_EQ(loading.GetDoneSteps(), 2);
}

TEST_F(LoadingScreen, OnlyForcedRefreshesRedrawWithinTheInterval)
{
    loading.Open("Loading", "Bar", 10);
    auto* counter = new DrawCounter;
    loading.GetMenu()->AddItem(counter);
    loading.GetMenu()->StartTransition(Menu::Shown);
    // The forced refresh draws at once and starts the interval afresh, which makes the counts
    // taken next a known base.
    loading.Refresh(true);
    const int presents = Presents();
    const int draws = counter->draws;
    loading.Advance(1, false);
    EXPECT_EQ(Presents(), presents);
    EXPECT_EQ(counter->draws, draws);
    loading.Advance(1, true);
    EXPECT_EQ(Presents(), presents + 1) << "outside a frame a refresh is a frame of its own";
    // The three are the forced refresh and both Advance calls. The unforced Advance handles an
    // event although it redraws nothing.
    EXPECT_EQ(pump.handled, 3) << "each refresh outside a frame handles one window event";

    loading.SetRefreshInterval(0.0f);
    loading.Advance(1, false);
    EXPECT_EQ(Presents(), presents + 2) << "without an interval every refresh redraws";
    // The interval stays in the shared object, so 0 must not be left behind for the tests that
    // follow.
    loading.SetRefreshInterval(0.3f);
}

TEST_F(LoadingScreen, InsideAFrameARefreshOnlyDrawsTheMenu)
{
    loading.Open("Loading", "Bar", 10);
    auto* counter = new DrawCounter;
    loading.GetMenu()->AddItem(counter);
    loading.GetMenu()->StartTransition(Menu::Shown);
    loading.Refresh(true);
    const int presents = Presents();
    const int draws = counter->draws;
    ASSERT_TRUE(GraphicsManager::Instance()->BeginFrame());
    // This refresh is not forced and comes right after another, yet it draws: the interval does
    // not hold it back inside an open frame. Presenting is left to the frame's owner.
    loading.Refresh(false);
    GraphicsManager::Instance()->EndFrame();
    EXPECT_EQ(counter->draws, draws + 1);
    EXPECT_EQ(Presents(), presents);
    // The one event belongs to the forced refresh before BeginFrame; the refresh inside the frame
    // handles none.
    EXPECT_EQ(pump.handled, 1);
}

TEST_F(LoadingScreen, FinishFillsTheBarAndEndsLoading)
{
    MenuImage* bar = OpenWithBar(8);
    loading.Advance(2, false);
    // 2 of 8 steps leave the bar at 50 pixels, so the full width below comes from Finish.
    loading.Finish();
    EXPECT_FALSE(loading.IsActive());
    EXPECT_FLOAT_EQ(bar->GetImageRect().width, 200.0f);
    EXPECT_NE(loading.GetMenu(), nullptr) << "the menu stays until closed";
}

} // namespace
