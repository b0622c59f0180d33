// The context action bar and its list.
#include "HudHarness.h"

#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives the tests a context action bar with known texts and drives it by keys, mouse points and
// time. Update and Step move the states on, Frame records what is drawn, and the harness collects
// the sounds and the messages the bar sends. Mouse tests need a drawn list, because drawing gives
// the entries their areas; OpenWithThreeEntries takes care of that.
class ContextBar : public HudHarness
{
protected:
    void SetUp() override
    {
        HudHarness::SetUp();
        // ShowContextActions takes text numbers and looks them up here; the other tests pass the
        // words themselves.
        AddTexts({ { 500, "Stall" }, { 501, "Feed" }, { 502, "Brush" }, { 503, "Ride" } });
        bar = std::make_unique<ContextActionItem>();
    }
    void TearDown() override
    {
        bar.reset();
        // The HUD is shared by all tests, so a map request left on would make the next test's bar
        // rest. The request can only be toggled, hence the check first.
        if (Hud::Instance()->IsOverviewMapRequested())
            Hud::Instance()->ToggleOverviewMap();
        HudHarness::TearDown();
    }

    // The bar shown with entries 100, 101 and 102, the list open and drawn
    // once, so the entries have their mouse areas.
    void OpenWithThreeEntries()
    {
        bar->Show();
        bar->SetObjectText("Stall");
        bar->AddEntry("Feed", 100);
        bar->AddEntry("Brush", 101);
        bar->AddEntry("Ride", 102);
        bar->OpenList();
        // Half a second is enough for the opening to finish with the default times.
        Step(*bar, 0.5f);
        // A failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(bar->IsListOpen());
        Frame(*bar);
        // Reading the sounds also empties the record, so a test sees just those made after the
        // opening.
        Sounds();
    }
    // Takes the position in the list, not the entry's number: 0 is entry 100. The point lies 1
    // inside the corner, clear of the edge, and is valid only after a Frame has set the area.
    Vector2 OnEntry(int index) const
    {
        const Rect& area = bar->GetEntries()[size_t(index)].textRect;
        return Vector2(area.x + 1.0f, area.y + 1.0f);
    }
    // A press at one point and a release at another, a frame apart.
    void Click(const Vector2& down, const Vector2& up)
    {
        bar->HandleMouse(down.x, down.y, true);
        // Lets the bar see the press in a frame of its own before the release arrives.
        bar->Update(0.01f);
        bar->HandleMouse(up.x, up.y, false);
    }
    // Inside the bar's picture, which covers x 24 to 313 and y 503 to 584; Away is outside both
    // the bar and the list.
    const Vector2 OnBar { 100.0f, 540.0f };
    const Vector2 Away { 700.0f, 100.0f };

    std::unique_ptr<ContextActionItem> bar;
};

// Fills the [item] and [text colors] groups; an argument left empty gives an empty group. Lines
// passed in bring their own indentation and line break.
std::string Item(const std::string& item, const std::string& colors = "")
{
    return SettingsBlock("ContextActionItem", "ContextActionItem0", "ContextActionItem",
        "    [item] \"\"\n    {\n" + item + "    }\n    [text colors] \"\"\n    {\n" + colors + "    }\n");
}

} // namespace

