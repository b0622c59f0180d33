// The money, the clock, the clock-and-weekday panel and the percentage bar.
#include "HudHarness.h"

#include "Game/Data/GameData.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudClock.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/MoneyItem.h"
#include "Game/Hud/PercentageBar.h"
#include "Game/Hud/TimeAndCashItem.h"
#include "Game/Hud/TimeItem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"

#include <gtest/gtest.h>

namespace {

// The language and the overview map request live in singletons that outlast a test, so TearDown
// puts both back; otherwise a 24-hour clock or a resting panel would carry over into the next
// test.
class ValueItems : public HudHarness
{
protected:
    void TearDown() override
    {
        CommonSettings::Instance()->SetLanguage(0);
        // The Hud call only flips the request, so the current state is asked first; an
        // unconditional call would switch the map on after tests that left it off.
        if (Hud::Instance()->IsOverviewMapRequested())
            Hud::Instance()->ToggleOverviewMap();
        HudHarness::TearDown();
    }

    GameData& data = *GameData::Instance();
};

// Wraps the given lines in the block that addresses a MoneyItem, so a test spells out just the
// entries it is about.
std::string MoneyBlock(const std::string& body)
{
    return SettingsBlock("MoneyItem", "ValueItem", "MoneyItem", body);
}

} // namespace

TEST_F(ValueItems, MoneyIsANumberRightAlignedInItsBoxOverTheItemBar)
{
    // A negative amount keeps its sign, zero is written rather than left blank, and no case gets a
    // thousands separator.
    const struct
    {
        int money;
        const char* shown;
    } cases[] = { { 600, "600" }, { -25, "-25" }, { 0, "0" }, { 999999, "999999" } };
    // One item serves all four amounts, so each round also checks that Update replaces the text of
    // the round before.
    MoneyItem money;
    for (const auto& c : cases) {
        data.SetMoney(c.money);
        money.Update(0.01f);
        Frame(money);
        ASSERT_EQ(TextStrings(), std::vector<std::string> { c.shown }) << c.money;
        const Rect text = Text(c.shown).bounds;
        // The box starts at 690 and is 72 wide, so the text has to end at 762 whatever its length.
        // One glyph advance of tolerance is allowed for the last character.
        EXPECT_TRUE(Near(text.x + text.width, 690.0f + 72.0f, GlyphAdvance())) << c.shown;
        EXPECT_TRUE(Near(text.y, 64.0f)) << c.shown;
    }
    // Looks at the frame of the last amount. The bar's 120 x 60 area matches its 120 x 60 texels,
    // so the picture is drawn unscaled.
    const std::vector<DrawnQuad> bar = QuadsOn(HudTextureSide);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].Placed(), Rect(660, 56, 120, 60));
    const Rect texels = bar[0].Texels();
    EXPECT_TRUE(Near(texels.x, 455) && Near(texels.y, 655) && Near(texels.width, 120) && Near(texels.height, 60));
}

TEST_F(ValueItems, TheClockShowsTwelveHoursInEnglishAndTwentyFourOtherwise)
{
    // Language 0 turns 13:05 into 1:05 and writes no leading zero, while languages 1 and 3 pad the
    // hour to two digits. Half past twelve stays 12:30 in the twelve-hour form and does not become
    // 0:30.
    const struct
    {
        int language;
        int hour, minute;
        const char* shown;
    } cases[] = {
        { 0, 13, 5, "1:05" },
        { 3, 13, 5, "13:05" },
        { 0, 8, 0, "8:00" },
        { 3, 8, 0, "08:00" },
        { 0, 12, 30, "12:30" },
        { 1, 18, 59, "18:59" },
    };
    for (const auto& c : cases) {
        CommonSettings::Instance()->SetLanguage(c.language);
        // A fresh item for each case: neighbouring rows can differ in the language alone, and a
        // text that is rewritten only when the time changes would keep the old format.
        TimeItem clock;
        data.SetTime(c.hour, c.minute, 0);
        clock.Update(0.01f);
        Frame(clock);
        EXPECT_EQ(TextStrings(), std::vector<std::string> { c.shown }) << c.language << " " << c.hour;
    }
}

TEST_F(ValueItems, TheClockTextIsWrittenOnlyWhenTheHourOrTheMinuteChanges)
{
    HudClock clock;
    HudText text("", Vector2(), Vector2());
    data.SetTime(9, 15, 0);
    // The first Refresh has no earlier time to compare with, so it writes and returns true.
    EXPECT_TRUE(clock.Refresh(text));
    // Only the seconds move, from 9:15:00 to 9:15:59, which must not cause a write.
    data.SetTime(9, 15, 59);
    EXPECT_FALSE(clock.Refresh(text));
    data.SetTime(9, 16, 0);
    EXPECT_TRUE(clock.Refresh(text));
    EXPECT_STREQ(text.GetText().CStr(), "9:16");
    // The minute stays at 16 here, so a comparison of minutes alone would miss this change.
    data.SetTime(10, 16, 0);
    EXPECT_TRUE(clock.Refresh(text));
}

