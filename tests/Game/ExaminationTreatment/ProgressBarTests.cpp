// The progress bar's three sprites: where they stand, how wide they are and
// which texels they show as the progress and the bar's settings change.
#include "ExaminationFixture.h"

#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "tests/Game/Data/SettingsText.h"

#include <array>

namespace {

// The texel values expected in these tests refer to this texture of 256 by 64, made before any bar
// is built.
class ProgressBarTest : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        Picture("ProgressBar.tga", 256, 64);
    }
};

// x, y, width, height of a sprite's texture rectangle in texels.
std::array<float, 4> Texels(const ImageSprite& sprite)
{
    std::array<float, 4> r {};
    sprite.GetTextureRect(r[0], r[1], r[2], r[3]);
    return r;
}

// The frame shows 160 texels at 200 pixels, a scale of 1.25. The track starts 11 texels in, at 100
// + 13.75 = 113.75, and its 137 texels are 171.25 pixels wide. Half of that is 85.625, so the
// remainder starts at 199.375. In the texture the split falls at 11 + 68.5 = 79.5.
TEST_F(ProgressBarTest, HalfwayTheFillAndTheRemainderShareTheTrack)
{
    ProgressBar bar;
    bar.SetPosition(100.0f, 50.0f);
    bar.SetProgress(0.5f);
    const ImageSprite& fill = *bar.GetFill();
    const ImageSprite& rest = *bar.GetRemainder();
    EXPECT_EQ(bar.GetFrame()->GetPosition(), Vector2(100.0f, 50.0f));
    EXPECT_EQ(bar.GetFrame()->GetSize(), Vector2(200.0f, 40.0f));
    EXPECT_FLOAT_EQ(fill.GetPosition().x, 113.75f);
    EXPECT_FLOAT_EQ(fill.GetSize().x, 85.625f);
    EXPECT_FLOAT_EQ(rest.GetPosition().x, 199.375f);
    EXPECT_FLOAT_EQ(rest.GetSize().x, 85.625f);
    EXPECT_FLOAT_EQ(rest.GetSize().y, 40.0f);
    const auto fillTexels = Texels(fill);
    const auto restTexels = Texels(rest);
    EXPECT_NEAR(fillTexels[0], 11.0f, 1e-3f);
    EXPECT_NEAR(fillTexels[2], 68.5f, 1e-3f);
    EXPECT_NEAR(restTexels[0], 79.5f, 1e-3f);
    EXPECT_NEAR(restTexels[2], 68.5f, 1e-3f);
    const auto frameTexels = Texels(*bar.GetFrame());
    EXPECT_NEAR(frameTexels[1], 32.0f, 1e-3f);
    EXPECT_NEAR(frameTexels[2], 160.0f, 1e-3f);
}

// Values outside 0 to 1 are moved to the nearer end, so neither sprite gets a negative width or
// leaves the track. At every progress the two widths add up to the track's 171.25 pixels.
TEST_F(ProgressBarTest, ProgressIsKeptWithinNothingAndAll)
{
    ProgressBar bar;
    const struct
    {
        float given, kept, fillWidth;
    } cases[] = { { -0.5f, 0.0f, 0.0f }, { 7.0f, 1.0f, 171.25f }, { 1.0f, 1.0f, 171.25f }, { 0.0f, 0.0f, 0.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        bar.SetProgress(c.given);
        EXPECT_FLOAT_EQ(bar.GetProgress(), c.kept);
        EXPECT_FLOAT_EQ(bar.GetFill()->GetSize().x, c.fillWidth);
        EXPECT_FLOAT_EQ(bar.GetRemainder()->GetSize().x, 171.25f - c.fillWidth) << "the rest of the track";
    }
}

TEST_F(ProgressBarTest, TheSettingsMoveAndRescaleTheWholeBar)
{
    ProgressBar bar;
    // Set before the settings are read: reading them must lay the bar out again at the progress it
    // already has, not at zero.
    bar.SetProgress(0.5f);
    const std::string text = WriteSettings(bar, "Progress bar");
    for (const char* field :
        { "[ProgressBar]", "\"X position\"", "\"Y position\"", "\"Bar size\" 200.000000 40.000000" })
        EXPECT_NE(text.find(field), std::string::npos) << field;

    ASSERT_TRUE(ReadSettings("class type: \"class ProgressBar\"\n[ProgressBar] \"Progress bar\"\n{\n"
                             "\"X position\" 10\n\"Y position\" 20\n\"Bar size\" 320 16\n}\n",
        bar));
    EXPECT_EQ(bar.GetFrame()->GetPosition(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(bar.GetFrame()->GetSize(), Vector2(320.0f, 16.0f));
    // At 320 pixels for 160 texels the scale is 2: the track starts at 10 + 11 * 2 = 32, half of
    // its 274 pixels is 137, and the remainder follows at 32 + 137 = 169.
    EXPECT_FLOAT_EQ(bar.GetFill()->GetPosition().x, 32.0f);
    EXPECT_FLOAT_EQ(bar.GetFill()->GetSize().x, 137.0f);
    EXPECT_FLOAT_EQ(bar.GetRemainder()->GetPosition().x, 169.0f);
    EXPECT_FLOAT_EQ(bar.GetRemainder()->GetSize().y, 16.0f);
    EXPECT_NEAR(Texels(*bar.GetFill())[2], 68.5f, 1e-3f) << "texels do not scale with the bar";
}

TEST_F(ProgressBarTest, TheFillIsOrangeAfterAResetAndThePresetsPickItsColour)
{
    ProgressBar bar;
    // Reads the colour from the sprite anew at each call, so it shows what the last preset or
    // reset really left on the fill.
    const auto fillColor = [&bar] { return bar.GetFill()->GetVertexColor(0); };
    // Presets 0 and 1 have colours of their own; 5 leaves the fill white.
    const struct
    {
        int preset;
        Color color;
    } cases[] = { { 0, Color(207, 15, 33) }, { 1, Color(255, 166, 0) }, { 5, Color::White } };
    for (const auto& c : cases) {
        bar.SetFillColorPreset(c.preset);
        EXPECT_NEAR(fillColor().r, c.color.r, 1e-3f) << c.preset;
        EXPECT_NEAR(fillColor().g, c.color.g, 1e-3f) << c.preset;
        EXPECT_NEAR(fillColor().b, c.color.b, 1e-3f) << c.preset;
    }
    // The bar is now at 0.8 and white from the last preset, so the reset has both a progress and a
    // colour to change back. Green at 166 / 255 is that of preset 1.
    bar.SetProgress(0.8f);
    bar.Reset();
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);
    EXPECT_NEAR(fillColor().g, 166.0f / 255.0f, 1e-3f);
}

} // namespace

// Uses plain TEST and not the fixture, so nothing sets up a device. Each call has to cope with the
// three sprites being null, while the progress is still kept and Update still returns true.
TEST(ProgressBarWithoutTexture, MakesNoSpritesAndDrawsNothing)
{
    // No device: the texture manager makes no texture.
    ProgressBar bar;
    EXPECT_EQ(bar.GetFrame(), nullptr);
    bar.SetProgress(0.5f);
    bar.SetPosition(5.0f, 5.0f);
    EXPECT_TRUE(bar.Update(0.1f));
    bar.Render();
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.5f);
}