TEST_F(ContextBar, TheKeysSkipUnselectableEntriesAndStepPastTheLastClosesTheList)
{
    OpenWithThreeEntries();
    // The middle entry is closed to the keys, so one step from index 0 has to land on 2. An
    // unselectable entry also counts as disabled.
    bar->MakeEntryUnselectable(101);
    EXPECT_TRUE(bar->IsEntryDisabled(101));
    EXPECT_EQ(bar->GetHighlighted(), 0);
    bar->SelectNext();
    EXPECT_EQ(bar->GetHighlighted(), 2);
    EXPECT_EQ(Sounds(), std::vector<std::string> { "buttonSwitch" });
    bar->SelectPrevious();
    EXPECT_EQ(bar->GetHighlighted(), 0);
    bar->SelectPrevious(); // nothing before the first
    EXPECT_EQ(bar->GetHighlighted(), 0);
    // One sound for the step back to 0; the step that found nothing before it is silent.
    EXPECT_EQ(Sounds(), std::vector<std::string> { "buttonSwitch" });
    bar->SelectNext();
    // The first step goes from 0 to 2, the second runs past the end and closes the list with a
    // click.
    bar->SelectNext();
    EXPECT_EQ(bar->GetState(), ContextActionItem::ListClosing);
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "buttonSwitch", "buttonClick" }));
    bar->SelectNext(); // ignored while the list closes
    EXPECT_EQ(bar->GetHighlighted(), 2);
    Step(*bar, 0.5f);
    EXPECT_FALSE(bar->IsListOpen());
    EXPECT_TRUE(bar->IsIdle());
}

TEST_F(ContextBar, ADisabledSelectableEntryIsChosenLikeAnyOtherAndUnselectableOnesOnlyWhenReported)
{
    OpenWithThreeEntries();
    // Disabled alone changes the colour, not the choice: the keys still reach 102, while they pass
    // over the unselectable 101.
    bar->SetEntryDisabled(102, true);
    bar->MakeEntryUnselectable(101);
    bar->SelectNext();
    bar->Update(0.01f);
    Frame(*bar);
    EXPECT_EQ(Text("Ride").Rgb(), 0x96C896u) << "highlighted and disabled";
    EXPECT_EQ(Text("Brush").Rgb(), 0x969696u) << "disabled";
    EXPECT_EQ(Text("Feed").Rgb(), 0xFFFFFFu);
    bar->ActivateHighlighted();
    EXPECT_EQ(Received(), std::vector<std::string> { "ContextActionSelected(102)" });
    EXPECT_TRUE(bar->IsListOpen()) << "the receiver closes the item";
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "buttonSwitch", "buttonClick" }));

    // An unselectable entry can only be highlighted by code; a disabled one
    // still highlights in its own colour.
    bar = std::make_unique<ContextActionItem>(true);
    // This bar was made with the flag that lets unselectable entries be reported. The helper opens
    // it with the first entry highlighted.
    OpenWithThreeEntries();
    bar->MakeAllEntriesUnselectable();
    // No Update has run since the entries became unselectable, so the highlight is still on the
    // first one and its number is sent.
    bar->ActivateHighlighted();
    EXPECT_EQ(Received().back(), "ContextActionSelected(100)");
    bar->Update(0.01f); // no selectable entry: no highlight
    EXPECT_EQ(bar->GetHighlighted(), -1);
    // Emptied so that the check below sees only what the second activation sends, which is nothing
    // without a highlight.
    Received().clear();
    bar->ActivateHighlighted();
    EXPECT_TRUE(Received().empty());
}

TEST_F(ContextBar, ABarThatIsNotEnabledDoesNotOpenAndShowsTheDisabledColour)
{
    ReadSettings(*bar, Item("", "        \"disabled object text\" 1.0 0.0 0.0 1.0\n"));
    bar->SetObjectText("Stall");
    // The bar has an entry to list, so being not enabled is the one thing that keeps it shut.
    bar->AddEntry("Feed", 100);
    bar->enabled = false;
    bar->Update(0.01f);
    Click(OnBar, OnBar);
    // Long enough for a list to open, had the click started it.
    bar->Update(0.5f);
    EXPECT_FALSE(bar->IsListOpen());
    EXPECT_EQ(bar->GetState(), ContextActionItem::Idle);
    Frame(*bar);
    EXPECT_EQ(Text("Stall").Rgb(), 0xFF0000u);
    EXPECT_TRUE(Near(Text("Stall").Alpha(), 1.0f));

    bar->enabled = true;
    Click(OnBar, OnBar);
    EXPECT_EQ(bar->GetState(), ContextActionItem::ListOpening);
    // The sounds are read for the first time here, so this covers both clicks: together they make
    // one switch and one click.
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "buttonSwitch", "buttonClick" }));
}

