// The quick menu disc, the tooltip and the exit button.
#include "WholeHud.h"

#include "Game/Hud/AnimalPropertiesItem.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/ExitButton.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Services/MessageBoxState.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Screen position the tests measure from; cursor points below are mostly this plus an offset.
const Vector2 DiscCentre(709.0f, 82.0f);

// Starts each test with the disc shown and the sounds so far already read off, so the first
// Sounds() in a test holds just what its own clicks played.
class QuickMenu : public WholeHud
{
protected:
    void SetUp() override
    {
        WholeHud::SetUp();
        CreateCastAndItems();
        menu = hud.GetQuickMenuItem();
        menu->Show();
        // The result is dropped on purpose: reading moves the mark past whatever the set-up
        // printed.
        Sounds();
    }
    // A press and a release, a frame apart, as the state offers them.
    bool Click(const Vector2& down, const Vector2& up)
    {
        // What the press answers is thrown away; the caller learns whether the release was used.
        hud.HandleMouse(down.x, down.y, true);
        hud.Update(0.01f);
        const bool used = hud.HandleMouse(up.x, up.y, false);
        hud.Update(0.01f);
        return used;
    }

    QuickMenuItem* menu = nullptr;
};

// The quarters meet on the diagonals and the radius is exclusive. An offset of (20, 21) leans
// further down than right and gives 2, (21, 20) gives 1; 56.9 from the centre is still inside,
// 57.0 is not.
TEST_F(QuickMenu, QuartersLieByTheirAngleAndTheRimIsOutside)
{
    const struct
    {
        Vector2 offset; // from the disc's centre
        int quarter;
    } cases[] = {
        { { 0.0f, -30.0f }, 0 }, // up
        { { 30.0f, 0.0f }, 1 }, // right
        { { 0.0f, 30.0f }, 2 }, // down
        { { -30.0f, 0.0f }, 3 }, // left
        { { 20.0f, 21.0f }, 2 }, // just past the diagonal between right and down
        { { 21.0f, 20.0f }, 1 },
        { { 0.0f, 56.9f }, 2 },
        { { 0.0f, 57.0f }, QuickMenuItem::NoQuarter }, // on the rim
        { { 57.0f, 0.0f }, QuickMenuItem::NoQuarter },
    };
    for (const auto& c : cases) {
        const Vector2 at = DiscCentre + c.offset;
        EXPECT_EQ(menu->QuarterAt(at.x, at.y), c.quarter) << c.offset.x << ", " << c.offset.y;
        // Hovering must agree with the quarter lookup at every point of the table, the rim
        // included.
        EXPECT_EQ(menu->IsMouseOver(at.x, at.y), c.quarter != QuickMenuItem::NoQuarter);
    }
    menu->FadeOut();
    EXPECT_FALSE(menu->IsMouseOver(DiscCentre.x, DiscCentre.y)) << "not while it fades";
    EXPECT_FALSE(hud.HandleMouse(DiscCentre.x, DiscCentre.y, true));
}

TEST_F(QuickMenu, APressOnOneQuarterReleasedOverAnotherChoosesNothingButIsUsed)
{
    // Both points lie 30 from the centre, inside the radius of 57: the first is in quarter 1, the
    // second in quarter 2.
    const Vector2 right = DiscCentre + Vector2(30.0f, 0.0f);
    const Vector2 down = DiscCentre + Vector2(0.0f, 30.0f);
    EXPECT_TRUE(Click(right, down));
    // A chosen quarter adds "buttonClick", as the last part of this test shows, so its absence
    // here proves that nothing was chosen.
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "buttonSwitch", "buttonSwitch" }));
    EXPECT_FALSE(hud.GetAnimalPropertiesItem()->IsVisible());
    EXPECT_FALSE(hud.IsOverviewMapRequested());

    // Off the disc the release is used all the same.
    EXPECT_TRUE(Click(right, DiscCentre + Vector2(100.0f, 0.0f)));
    EXPECT_FALSE(hud.GetAnimalPropertiesItem()->IsVisible());

    // Pressed and released on quarter 1: the horse properties panel.
    Sounds();
    // Press and release now share a quarter, which is what turns the pair into a choice.
    EXPECT_TRUE(Click(right, right));
    EXPECT_EQ(Sounds(), (std::vector<std::string> { "buttonSwitch", "buttonClick" }));
    EXPECT_EQ(hud.GetState(), HudState::AnimalPanelFadingIn);
    EXPECT_TRUE(hud.GetAnimalPropertiesItem()->IsVisible());
    // The same point had its release used above, because that press began on the disc. A press
    // that begins there is refused.
    EXPECT_FALSE(hud.HandleMouse(DiscCentre.x + 100.0f, DiscCentre.y, true)) << "a press off the disc is the world's";
}

