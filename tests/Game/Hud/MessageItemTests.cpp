// The floating message.
#include "HudHarness.h"

#include "Game/Hud/MessageItem.h"

#include <gtest/gtest.h>

namespace {

class FloatingMessage : public HudHarness
{
protected:
    // Text and position are replaced whatever the item is doing, but FadeIn does not restart a
    // fade-out that is still well visible. A second call can therefore show new words at the old
    // alpha.
    void Say(const char* text, const Vector2& at)
    {
        message.SetText(text);
        message.SetPosition(at);
        message.FadeIn();
    }

    MessageItem message;
};

} // namespace

TEST_F(FloatingMessage, AMessageLastsThreePointTwoSecondsAndRises128)
{
    message.Hide();
    Say("Cured", Vector2(400.0f, 300.0f));
    float shown = 0.0f;
    // Small steps keep the measured time within a few thousandths. The limit of ten seconds ends
    // the loop if the message never goes away.
    do {
        message.Update(0.001f);
        shown += 0.001f;
    } while (message.IsVisible() && shown < 10.0f);
    EXPECT_TRUE(Near(shown, 3.2f, 0.005f)) << shown;
    EXPECT_TRUE(Near(message.GetPosition().y, 300.0f - 128.0f, 0.1f)) << message.GetPosition().y;
    EXPECT_TRUE(message.IsIdle());
    Frame(message);
    EXPECT_TRUE(quads.empty());
}

TEST_F(FloatingMessage, TheTextIsCentredOnItsPointAndFadesInQuicklyThenOutSlowly)
{
    message.Hide();
    Say("Cured", Vector2(400.0f, 300.0f));
    const struct
    {
        // Worked out from the two fades: 0.1 is half of the fade-in, 1.7 is 1.5 seconds into the
        // fade-out of 3, and 2.9 is 2.7 seconds into it, which leaves a tenth.
        float until; // seconds since the message began
        float alpha;
    } steps[] = { { 0.1f, 0.5f }, { 0.2f, 1.0f }, { 1.7f, 0.5f }, { 2.9f, 0.1f } };
    float elapsed = 0.0f;
    for (const auto& step : steps) {
        // The table gives times since the start, so the item is stepped by the difference to the
        // row before.
        Step(message, step.until - elapsed);
        elapsed = step.until;
        Frame(message);
        ASSERT_EQ(TextStrings(), std::vector<std::string> { "Cured" }) << step.until;
        const DrawnText& text = Text("Cured");
        EXPECT_TRUE(Near(text.Alpha(), step.alpha, 0.01f)) << step.until << ": " << text.Alpha();
        EXPECT_TRUE(Near(text.bounds.x + text.bounds.width / 2.0f, 400.0f, GlyphAdvance())) << step.until;
        // The rise runs evenly through both fades: y is 296 after 0.1 seconds and 184 after 2.9.
        EXPECT_TRUE(Near(text.bounds.y, 300.0f - 40.0f * step.until, 0.1f)) << step.until;
    }
}

TEST_F(FloatingMessage, ANewMessageDuringTheFadeOutAboveTheFadeInTimeGoesOnFromTheOldAlpha)
{
    message.Hide();
    Say("First", Vector2(400.0f, 300.0f));
    // The level is counted in seconds: 0.2 go to the fade-in, the other 0.8 come off the 3 of the
    // fade-out, which leaves 2.2.
    Step(message, 1.0f); // fading out, level 2.2 of 3
    Say("Second", Vector2(100.0f, 500.0f));
    EXPECT_EQ(message.GetState(), MessageItem::FadingOut);
    Frame(message);
    ASSERT_EQ(TextStrings(), std::vector<std::string> { "Second" });
    EXPECT_TRUE(Near(Text("Second").Alpha(), 2.2f / 3.0f));
    // The alpha carries over but the position does not: the second message starts its rise at its
    // own point.
    EXPECT_TRUE(Near(Text("Second").bounds.y, 500.0f));
    // Just over the 2.2 seconds that were left; a restarted fade would still be visible.
    Step(message, 2.25f);
    EXPECT_FALSE(message.IsVisible());

    // Once it is gone, the next fades in again.
    Say("Third", Vector2(100.0f, 500.0f));
    EXPECT_EQ(message.GetState(), MessageItem::FadingIn);
    message.FadeOut();
    EXPECT_EQ(message.GetState(), MessageItem::FadingIn) << "nothing shown yet to fade out";
    message.Show();
    EXPECT_TRUE(message.IsIdle());
    // Show skips the fade and sets the level to the full fade-in time.
    EXPECT_TRUE(Near(message.GetLevel(), 0.2f));
}

TEST_F(FloatingMessage, SettingsGiveScaleColourTimesAndRiseAndRefuseFadeTimesOfZero)
{
    // The zero fade-in time is refused and the default of 0.2 stays, while the other values in the
    // same block are still taken.
    ReadSettings(message,
        SettingsBlock("MessageItem", "MessageItem", "MessageItem",
            "    \"Text Size\" 2.0\n    \"Text Color\" 0.0 1.0 0.0 1.0\n"
            "    \"FadeInTime\" 0.0\n    \"FadeOutTime\" 1.0\n    \"y-movement / second\" 10.0\n"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> { "Fade time has to be greater than 0!" });
    EXPECT_NE(folder.Read("log.txt").find("***WARNING: Fade time has to be greater than 0!"), std::string::npos);
    message.Hide();
    Say("Go", Vector2(400.0f, 300.0f));
    Step(message, 0.1f); // half of the default fade in
    Frame(message);
    const DrawnText& text = Text("Go");
    EXPECT_TRUE(Near(text.Alpha(), 0.5f));
    EXPECT_EQ(text.Rgb(), 0x00FF00u);
    EXPECT_TRUE(Near(text.scale, 2.0f));
    // The glyphs are twice as wide at scale 2, and the tolerance grows with them.
    EXPECT_TRUE(Near(text.bounds.x + text.bounds.width / 2.0f, 400.0f, 2.0f * GlyphAdvance()));
    EXPECT_TRUE(Near(message.GetPosition().y, 299.0f));
    // What is left is 0.1 seconds of fading in and 1 of fading out, 1.1 together. With the default
    // fade-out of 3 seconds the message would still be visible.
    Step(message, 1.15f);
    EXPECT_FALSE(message.IsVisible()) << "the fade out takes the second the settings give";
}
