// The examination's small screen objects: the success and failure marker,
// the mistake crosses and the splinter.
#include "ExaminationFixture.h"

#include "Game/ExaminationTreatment/Marker.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Support/ConsoleCapture.h"
#include "tests/Game/Data/SettingsText.h"

#include <cmath>

namespace {

// Alphas are compared to within one step of an 8-bit colour channel, so a value rounded to a byte
// still matches.
constexpr float ByteStep = 1.0f / 255.0f;

// The three textures are made once the base fixture is up and before a test body builds its
// marker, indicator or splinter, whose sprites need them.
class ScreenSigns : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        Picture("markers_ani.tga", 512, 128);
        Picture("mistake_indicators.tga", 256, 32);
        Picture("splinters.tga", 128, 64);
    }
};

// Reads the first corner only, which stands for the whole sprite as long as all four corners fade
// together.
float Alpha(const QuadSprite& sprite)
{
    return sprite.GetVertexColor(0).a;
}

TEST_F(ScreenSigns, AMarkerPlaysItsFramesThenFadesAndIgnoresAShowUntilIdle)
{
    Marker marker;
    marker.Show(false);
    const SizeableFrameSprite* tick = marker.GetCurrent();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->GetPosition(), Vector2(400.0f, 300.0f));
    EXPECT_EQ(tick->GetSize(), Vector2(128.0f, 128.0f));
    const struct
    {
        float dt;
        int state, frame;
        float alpha;
    } steps[] = {
        { 0.5f, Marker::Animating, 3, 1.0f },
        { 0.5f, Marker::StartFading, 7, 1.0f },
        { 1.0f, Marker::Fading, 7, 0.5f },
        { 1.0f, Marker::Idle, 7, 0.0f },
    };
    for (const auto& step : steps) {
        EXPECT_FALSE(marker.Update(step.dt));
        EXPECT_EQ(marker.GetState(), step.state);
        EXPECT_EQ(tick->GetCurrentFrame(), step.frame);
        EXPECT_NEAR(Alpha(*tick), step.alpha, ByteStep);
        if (step.state == Marker::Fading) {
            // The sprite must still be the tick: a Show during the fade neither swaps the picture
            // nor restarts the times, as the next row's Idle confirms.
            marker.Show(true);
            EXPECT_EQ(marker.GetCurrent(), tick) << "a second result while fading is not shown";
        }
    }
    // Update returned false even in the step that reached Idle. True comes from the first update
    // that starts out idle, and from then on Show works again, with the other sprite at full
    // alpha.
    EXPECT_TRUE(marker.Update(0.1f));
    marker.Show(true);
    EXPECT_NE(marker.GetCurrent(), tick);
    EXPECT_NEAR(Alpha(*marker.GetCurrent()), 1.0f, ByteStep);
}

// Both times are given as zero, which would turn elapsed time over duration into a division by
// zero. They are raised to MinimumSeconds on reading, and the console names the field that was
// changed.
TEST_F(ScreenSigns, AMarkerKeepsItsTimesAboveZeroSoFramesAndAlphaStayFinite)
{
    Marker marker;
    ConsoleCapture console;
    ASSERT_TRUE(ReadSettings("class type: \"class Marker\"\n[Marker] \"Marker\"\n{\n\"Bounds\" 64 32\n"
                             "\"Animation Time\" 0\n\"Fade Time\" 0\n}\n",
        marker));
    EXPECT_FLOAT_EQ(marker.GetAnimationTime(), Marker::MinimumSeconds);
    EXPECT_FLOAT_EQ(marker.GetFadeTime(), Marker::MinimumSeconds);
    EXPECT_NE(console.Text().find("\"Animation Time\""), std::string::npos) << console.Text();
    marker.Show(true);
    EXPECT_EQ(marker.GetCurrent()->GetSize(), Vector2(64.0f, 32.0f));
    // Updates of zero length are mixed with tiny ones so that a state is also met with no time
    // elapsed in it, where a zero duration would give 0 / 0. The steps add up to 0.03 s, enough to
    // play and fade completely, so the update after the loop returns true.
    for (const float dt : { 0.0f, 0.005f, 0.0f, 0.005f, 0.0f, 0.02f }) {
        marker.Update(dt);
        EXPECT_GE(marker.GetCurrent()->GetCurrentFrame(), 0);
        EXPECT_LT(marker.GetCurrent()->GetCurrentFrame(), Marker::FrameCount);
        EXPECT_TRUE(std::isfinite(Alpha(*marker.GetCurrent())));
    }
    EXPECT_TRUE(marker.Update(0.0f));
}