TEST_F(QuickMenu, TheNoticeBlinksAsTheSineOfTwiceTheTime)
{
    // The notice is off for one step, yet its clock runs: t starts at 0.01 below to count this
    // step, and the sine would be out of tolerance without it.
    menu->notification = false;
    hud.Update(0.01f);
    EXPECT_EQ(menu->GetNotificationAlpha(), 0.0f);
    menu->notification = true;
    float t = 0.01f;
    // Chosen along the curve: near 0.785 the sine of 2t peaks at 1, near 1.571 it is back at about
    // 0, and at 2.0 the sine is negative (about -0.757), so the absolute value is what shows.
    for (const float until : { 0.3f, 0.785f, 1.2f, 1.571f, 2.0f }) {
        // Stopping half a step early keeps float rounding from adding an extra step. The check
        // then uses t, the time really run, and not the target.
        for (; t < until - 0.005f; t += 0.01f)
            hud.Update(0.01f);
        EXPECT_TRUE(Near(menu->GetNotificationAlpha(), std::fabs(std::sin(2.0f * t)), 0.001f)) << t;
    }
    // The flag is still true here, so the zero that follows comes from the hidden disc alone.
    menu->Hide();
    hud.Update(0.01f);
    EXPECT_EQ(menu->GetNotificationAlpha(), 0.0f) << "it follows the disc's alpha";
}

TEST_F(QuickMenu, KeyThreeWithThePanelOpenClosesItAndRequestsTheMapInOneStep)
{
    // A second is run so that the panel is open and settled before the key arrives.
    ASSERT_TRUE(hud.ShowAnimalProperties());
    Run(1.0f);
    ASSERT_TRUE(hud.GetAnimalPropertiesItem()->IsVisible());
    // One key press has to do both things: the panel starts to fade out and the map is requested
    // at once, without waiting for the fade to end.
    Press(GameAction::Key3);
    EXPECT_EQ(hud.GetState(), HudState::AnimalPanelFadingOut);
    EXPECT_TRUE(hud.IsOverviewMapRequested());
    Run(1.0f);
    EXPECT_FALSE(hud.GetAnimalPropertiesItem()->IsVisible());

    // Key 2 takes the map request back and opens the panel.
    Press(GameAction::QuickMenu);
    EXPECT_FALSE(hud.IsOverviewMapRequested());
    EXPECT_EQ(hud.GetState(), HudState::AnimalPanelFadingIn);
}

TEST_F(QuickMenu, SettingsPlaceTheDiscItsHighlightsAndTheNotice)
{
    std::string body = "    [item] \"\"\n    {\n"
                       "        \"item position\" 100.0 200.0\n        \"item center\" 40.0 40.0\n"
                       "        \"item radius\" 40.0\n        \"fade time\" 0.25\n        \"angle offset\" 0.0\n"
                       "        \"objective notification offset\" 5.0 6.0\n"
                       "        \"objective notification size\" 20.0 10.0\n"
                       "        \"notification rect position\" 1.0 2.0\n        \"notification rect size\" 3.0 4.0\n"
                       "    }\n    [highlight] \"\"\n    {\n";
    // Numbers in the keys run from 1 to 4 while quarters run from 0 to 3, so quarter 3 takes the
    // values of entry 4: angle 4.0, position (40, 7).
    for (int i = 1; i <= 4; ++i) {
        body += "        \"highlight angle " + std::to_string(i) + "\" " + std::to_string(i) + ".0\n";
        // The closing parenthesis is part of the key. The highlight position checked below is read
        // through it, so tidying it away would change what is tested.
        body += "        \"highlight position " + std::to_string(i) + ")\" " + std::to_string(10 * i) + ".0 7.0\n";
    }
    body += "    }\n";
    // The centre becomes item position plus item center, (100 + 40, 200 + 40) = (140, 240), with a
    // radius of 40.
    ReadSettings(*menu, SettingsBlock("QuickMenuItem", "QuickMenuItem", "QuickMenuItem", body));
    // Angle offset 0: quarter 2 is now from straight down to the right.
    EXPECT_EQ(menu->QuarterAt(140.0f + 10.0f, 240.0f + 20.0f), 2);
    // Straight down is the edge of quarter 2 and belongs to it; at 40.0 the point is on the rim
    // and belongs to none.
    EXPECT_EQ(menu->QuarterAt(140.0f, 240.0f + 39.9f), 2);
    EXPECT_EQ(menu->QuarterAt(140.0f, 240.0f + 40.0f), QuickMenuItem::NoQuarter);
    menu->SetHighlight(3);
    const ImageSprite& highlight = menu->GetHighlightPicture();
    EXPECT_TRUE(highlight.IsVisible());
    // Item position plus entry 4's own position: (100 + 40, 200 + 7).
    EXPECT_EQ(highlight.GetPosition(), Vector2(140.0f, 207.0f));
    EXPECT_EQ(highlight.GetRotation(), 4.0f);
    // The picture is held by reference, so the next check sees this call's effect.
    menu->SetHighlight(QuickMenuItem::NoQuarter);
    EXPECT_FALSE(highlight.IsVisible());

    // Read hidden, it stays hidden at the full level of its new fade time.
    menu->Hide();
    ReadSettings(*menu, SettingsBlock("QuickMenuItem", "QuickMenuItem", "QuickMenuItem", body));
    EXPECT_FALSE(menu->IsVisible());
    menu->FadeIn();
    // One step of 0.01 could not fill a fade of 0.25 from nothing; being idle after it shows that
    // the level was not reset.
    hud.Update(0.01f);
    EXPECT_TRUE(menu->IsIdle()) << "the level was already full";
}