TEST_F(ContextBar, AWideObjectTextShrinksByStepsOfNineTenthsUntilItFits)
{
    const std::string name(100, 'W');
    const float wide = float(name.size()) * GlyphAdvance();
    int n = 0;
    // Finds the first n at which the text fits even when highlighted, which adds 0.15 to the
    // scale. With a glyph advance of 8 the text is 800 wide and 0.9^n has to fall below 0.05, so n
    // is 29. The loop ends only while 0.15 * wide stays under 160, so keep the name short enough
    // for that.
    while ((std::pow(0.9f, float(n)) + 0.15f) * wide >= 160.0f)
        ++n;
    // Makes sure the name is too wide at full scale; otherwise nothing would be shrunk.
    ASSERT_GT(n, 0);
    bar->SetObjectText(name.c_str());
    bar->Update(0.01f);
    Frame(*bar);
    EXPECT_TRUE(Near(Text(name).scale, std::pow(0.9f, float(n)), 0.001f)) << Text(name).scale;

    // A width no text can stay under ends the shrinking at the smallest scale.
    ReadSettings(*bar, Item("        \"objectBar text width\" 0.0\n"));
    // No Update runs after the settings are read, so the new width has to take effect without one.
    Frame(*bar);
    const float scale = Text(name).scale;
    EXPECT_LE(scale, ContextActionItem::MinimumFitScale);
    // The scale before the last step was still above the minimum, so the result can't be lower
    // than one step beneath it. The 0.99 leaves room for rounding.
    EXPECT_GT(scale, ContextActionItem::MinimumFitScale * ContextActionItem::FitStep * 0.99f);
}

TEST_F(ContextBar, APressOnOneEntryReleasedOnAnotherChoosesNothingAndAReleaseOutsideCloses)
{
    OpenWithThreeEntries();
    // Press and release have to hit the same entry to choose it. Here the highlight stays on the
    // pressed one, index 0.
    Click(OnEntry(0), OnEntry(2));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(bar->IsListOpen());
    EXPECT_EQ(bar->GetHighlighted(), 0);

    // Over an entry without the button: it takes the highlight, once.
    EXPECT_TRUE(bar->HandleMouse(OnEntry(2).x, OnEntry(2).y, false));
    // The second report of the same point changes nothing, so there is one sound for the two
    // calls.
    EXPECT_TRUE(bar->HandleMouse(OnEntry(2).x, OnEntry(2).y, false));
    EXPECT_EQ(bar->GetHighlighted(), 2);
    EXPECT_EQ(Sounds(), std::vector<std::string> { "buttonSwitch" });
    Click(OnEntry(2), OnEntry(2));
    EXPECT_EQ(Received(), std::vector<std::string> { "ContextActionSelected(102)" });

    // A release off the item closes the list even though the press was on an entry.
    Click(OnEntry(1), Away);
    EXPECT_EQ(bar->GetState(), ContextActionItem::ListClosing);
    EXPECT_FALSE(bar->HandleMouse(Away.x, Away.y, false)) << "while closing: only a point on the item counts";
}

