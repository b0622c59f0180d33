// The riding panel: the message queue, the bars, the race parts and its
// tooltip.
#include "WholeHud.h"

#include "Game/Hud/RaceHudItem.h"
#include "Game/Hud/TooltipItem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <gtest/gtest.h>

namespace {

class RidingPanel : public WholeHud
{
protected:
    // These sides differ from each other and from the 32 and 16 of the harness's textures, because
    // QuadsOn tells textures apart by their size alone.
    static constexpr int BonusSide = 8;
    static constexpr int ArrowSide = 4;

    void SetUp() override
    {
        WholeHud::SetUp();
        for (const auto& [name, side] : { std::pair("bonusicon", BonusSide), std::pair("arrowHud", ArrowSide) }) {
            ImageFiles::TgaHeader header;
            header.width = uint16_t(side);
            header.height = uint16_t(side);
            // Four bytes of 0xFF for each pixel give an opaque white picture: 256 bytes for the
            // side of 8, 64 for the side of 4.
            folder.Write(std::string("common/Menu/Screens/Textures/") + name + ".tga",
                ImageFiles::Tga(header) + std::string(size_t(side * side * 4), '\xFF'));
        }
        // The message number is not simply added to 100100: messages 0, 1 and 8 read 100100,
        // 100101 and 100108, but message 4 reads 100113.
        AddTexts({ { 100100, "Faster" }, { 100101, "Slower" }, { 100108, "Bonus %d" },
            { 100113, "Cleared %d of %d 100% %n %s" } });
        // Made after the textures are written and the texts are in the table, so the panel finds
        // both.
        panel = std::make_unique<RaceHudItem>();
        // The panel draws a black copy of each glyph, which would otherwise be read back as text
        // too.
        skipShadows = true;
    }
    void TearDown() override
    {
        // The panel has to go while the base fixture it was built on still stands.
        panel.reset();
        WholeHud::TearDown();
    }
    // The texts of the frame that read so.
    std::vector<DrawnText> White(const std::string& text) const
    {
        std::vector<DrawnText> found;
        for (const DrawnText& drawn : texts) {
            if (drawn.text == text)
                found.push_back(drawn);
        }
        return found;
    }