// Gives the tooltip round numbers to count with: a box at (100, 50) of 200 x 60 for the top style,
// a delay of 1 second and a fade of 0.5. The disc is shown too, since hovering its quarters is
// what asks for the tooltip.
class Tooltip : public WholeHud
{
protected:
    void SetUp() override
    {
        WholeHud::SetUp();
        CreateCastAndItems();
        tooltip = hud.GetTooltipItem();
        ReadSettings(*tooltip,
            SettingsBlock("TooltipItem", "TooltipItem", "TooltipItem",
                "    [StyleTop] \"\"\n    {\n        \"Position\" 100.0 50.0\n        \"Size\" 200.0 60.0\n    }\n"
                "    [StyleOverviewMap] \"\"\n    {\n        \"Position\" 10.0 20.0\n        \"Size\" 40.0 40.0\n"
                "    }\n"
                "    \"Text offset\" 10.0 5.0\n    \"Fade time\" 0.5\n    \"Delay time\" 1.0\n"
                "    \"Text color\" 0.0 0.0 1.0 1.0\n"));
        hud.GetQuickMenuItem()->Show();
        // The display skips its first frame; this one uses it up so that a later Draw shows the
        // items.
        Draw();
    }
    // Hovers quarter 0 (the lexicon's, text "Lexicon") for the time.
    void Hover(float seconds)
    {
        // The cursor is offered again before each update because a hovered tooltip lives by being
        // asked for; a step without it starts the fade out.
        for (float t = 0.0f; t < seconds - 0.005f; t += 0.01f) {
            hud.HandleMouse(DiscCentre.x, DiscCentre.y - 30.0f, false);
            hud.Update(0.01f);
        }
    }

    TooltipItem* tooltip = nullptr;
};