TEST_F(ContextBar, TheOpenListShowsItsTitleTheOpenIconAndItsEntriesAboveTheBar)
{
    OpenWithThreeEntries();
    // While the list is open its title "Actions" is drawn and the object text "Stall" is not.
    EXPECT_EQ(TextStrings(), (std::vector<std::string> { "Feed", "Brush", "Ride", "Actions" }));
    // Rows 29 apart above the list origin at the item position; the first
    // is highlighted and grows, so it sits a little higher.
    EXPECT_TRUE(Near(Text("Brush").bounds.x, 24.0f + 70.0f));
    // Three rows of 29 make the list 87 high, so it starts at 503 - 87 = 416. Brush is one row
    // down at 445, Ride two rows down at 474.
    EXPECT_TRUE(Near(Text("Brush").bounds.y, 503.0f - 87.0f + 29.0f));
    EXPECT_TRUE(Near(Text("Ride").bounds.y, 503.0f - 87.0f + 58.0f));
    EXPECT_EQ(Text("Feed").Rgb(), 0xFFFF00u);
    EXPECT_TRUE(Near(Text("Feed").scale, 1.15f));
    EXPECT_EQ(Text("Brush").Rgb(), 0xFFFFFFu);
    const std::vector<DrawnQuad> icon = QuadsOn(ButtonTextureSide);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_TRUE(Near(icon[0].Texels(), Rect(38, 0, 38, 38)));
    // The icon is centred on the item position: half of 38 is 19, which puts its corner at (5,
    // 484).
    EXPECT_TRUE(Near(icon[0].Placed(), Rect(24 - 19, 503 - 19, 38, 38)));
    // Side bar, dot and bar, in that order, on the HUD texture.
    const std::vector<DrawnQuad> pictures = QuadsOn(HudTextureSide);
    ASSERT_EQ(pictures.size(), 3u);
    // The side bar grows with the list: 58 + 87 = 145 high, from 372 to 517. Its last 14 lie under
    // the bar, which is drawn later. The texel height grows equally, so the picture is cut, not
    // stretched.
    EXPECT_TRUE(Near(pictures[0].Placed(), Rect(24 + 17, 503 - 44 - 87, 65, 58 + 87)));
    EXPECT_TRUE(Near(pictures[0].Texels(), Rect(309, 296, 65, 58 + 87)));
    // The dot marks the highlighted row, here the first at 416.
    EXPECT_TRUE(Near(pictures[1].Placed(), Rect(24, 503 - 87, 19, 20)));
    EXPECT_TRUE(Near(pictures[2].Placed(), Rect(24, 503, 289, 81)));
    EXPECT_TRUE(Near(pictures[2].Texels(), Rect(446, 447, 289, 81)));

    // Close ends the whole item, bar included, where stepping past the last entry closes just the
    // list.
    bar->Close();
    Step(*bar, 0.5f);
    EXPECT_FALSE(bar->IsVisible());
    Frame(*bar);
    EXPECT_TRUE(quads.empty());
}

TEST_F(ContextBar, ShowContextActionsFillsOnlyAnItemThatIsNotVisible)
{
    bar->ShowContextActions(200, 500, { 501, 502 });
    EXPECT_TRUE(bar->GetEntries().empty()) << "a new item is visible";
    bar->Hide();
    // Entries are numbered upward from the first argument: 200, 201 and 202 for the texts 501, 502
    // and 503. The second argument is the text of the object.
    bar->ShowContextActions(200, 500, { 501, 502, 503 });
    ASSERT_EQ(bar->GetEntries().size(), 3u);
    EXPECT_STREQ(bar->GetObjectText().CStr(), "Stall");
    EXPECT_STREQ(bar->GetEntries()[2].text.CStr(), "Ride");
    EXPECT_TRUE(bar->HasEntry(202));
    EXPECT_EQ(bar->GetState(), ContextActionItem::BarFadingIn);
    EXPECT_TRUE(bar->IsVisible());
    Step(*bar, 0.5f);
    // The item is visible by now, so the call is ignored as a whole: the three old entries stay
    // and no entry 300 appears.
    bar->ShowContextActions(300, 503, { 501 });
    EXPECT_EQ(bar->GetEntries().size(), 3u);
    EXPECT_FALSE(bar->HasEntry(300));
}