TEST_F(ValueItems, ValueItemsFadeByTheirLevelAndShowDuringAFadeOutGoesOnFromFull)
{
    MoneyItem money;
    EXPECT_TRUE(money.IsVisible());
    money.FadeIn(); // already full: nothing starts
    EXPECT_TRUE(money.IsIdle());
    money.FadeOut();
    Step(money, 0.5f);
    // Show during the fade-out sets the level back to full but does not stop the fade. With a fade
    // time of one second, the next 0.25 s leads to 0.75; without the jump to full it would be
    // 0.25.
    money.Show();
    EXPECT_FALSE(money.IsIdle());
    Step(money, 0.25f);
    Frame(money);
    ASSERT_EQ(QuadsOn(HudTextureSide).size(), 1u);
    EXPECT_TRUE(Near(QuadsOn(HudTextureSide)[0].Alpha(), 0.75f));
    EXPECT_TRUE(Near(Text("600").Alpha(), 0.75f));

    // Longer than the 0.75 s still left, so the fade ends at zero and the item becomes idle and
    // draws nothing.
    Step(money, 1.0f);
    EXPECT_TRUE(money.IsIdle());
    EXPECT_FALSE(money.IsVisible());
    Frame(money);
    EXPECT_TRUE(quads.empty());
    money.FadeOut(); // already out
    EXPECT_TRUE(money.IsIdle());
    money.FadeIn();
    Step(money, 0.5f);
    EXPECT_FALSE(money.IsIdle());
    // Hide mirrors Show: the level drops from 0.5 to zero and the fade-in goes on from there, so
    // 0.2 s later it is 0.2 and not 0.7.
    money.Hide();
    Step(money, 0.2f);
    EXPECT_TRUE(Near(money.GetFade().GetLevel(), 0.2f));
}

TEST_F(ValueItems, SettingsPlaceTheTextAndTheBarAndSetTheFadeTime)
{
    MoneyItem money;
    ReadSettings(money,
        MoneyBlock("    \"Fade Time\" 2.0\n"
                   "    [HudText] \"Text\"\n    {\n        \"Text Position\" 100.0 200.0\n"
                   "        \"Text Color\" 1.0 0.0 0.0 1.0\n    }\n"
                   "    [ImageSprite] \"ItemBar\"\n    {\n        \"Position\" 10.0 20.0\n    }\n"));
    money.Show();
    money.FadeOut();
    // Half of the two seconds from the settings, hence an alpha of 0.5; with the one-second
    // default the item would already be gone.
    Step(money, 1.0f);
    Frame(money);
    EXPECT_TRUE(Near(Text("600").Alpha(), 0.5f));
    EXPECT_EQ(Text("600").Rgb(), 0xFF0000u);
    EXPECT_TRUE(Near(Text("600").bounds.y, 200.0f));
    ASSERT_EQ(QuadsOn(HudTextureSide).size(), 1u);
    // The block gives the bar a position and no size, so the 120 x 60 size stays as the item made
    // it.
    EXPECT_EQ(QuadsOn(HudTextureSide)[0].Placed(), Rect(10, 20, 120, 60));
    // The settings named no texture: the bar keeps its picture.
    EXPECT_TRUE(Near(QuadsOn(HudTextureSide)[0].Texels().x, 455.0f));
}

TEST_F(ValueItems, AFadeTimeOfZeroGivesTheBoxTheWarningAndOneSecond)
{
    MoneyItem money;
    // Zero is refused as well: the warning goes both to the message box and to the log file, and
    // the item falls back to one second, which the alpha of 0.5 after half a second shows.
    ReadSettings(money, MoneyBlock("    \"Fade Time\" 0.0\n"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> { "Fade Time has to be greater or equal 0!" });
    EXPECT_NE(folder.Read("log.txt").find("***WARNING: Fade Time has to be greater or equal 0!"), std::string::npos);
    money.Show();
    money.FadeOut();
    Step(money, 0.5f);
    Frame(money);
    EXPECT_TRUE(Near(Text("600").Alpha(), 0.5f));
}

TEST_F(ValueItems, TheClockPanelShowsTimeAndWeekdayAndRestsWhileTheMapIsRequested)
{
    TimeAndCashItem panel;
    data.SetTime(14, 20, 0);
    data.SetDay(9); // a Wednesday
    panel.Update(0.01f);
    Frame(panel);
    EXPECT_EQ(TextStrings(), (std::vector<std::string> { "2:20", "Wednesday" }));
    const std::vector<DrawnQuad> background = QuadsOn(HudTextureSide);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].Placed(), Rect(487, 503, 289, 81));
    EXPECT_TRUE(Near(background[0].Texels().x, 735.0f) && Near(background[0].Texels().y, 447.0f));
    // The weekday at the item position plus its own offset, left-aligned.
    EXPECT_TRUE(Near(Text("Wednesday").bounds.x, 487.0f + 50.0f));
    EXPECT_TRUE(Near(Text("Wednesday").bounds.y, 503.0f + 10.0f));

    // While the map is requested nothing is drawn, and the fade-out stands still too: a whole
    // second passes without using up any of it.
    Hud::Instance()->ToggleOverviewMap();
    data.SetTime(15, 0, 0);
    panel.FadeOut();
    Step(panel, 1.0f);
    Frame(panel);
    EXPECT_TRUE(quads.empty());
    Hud::Instance()->ToggleOverviewMap();
    // This first update after the map is gone takes in the time changed meanwhile and moves the
    // fade. Its alpha of 0.5 after 0.25 s means a fade time of half a second, so the second 0.25 s
    // finishes it.
    panel.Update(0.25f);
    EXPECT_TRUE(panel.IsVisible());
    Frame(panel);
    EXPECT_EQ(TextStrings(), (std::vector<std::string> { "3:00", "Wednesday" }));
    EXPECT_TRUE(Near(Text("3:00").Alpha(), 0.5f));
    panel.Update(0.25f);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_TRUE(panel.IsIdle());
}