TEST_F(Tooltip, AHoveredQuarterShowsItAfterItsDelayAndLeavingLetsItFadeByItself)
{
    // 0.95 is short of the 1 second delay. The next 0.3 brings the total to 1.25, about halfway
    // through the fade, and the last second goes well past its end.
    Hover(0.95f);
    EXPECT_FALSE(tooltip->IsVisible()) << "the first tooltip waits its delay";
    Hover(0.3f);
    EXPECT_EQ(tooltip->GetState(), TooltipItem::FadingIn);
    Hover(1.0f);
    EXPECT_TRUE(tooltip->IsIdle());
    // The level is counted in seconds, so full is the fade time of 0.5 and not 1.
    EXPECT_EQ(tooltip->GetLevel(), 0.5f);
    Draw();
    ASSERT_TRUE(Drew("Lexicon"));
    const DrawnText& text = Text("Lexicon");
    // The box's middle is (100 + 200 / 2, 50 + 60 / 2) = (200, 80); a glyph's size is allowed
    // either way.
    EXPECT_TRUE(Near(text.bounds.x + text.bounds.width / 2.0f, 200.0f, GlyphAdvance())) << "centred in the box";
    EXPECT_TRUE(Near(text.bounds.y + text.bounds.height / 2.0f, 80.0f, GlyphHeight()));
    EXPECT_EQ(text.Rgb(), 0x0000FFu);
    // The frame: one quarter drawn four times, mirrored.
    const std::vector<DrawnQuad> frame = QuadsOn(HudTextureSide);
    ASSERT_GE(frame.size(), 4u);
    // The 200 x 60 box cut in four, in the order top left, bottom left, top right, bottom right.
    // The right half is mirrored across, the lower half downwards.
    const Rect placed[4] = { { 100, 50, 100, 30 }, { 100, 80, 100, 30 }, { 200, 50, 100, 30 }, { 200, 80, 100, 30 } };
    const bool mirroredX[4] = { false, false, true, true };
    const bool mirroredY[4] = { false, true, false, true };
    int found = 0;
    for (const DrawnQuad& quad : frame) {
        // Other items may draw from the same texture, so the frame's parts are picked out by where
        // they lie, and the count at the end proves that none is missing or doubled.
        for (int i = 0; i < 4; ++i) {
            if (!Near(quad.Placed(), placed[i]))
                continue;
            ++found;
            // Corners 0 and 2 are opposite, so a texture coordinate that falls from one to the
            // other means a mirrored picture.
            EXPECT_EQ(quad.corners[0].u > quad.corners[2].u, mirroredX[i]) << i;
            EXPECT_EQ(quad.corners[0].v > quad.corners[2].v, mirroredY[i]) << i;
        }
    }
    EXPECT_EQ(found, 4);
    EXPECT_TRUE(tooltip->IsMouseOver(200, 80));

    // Off the disc nobody asks for it: it fades out without a HideTooltip.
    hud.HandleMouse(10.0f, 10.0f, false);
    hud.Update(0.01f);
    EXPECT_EQ(tooltip->GetState(), TooltipItem::FadingOut);
    Run(0.51f);
    EXPECT_FALSE(tooltip->IsVisible());
    // Asked again mid fade-out, it comes back at once; after a full fade-out
    // it waits the delay again.
    hud.ShowTooltip("Again", 0, true);
    hud.Update(0.01f);
    EXPECT_EQ(tooltip->GetState(), TooltipItem::Delaying);
}

TEST_F(Tooltip, AskedAgainWhileFadingOutItSkipsTheDelay)
{
    Hover(2.0f);
    // A single update without the cursor is enough to turn the full tooltip to fading out.
    hud.Update(0.01f);
    ASSERT_EQ(tooltip->GetState(), TooltipItem::FadingOut);
    Run(0.2f);
    Hover(0.01f);
    EXPECT_EQ(tooltip->GetState(), TooltipItem::FadingIn);
    // 0.5 less the 0.2 run out leaves 0.3. Starting afresh would give a level near 0.
    EXPECT_TRUE(Near(tooltip->GetLevel(), 0.3f, 0.001f)) << "on from where the fade out was";
}

TEST_F(Tooltip, SpaceUnderAShownTooltipSendsOnLeaveStateAndDisabledTooltipsStayAway)
{
    hud.ShowTooltip("Map", 2, false);
    EXPECT_EQ(tooltip->GetStyle(), 2);
    // Longer than delay and fade together (1.5), so the tooltip is at rest when the key comes.
    Run(2.0f);
    ASSERT_TRUE(tooltip->IsIdle());
    ASSERT_TRUE(tooltip->IsVisible()) << "without keep-alive it stays";
    Press(GameAction::LeaveMinigame);
    const int leave = MessageServer::Instance()->GetMessageId("OnLeaveState");
    // The receiver writes down messages by number, so the expected text is built from the id
    // looked up by name.
    EXPECT_EQ(Received(), std::vector<std::string> { "message " + std::to_string(leave) });

    // Hidden by hand, as without keep-alive it would stay and spoil the check below.
    tooltip->Hide();
    hud.tooltipsEnabled = false;
    hud.ShowTooltip("Map", 0, true);
    Run(2.0f);
    EXPECT_FALSE(tooltip->IsVisible());
    hud.tooltipsEnabled = true;
}