// Cross 1 is half visible after 0.5 s, so a cross takes one second to fade in, and the 1.1 s of
// both updates bring all three to ShownCross.
TEST_F(ScreenSigns, ThreeCrossesCountTheMistakesAndAFourthLightsNoMore)
{
    MistakeIndicator mistakes;
    EXPECT_EQ(mistakes.GetBackground()->GetPosition(), Vector2(336.0f, 90.0f));
    EXPECT_EQ(mistakes.GetCrossSprite(2)->GetPosition(), Vector2(418.0f, 96.0f));
    for (int i = 0; i < 3; ++i)
        mistakes.AddMistake();
    mistakes.Update(0.5f);
    EXPECT_NEAR(Alpha(*mistakes.GetCrossSprite(1)), 0.5f, ByteStep);
    mistakes.Update(0.6f);
    for (int cross = 0; cross < 3; ++cross)
        EXPECT_EQ(mistakes.GetCrossState(cross), MistakeIndicator::ShownCross);
    // Two mistakes more than there are crosses must not index past the last cross or start its
    // fade again: cross 2 stays shown at full alpha after the next update. The count reads 2 after
    // five calls, the index of the last cross.
    mistakes.AddMistake();
    mistakes.AddMistake();
    EXPECT_EQ(mistakes.GetMistakeCount(), 2);
    mistakes.Update(0.1f);
    EXPECT_EQ(mistakes.GetCrossState(2), MistakeIndicator::ShownCross);
    EXPECT_NEAR(Alpha(*mistakes.GetCrossSprite(2)), 1.0f, ByteStep);

    mistakes.Reset();
    // An update of zero length gives a fade no time to run, so an alpha of 0 here means that Reset
    // hides the crosses without fading them out.
    mistakes.Update(0.0f);
    for (int cross = 0; cross < 3; ++cross)
        EXPECT_NEAR(Alpha(*mistakes.GetCrossSprite(cross)), 0.0f, ByteStep) << "hidden at once";
    EXPECT_EQ(mistakes.GetMistakeCount(), 0);
}

TEST_F(ScreenSigns, TheMistakeBarTakesItsLayoutFromTheSettings)
{
    MistakeIndicator mistakes;
    ASSERT_TRUE(ReadSettings("class type: \"class MistakeIndicator\"\n[MistakeIndicator] \"Mistake Indicator\"\n{\n"
                             "\"Background Bounds\" 200 50\n\"Background Position\" 1 2\n\"Cross Bounds\" 10 9\n"
                             "\"Position 1st cross\" 100 10\n\"Offset next cross\" 30 5\n}\n",
        mistakes));
    EXPECT_EQ(mistakes.GetBackground()->GetPosition(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(mistakes.GetBackground()->GetSize(), Vector2(200.0f, 50.0f));
    // Cross i stands at the first position plus i offsets: 100 + 2 * 30 = 160 and 10 + 2 * 5 = 20.
    EXPECT_EQ(mistakes.GetCrossSprite(2)->GetPosition(), Vector2(160.0f, 20.0f));
    EXPECT_EQ(mistakes.GetCrossSprite(2)->GetSize(), Vector2(10.0f, 9.0f));
}

TEST_F(ScreenSigns, ASplinterShrinksWithDistanceAndIsGrabbedWithinItsShrunkenCircle)
{
    Splinter splinter;
    splinter.Show(0, Vector3(0.0f, 0.0f, 0.25f), 0.5f);
    splinter.Render();
    EXPECT_FLOAT_EQ(splinter.GetBillboard().GetSprite()->GetScale().x, 0.5f);
    // r = 32, and (1 - 0.5) r^2 > d^2 for d below r * sqrt(0.5) = 22.6.
    EXPECT_TRUE(splinter.TryGrab(Vector2(422.0f, 300.0f)));
    // The squared limit is 0.5 * 32 * 32 = 512. From the centre at (400, 300), 22 pixels give 484
    // and are within reach, while 23 give 529 and are not. The third check repeats the 22 pixels
    // vertically, since the area is a circle.
    EXPECT_FALSE(splinter.TryGrab(Vector2(423.0f, 300.0f)));
    EXPECT_TRUE(splinter.TryGrab(Vector2(400.0f, 322.0f)));
}

TEST_F(ScreenSigns, ADroppedSplinterFadesWhereItFellAndShowsAgainOnTheAnimal)
{
    Splinter splinter;
    const Vector3 onAnimal(0.5f, 0.0f, 0.0f);
    splinter.Show(1, onAnimal, 1.0f);
    splinter.SetGrabbed(true);
    splinter.Drag(Vector2(100.0f, 100.0f), true);
    // Remove while the splinter is held starts the fade but leaves it at the pointer. Rendering
    // must not put it back on the animal, so the position is still (100, 100) halfway through.
    splinter.Remove();
    splinter.Update(0.5f);
    splinter.Render();
    const Billboard& shown = splinter.GetBillboard();
    EXPECT_EQ(shown.GetState(), Billboard::FadingOut);
    EXPECT_EQ(shown.GetSprite()->GetPosition(), Vector2(100.0f, 100.0f));
    // With the 0.5 s before, this makes 1.1 s and outlasts the fade; the billboard is checked for
    // Free after one further update.
    splinter.Update(0.6f);
    splinter.Update(0.1f);
    EXPECT_EQ(shown.GetState(), Billboard::Free);

    splinter.Show(1, onAnimal, 1.0f);
    // Show must let go of the splinter; otherwise Render would leave it at the old pointer
    // position. Released, it is drawn at its point on the animal again, 200 pixels right of the
    // screen's centre.
    EXPECT_FALSE(splinter.IsGrabbed());
    splinter.Render();
    EXPECT_EQ(shown.GetState(), Billboard::Shown);
    EXPECT_EQ(shown.GetSprite()->GetPosition(), Vector2(600.0f, 300.0f));

    // "shown" was bound while kind 1 was current and still refers to that kind's billboard, so
    // this checks the one put away and not the one now showing.
    splinter.Show(0, onAnimal, 1.0f);
    EXPECT_EQ(shown.GetState(), Billboard::Free) << "the other kind is put away";
    EXPECT_EQ(splinter.GetKind(), 0);
}

} // namespace