TEST_F(ValueItems, APercentageBarFillsFromItsSideAndClampsItsFraction)
{
    Texture* texture = TextureManager::Instance()->LoadTexture("<CP>\\Menu\\Screens\\<TP>\\hudElements.tga", 1);
    // The fill is cut in the picture as well as on the screen, so it is not squeezed. Direction 1
    // keeps the right end: x is 10 + 75 = 85 and the texels start at 200 + 30 = 230. Direction 2
    // keeps the bottom: y is 50 + 15 = 65 and the texels start at 100 + 6 = 106. Directions 0 and
    // 3 keep the left and the top end.
    const struct
    {
        int direction;
        Rect placed; // fill of 100 x 20 at (10, 50), 0.25 of it
        Rect texels; // of (200, 100, 40, 8)
    } cases[] = {
        { 0, Rect(10, 50, 25, 20), Rect(200, 100, 10, 8) },
        { 1, Rect(85, 50, 25, 20), Rect(230, 100, 10, 8) },
        { 2, Rect(10, 65, 100, 5), Rect(200, 106, 40, 2) },
        { 3, Rect(10, 50, 100, 5), Rect(200, 100, 40, 2) },
    };
    for (const auto& c : cases) {
        PercentageBar bar;
        // The last argument of Create is the fill's offset from this position, so the fill lands
        // at (10, 50) while the background stays at (5, 45).
        bar.position = Vector2(5.0f, 45.0f);
        bar.Create(texture, Vector2(110, 30), Vector2(100, 20), Rect(0, 0, 8, 8), Rect(200, 100, 40, 8), c.direction,
            Vector2(5, 5));
        bar.SetFraction(0.25f);
        bar.Update(0.01f);
        Frame([&bar] { bar.Render(); });
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].Placed(), Rect(5, 45, 110, 30)) << c.direction;
        EXPECT_EQ(quads[1].Placed(), c.placed) << c.direction;
        const Rect t = quads[1].Texels();
        EXPECT_TRUE(Near(t.x, c.texels.x) && Near(t.y, c.texels.y) && Near(t.width, c.texels.width)
            && Near(t.height, c.texels.height))
            << c.direction;
    }
    PercentageBar bar;
    // The fraction is held between 0 and 1, and it can be set before the bar has any sprites.
    bar.SetFraction(1.5f);
    EXPECT_EQ(bar.fraction, 1.0f);
    bar.SetFraction(-2.0f);
    EXPECT_EQ(bar.fraction, 0.0f);
    bar.Update(0.01f);
    Frame([&bar] { bar.Render(); });
    EXPECT_TRUE(quads.empty()) << "nothing before Create";

    // The fraction is still 0 from above, yet direction 7 matches no side, so Update leaves the
    // fill at its full 10 x 10.
    bar.Create(texture, Vector2(10, 10), Vector2(10, 10), Rect(), Rect(0, 0, 4, 4), 7, Vector2());
    bar.fillColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    bar.Update(0.01f);
    Frame([&bar] { bar.Render(); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].Placed(), Rect(0, 0, 10, 10)) << "an unknown direction leaves the fill as made";
    EXPECT_EQ(quads[1].Rgb(), 0xFF0000u);
    // With a known direction the same fraction of 0 takes effect at the next Update and shrinks
    // the width to nothing.
    bar.fillDirection = 0;
    bar.Update(0.01f);
    EXPECT_EQ(bar.fill->GetSize(), Vector2(0, 10)) << "an empty fill has no width";
    bar.Release();
    EXPECT_FALSE(bar.created);
    texture->Release();
}