TEST_F(Tooltip, AFadeTimeOfZeroAndANegativeDelayBecomeOneSecond)
{
    ReadSettings(*tooltip,
        SettingsBlock("TooltipItem", "TooltipItem", "TooltipItem", "    \"Fade time\" 0.0\n    \"Delay time\" -2.0\n"));
    EXPECT_TRUE(boxes.Texts().empty()) << "silently";
    tooltip->Hide();
    // Nothing asks for the tooltip while time runs here, so keep-alive has to be off or it would
    // fade away.
    tooltip->SetKeepAlive(false);
    tooltip->FadeIn();
    Run(0.99f);
    EXPECT_EQ(tooltip->GetState(), TooltipItem::Delaying);
    // At 1.99 seconds the delay of 1 is over and the fade is still going. With the set-up's fade
    // of 0.5 it would have ended at about 1.5, so this proves the new fade time as well.
    Run(1.0f);
    EXPECT_EQ(tooltip->GetState(), TooltipItem::FadingIn);
}

// Brings up the exit button with known settings and its text in the table, then draws and reads
// off the sounds so that the tests start from a settled button.
class ExitButtonTest : public WholeHud
{
protected:
    void SetUp() override
    {
        WholeHud::SetUp();
        AddTexts({ { 11056, "Leave" } });
        CreateCastAndItems();
        button = hud.GetExitButton();
        // "Button offset" stands twice: first as a pair that places the button, then as the number
        // 150, which is read as the smallest highlight alpha.
        ReadSettings(*button,
            SettingsBlock("ExitButton", "ExitButton", "ExitButton",
                "    \"Position\" 300.0 400.0\n    \"Button offset\" 20.0 30.0\n    \"Text offset\" 50.0 30.0\n"
                "    \"Fade time\" 0.5\n    \"Wii text id\" 7\n    \"PC text id\" 11056\n"
                "    \"Highlight color\" 0.0 1.0 0.0 0.5\n    \"Button offset\" 150\n"));
        button->Show();
        hud.Update(0.01f);
        Draw();
        // The first frame is skipped by the display, so the second is the one that leaves "Leave"
        // among the drawn texts.
        Draw();
        Sounds();
    }
    // Position plus the first button offset: (300 + 20, 400 + 30).
    const Vector2 OnButton { 320.0f, 430.0f };
    const Vector2 Away { 10.0f, 10.0f };
    ExitButton* button = nullptr;
};

TEST_F(ExitButtonTest, ItsSettingsAndItsTextAreRead)
{
    EXPECT_EQ(button->GetConsoleTextId(), 7);
    EXPECT_EQ(button->GetMinimumHighlightAlpha(), 150) << "the second \"Button offset\"";
    EXPECT_STREQ(button->GetDisplayText().CStr(), "<scale 1.00><color 255 255 255 127>Leave</color></scale>");
    ASSERT_TRUE(Drew("Leave"));
    // Position 300 plus the text offset of 50.
    EXPECT_TRUE(Near(Text("Leave").bounds.x, 350.0f, 0.5f));
    EXPECT_TRUE(button->IsMouseOver(int(OnButton.x), int(OnButton.y)));
}

TEST_F(ExitButtonTest, AClickNeedsAPressThatBeginsOnTheButton)
{
    // The button held from here on is dragged onto the exit button, which lights it up (one
    // "buttonSwitch") but neither the held press nor its release counts.
    EXPECT_FALSE(hud.HandleMouse(Away.x, Away.y, true));
    EXPECT_FALSE(hud.HandleMouse(OnButton.x, OnButton.y, true)) << "the press began off it";
    EXPECT_FALSE(hud.HandleMouse(OnButton.x, OnButton.y, false));
    EXPECT_EQ(Sounds(), std::vector<std::string> { "buttonSwitch" });
    EXPECT_EQ(program.FindOverlay("MessageBoxState"), nullptr);
    // Unlike the disc, the button acts on the press itself and does not wait for the release.
    EXPECT_TRUE(hud.HandleMouse(OnButton.x, OnButton.y, true));
    EXPECT_EQ(Sounds(), std::vector<std::string> { "buttonClick" });
    const auto* box = dynamic_cast<const MessageBoxState*>(program.FindOverlay("MessageBoxState"));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetMessageBoxName().CStr(), "ExitMinigameQuery");
    EXPECT_FALSE(hud.HandleMouse(OnButton.x, OnButton.y, true)) << "held, it clicks once";

    // Highlighted, it grows and its text takes the highlight colour.
    Run(0.5f);
    EXPECT_EQ(button->GetHighlightLevel(), 1.0f);
    // The highlight colour 0, 1, 0, 0.5 in bytes: 0.5 x 255 is 127.5, cut to 127.
    EXPECT_STREQ(button->GetDisplayText().CStr(), "<scale 1.15><color 0 255 0 127>Leave</color></scale>");
}

} // namespace