TEST_F(ContextBar, AnEntryAddedAfterTheLastUpdateIsDrawnFromTheNextFrameOn)
{
    OpenWithThreeEntries();
    bar->AddEntry("Stall", 103);
    Frame(*bar);
    EXPECT_FALSE(Drew("Stall"));
    bar->Update(0.01f);
    Frame(*bar);
    EXPECT_TRUE(Drew("Stall"));
    // Unlike adding, clearing acts at once: the highlight is gone without an Update, and
    // activating sends nothing.
    bar->ClearEntries();
    EXPECT_EQ(bar->GetHighlighted(), -1);
    bar->ActivateHighlighted();
    EXPECT_TRUE(Received().empty());
}

TEST_F(ContextBar, TheBarBlinksWhileTheMouseIsOverItAndFadesWithItsTimer)
{
    bar->SetObjectText("Stall");
    bar->Update(0.01f);
    EXPECT_TRUE(bar->HandleMouse(OnBar.x, OnBar.y, false)) << "the point is on the item";
    EXPECT_TRUE(bar->IsMouseOverBar());
    EXPECT_EQ(Sounds(), std::vector<std::string> { "buttonSwitch" });
    // A quarter of a second brings the blink to its peak, where colour and scale are fully those
    // of the highlight.
    Step(*bar, 0.25f);
    EXPECT_TRUE(Near(bar->GetHighlightBlend(), 1.0f));
    Frame(*bar);
    const DrawnText& text = Text("Stall");
    EXPECT_EQ(text.Rgb(), 0xFFFF00u);
    EXPECT_GE(text.Alpha(), 0.78f - 0.01f);
    EXPECT_TRUE(Near(text.scale, 1.15f));

    // Takes the highlight off first, so the fading text is checked in its plain white.
    bar->HandleMouse(Away.x, Away.y, false);
    bar->FadeOut();
    bar->Update(0.15f);
    Frame(*bar);
    EXPECT_TRUE(Near(Text("Stall").Alpha(), 0.5f));
    EXPECT_EQ(Text("Stall").Rgb(), 0xFFFFFFu);
    bar->FadeIn(); // ignored while a fade runs
    // With the 0.15 s before, this makes 0.35 s, past the end of a fade that was half done at 0.15
    // s.
    bar->Update(0.2f);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->HandleMouse(OnBar.x, OnBar.y, true));
}

TEST_F(ContextBar, WhileTheMapIsRequestedTheItemRestsAndDrawsNothing)
{
    bar->SetObjectText("Stall");
    bar->AddEntry("Feed", 100);
    Hud::Instance()->ToggleOverviewMap();
    bar->OpenList();
    // The request to open is accepted, but no time counts under the map: a full second leaves the
    // list still opening.
    Step(*bar, 1.0f);
    EXPECT_EQ(bar->GetState(), ContextActionItem::ListOpening);
    Frame(*bar);
    EXPECT_TRUE(quads.empty());
    Hud::Instance()->ToggleOverviewMap();
    // The opening runs its whole course now, so the time spent under the map was not added.
    Step(*bar, 0.3f);
    EXPECT_TRUE(bar->IsListOpen());
}

TEST_F(ContextBar, FadeTimesOfZeroTakeTheirDefaults)
{
    // Three fade times are out of range, zero and negative alike, and each brings its own message
    // box.
    ReadSettings(*bar,
        SettingsBlock("ContextActionItem", "ContextActionItem0", "ContextActionItem",
            "    [item] \"\"\n    {\n        \"fade time\" 0.0\n    }\n"
            "    [scrollbar] \"\"\n    {\n        \"fade time\" -1.0\n        \"entry fade time\" 0.0\n    }\n"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(3, "Fade time has to be greater than 0!"));
    // The list opens within the helper's half second, as it does with untouched settings, so the
    // defaults are in use.
    OpenWithThreeEntries();
    Frame(*bar);
    EXPECT_TRUE(Near(Text("Ride").Alpha(), 1.0f));
    EXPECT_TRUE(Near(Text("Feed").scale, 1.15f));
}