    std::unique_ptr<RaceHudItem> panel;
};

TEST_F(RidingPanel, TwoMessagesInOneFrameStartOneEntryApartAndRiseTogether)
{
    panel->ShowMessage(0, 0, 1.0f);
    panel->ShowMessage(1, 0, 1.0f);
    ASSERT_EQ(panel->GetMessages().size(), 2u);
    // The newest message is at index 0, so this is the second one. It starts 30 units lower, and
    // at 100 units per 2.5 seconds that costs 0.75 seconds more.
    EXPECT_TRUE(Near(panel->GetMessages()[0].remainingTime, 2.5f + 0.75f)) << "30 units over 100 per 2.5 s";
    Frame(*panel);
    std::vector<DrawnText> faster = White("Faster");
    std::vector<DrawnText> slower = White("Slower");
    ASSERT_EQ(faster.size(), 1u);
    ASSERT_EQ(slower.size(), 1u);
    EXPECT_TRUE(Near(slower[0].bounds.y - faster[0].bounds.y, 30.0f, 0.1f));
    // Alpha is the remaining time over the fade time of 2.5 seconds, held at 1: with 3.25 seconds
    // left the message is not yet fading.
    EXPECT_TRUE(Near(slower[0].Alpha(), 1.0f)) << "further down it is opaque";
    EXPECT_TRUE(Near(faster[0].bounds.x + faster[0].bounds.width / 2.0f, 400.0f, GlyphAdvance())) << "centred";
    int shadowGlyphs = 0;
    for (const DrawnQuad& quad : quads)
        shadowGlyphs += quad.Rgb() == 0 ? 1 : 0;
    // "Faster" and "Slower" have six letters each. The count uses the raw quads, because the
    // shadows are left out of texts.
    EXPECT_EQ(shadowGlyphs, 12) << "each glyph has its black shadow";
    const float startY = faster[0].bounds.y;

    Step(*panel, 1.0f);
    Frame(*panel);
    faster = White("Faster");
    slower = White("Slower");
    ASSERT_EQ(faster.size(), 1u);
    EXPECT_TRUE(Near(faster[0].bounds.y, startY - 40.0f, 0.2f)) << "100 units over 2.5 s";
    // After one second 1.5 of the 2.5 seconds are left, which gives 0.6.
    EXPECT_TRUE(Near(faster[0].Alpha(), 0.6f, 0.01f));
    EXPECT_TRUE(Near(slower[0].bounds.y - faster[0].bounds.y, 30.0f, 0.1f));

    // Makes 3.3 seconds in all, past the 3.25 of the longer-lived message, so both have left the
    // queue.
    Step(*panel, 2.3f);
    EXPECT_EQ(panel->GetMessages().size(), 0u);
}

// The table's texts are formats for our own formatter only: the number
// goes into the first "%d", every other "%" stays as written.
TEST_F(RidingPanel, TheNumberGoesIntoTheTextAndTheBonusBringsItsIcon)
{
    panel->ShowMessage(4, 3, 1.0f);
    panel->ShowMessage(8, 50, 1.5f);
    ASSERT_EQ(panel->GetMessages().size(), 2u);
    // The 3 replaces the first "%d". A standard formatter would read the second "%d" and the "%s"
    // as arguments that were not passed.
    EXPECT_STREQ(panel->GetMessages()[1].text->GetText().CStr(), "Cleared 3 of %d 100% %n %s");
    const RaceHudItem::Message& bonus = panel->GetMessages()[0];
    EXPECT_STREQ(bonus.text->GetText().CStr(), "Bonus 50");
    EXPECT_EQ(bonus.text->GetTextScale(), 1.5f);
    EXPECT_TRUE(bonus.hasIcon);
    Frame(*panel);
    const std::vector<DrawnQuad> icons = QuadsOn(BonusSide);
    ASSERT_EQ(icons.size(), 1u);
    // The icon keeps its own scale of 0.9 although the text beside it was asked for at 1.5.
    EXPECT_TRUE(Near(icons[0].Placed(), Rect(350.0f, 230.0f, 33.0f * 0.9f, 34.0f * 0.9f))) << "below the first";
}

TEST_F(RidingPanel, EnergyTurnsRedAtTheCriticalLevelAndStaminaZeroHidesTheIcon)
{
    const struct
    {
        // The critical level itself counts as red: 0.1 is red, 0.11 is not.
        float energy;
        bool red;
    } cases[] = { { 0.1f, true }, { 0.11f, false }, { 0.0f, true }, { 1.0f, false } };
    for (const auto& c : cases) {
        panel->SetEnergy(c.energy);
        panel->Update(0.01f);
        const Color& fill = panel->GetEnergyBar().fillColor;
        // Red is recognised by green and blue both being zero, since the red part stays at 1 in
        // either colour.
        EXPECT_EQ(fill.g == 0.0f && fill.b == 0.0f, c.red) << c.energy;
        EXPECT_EQ(fill.r, 1.0f);
        EXPECT_EQ(panel->GetEnergyBar().fraction, c.energy);
    }
    panel->SetStaminaScale(0.0f);
    EXPECT_FALSE(panel->GetStaminaIcon().IsVisible());
    panel->SetStaminaScale(0.5f);
    EXPECT_TRUE(panel->GetStaminaIcon().IsVisible());
    EXPECT_EQ(panel->GetStaminaIcon().GetScale(), Vector2(0.5f, 0.5f));
}

TEST_F(RidingPanel, TheRacePartsShowOnlyWithTheRaceFlag)
{
    panel->SetArrowAngle(4.0f);
    // Angles are brought into the range of half a turn to either side: 4.0 lies beyond Pi and
    // becomes about -2.28.
    EXPECT_TRUE(Near(panel->GetArrowAngle(), 4.0f - 2.0f * Pi, 1e-5f));
    panel->SetClock(125.7f);
    // 125.7 seconds are two minutes and five seconds; the fraction is dropped, not rounded up.
    EXPECT_STREQ(panel->GetClockText().GetText().CStr(), "02:05");
    panel->failures = 2;
    panel->Update(0.01f);
    Frame(*panel);
    // Clock, arrow and failures all have values that would show, so the missing flag alone keeps
    // them off the screen.
    EXPECT_FALSE(Drew("02:05"));
    EXPECT_TRUE(QuadsOn(ArrowSide).empty());

    panel->raceFlag = true;
    Frame(*panel);
    EXPECT_TRUE(Drew("02:05"));
    int marks = 0;
    // The failure marks share the HUD texture with other parts and are picked out by their size of
    // 31 by 31.
    for (const DrawnQuad& quad : QuadsOn(HudTextureSide))
        marks += Near(quad.Placed().width, 31.0f) && Near(quad.Placed().height, 31.0f) ? 1 : 0;
    EXPECT_EQ(marks, 2);
    // A negative angle beyond the threshold: the right arrow, mirrored.
    std::vector<DrawnQuad> arrows = QuadsOn(ArrowSide);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(Near(arrows[0].Placed().x, 686.0f));
    // Mirrored means that the left corner has the larger u: corner 0 is top-left and corner 2 is
    // bottom-right.
    EXPECT_GT(arrows[0].corners[0].u, arrows[0].corners[2].u);

    // 0.5 radians are about 28.6 degrees, over the threshold; 0.43 further down are about 24.6 and
    // just under it. A positive angle brings the left arrow.
    panel->SetArrowAngle(0.5f);
    Frame(*panel);
    arrows = QuadsOn(ArrowSide);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(Near(arrows[0].Placed().x, 50.0f));
    panel->SetArrowAngle(0.43f);
    Frame(*panel);
    EXPECT_TRUE(QuadsOn(ArrowSide).empty()) << "within 25 degrees";
}

TEST_F(RidingPanel, AnInfoTextWinsOverThePanelsOwnTooltip)
{
    CreateCastAndItems();
    hud.AddExtraItem(panel.get());
    // Puts the pointer over the panel, so that its own tooltip is asked for during the update.
    keys.values[GameAction::PointerX] = 50.0f;
    keys.values[GameAction::PointerY] = 500.0f;
    hud.Update(0.01f);
    EXPECT_STREQ(hud.GetTooltipItem()->GetText().CStr(), "Energy and stamina");
    EXPECT_EQ(hud.GetTooltipItem()->GetState(), TooltipItem::Delaying);

    panel->SetInfoText("Back to the yard", 12);
    hud.Update(0.01f);
    EXPECT_STREQ(hud.GetTooltipItem()->GetText().CStr(), "Back to the yard");
    panel->ClearInfoText();
    EXPECT_EQ(panel->GetInfoTextId(), RaceHudItem::NoInfoText);

    // Moves the pointer off the panel and the info text is already cleared, so the panel has
    // nothing to put in place of the other tooltip.
    keys.values[GameAction::PointerX] = 400.0f;
    hud.ShowTooltip("Other", 0, true);
    hud.Update(0.01f);
    EXPECT_STREQ(hud.GetTooltipItem()->GetText().CStr(), "Other") << "off the panel";
    hud.shown = false;
    // The same call changed the tooltip earlier in this test; the hidden display is the one thing
    // that stops it now.
    panel->SetInfoText("Back to the yard", 12);
    hud.Update(0.01f);
    EXPECT_STREQ(hud.GetTooltipItem()->GetText().CStr(), "Other") << "not while the display is hidden";
    // The display holds a plain pointer, and TearDown destroys the panel before the base fixture,
    // so it must be taken out here.
    hud.RemoveExtraItem(panel.get());
}

TEST_F(RidingPanel, AQueueMovementOrFadeTimeOfZeroTakesItsDefaultWithAWarning)
{
    // The two bad values are replaced one by one, while the queue position in the same group is
    // kept.
    ReadSettings(*panel,
        SettingsBlock("RaceHudItem", "RaceHudItem", "RaceHud",
            "    [Message Queue] \"\"\n    {\n        \"Queue Position\" 100.0 50.0\n"
            "        \"Queue Entry Movement\" 0.0\n        \"Queue Fade Time\" -1.0\n    }\n"));
    const std::string log = Console();
    EXPECT_NE(log.find("\"Queue Entry Movement\" has to be greater than 0"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Queue Fade Time\" has to be greater than 0"), std::string::npos) << log;
    panel->ShowMessage(0, 0, 1.0f);
    panel->ShowMessage(0, 0, 1.0f);
    // The same 2.5 + 0.75 seconds as with untouched settings, which shows that both defaults are
    // in force.
    EXPECT_TRUE(Near(panel->GetMessages()[0].remainingTime, 3.25f));
    Frame(*panel);
    const std::vector<DrawnText> faster = White("Faster");
    ASSERT_EQ(faster.size(), 2u);
    // The sum makes the check independent of which text was drawn first. From the queue's y of 50
    // the messages start 100 and 130 units lower, at 150 and 180, together 330.
    EXPECT_TRUE(Near(faster[0].bounds.y + faster[1].bounds.y, 50.0f + 100.0f + 50.0f + 130.0f, 0.2f));
}

TEST_F(RidingPanel, ItFadesInAndOutOverItsOwnTimes)
{
    // Hidden first, so that the fade starts from zero; 0.25 seconds then reach half of the 0.5
    // second fade.
    panel->Hide();
    panel->FadeIn();
    EXPECT_TRUE(panel->IsVisible());
    Step(*panel, 0.25f);
    EXPECT_TRUE(Near(panel->GetAlpha(), 0.5f));
    Step(*panel, 0.3f);
    EXPECT_TRUE(panel->IsIdle());
    // The steps add up to 0.55 seconds, beyond the fade time, and the alpha must stop at exactly
    // 1.
    EXPECT_EQ(panel->GetAlpha(), 1.0f);
    panel->FadeOut();
    Step(*panel, 0.6f);
    EXPECT_FALSE(panel->IsVisible());
    Frame(*panel);
    EXPECT_TRUE(quads.empty());
}

} // namespace
