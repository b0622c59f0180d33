// Billboards and the ring of ointment marks: where and how large a mark is
// drawn, how the ring is reused, the colours by substance, and the
// billboard's own states.
#include "ExaminationFixture.h"

#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "tests/Game/Data/SettingsText.h"

namespace {

// Corner colours are kept as bytes.
constexpr float ByteStep = 1.0f / 255.0f;

// Needed by the tests in this namespace because marks and billboards load the ointment picture.
// The last test in the file has no fixture, so that no texture can be made.
class BillboardTest : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        Picture("ointment.tga", 64, 64);
    }

    // A billboard of its own on the ointment picture.
    static Billboard Made()
    {
        // LoadTexture hands out a reference that this helper must give back. Release comes after
        // Init, which still needs the texture.
        Texture* texture = TextureManager::Instance()->LoadTexture(BillboardManager::TextureFile, 1);
        Billboard billboard;
        billboard.Init(texture, 0.0f, 0.0f, 64.0f, 64.0f, Vector2(64.0f, 64.0f));
        texture->Release();
        return billboard;
    }
};

TEST_F(BillboardTest, AMarkShrinksWithItsDistanceFromTheCamera)
{
    // The scale is 1 - z / maximum, held at 0 from below. 1 of 2 gives 0.5, while 3 of 2 would
    // give -0.5 and is drawn at 0. With a maximum of 0 the divisor becomes 1, so z 0.5 gives 0.5
    // instead of a division by zero.
    const struct
    {
        float z, maximum, scale;
    } cases[] = {
        { 0.0f, 2.0f, 1.0f }, // at the camera
        { 1.0f, 2.0f, 0.5f }, { 2.0f, 2.0f, 0.0f }, { 3.0f, 2.0f, 0.0f }, // beyond: not visible
        { 0.5f, 0.0f, 0.5f }, // no distance counts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " of " << c.maximum);
        // A new ring for each case puts the mark in slot 0, the one read below.
        BillboardManager marks;
        marks.SetBillboardSize(Vector2(64.0f, 64.0f), c.maximum);
        marks.Add("EHealingOintment", 0.0f, 0.0f, c.z);
        // The sprite is placed while rendering, so it has to be rendered before its position is
        // read.
        marks.Render();
        const ImageSprite& sprite = *marks.GetBillboard(0).GetSprite();
        EXPECT_FLOAT_EQ(sprite.GetScale().x, c.scale);
        EXPECT_FLOAT_EQ(sprite.GetScale().y, c.scale);
        EXPECT_EQ(sprite.GetPosition(), Vector2(400.0f, 300.0f)) << "the point projects to the middle";
    }
}

TEST_F(BillboardTest, TheSixtyFirstMarkOfAFrameRestartsTheFirstOneWhereItStands)
{
    BillboardManager marks;
    ASSERT_EQ(marks.GetCount(), 60);
    // Sixty marks fill slots 0 to 59 and the next index wraps to 0. Each has its own x, so slot 0
    // can be told by its 0 from the later mark at 100.
    for (int i = 0; i < 60; ++i)
        marks.Add("EDesinfectant", float(i), 0.0f, 0.0f);
    EXPECT_EQ(marks.GetNext(), 0);
    // Add has already asked for the fade, which runs for one second: half a second leaves half the
    // alpha. 0.5 is 127.5 of 255 and fits no byte, hence the tolerance of one step.
    marks.Update(0.5f);
    EXPECT_NEAR(marks.GetBillboard(0).GetSprite()->GetVertexColor(0).a, 0.5f, ByteStep);

    marks.Add("EDesinfectant", 100.0f, 0.0f, 0.0f);
    EXPECT_EQ(marks.GetNext(), 1);
    const Billboard& first = marks.GetBillboard(0);
    EXPECT_EQ(first.GetPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "a slot in use is not moved";
    EXPECT_EQ(first.GetState(), Billboard::FadeOutRequested);
    // A fade that merely went on would stand at 0.4 here; 0.9 shows that it began anew.
    marks.Update(0.1f);
    EXPECT_NEAR(first.GetSprite()->GetVertexColor(0).a, 0.9f, ByteStep) << "its fade starts again from full";
}

TEST_F(BillboardTest, EachSubstanceHasItsColourAndAnyOtherIsWhite)
{
    BillboardManager marks;
    // The text changes only the distance and the healing ointment, so the other rows below check
    // the built-in colours.
    ASSERT_TRUE(ReadSettings("class type: \"class BillboardManager\"\n[BillboardManager] \"Billboard Manager\"\n{\n"
                             "\"Maximum Camera distance\" 3.5\n\"Healing Ointment\" 0 0 1 1\n}\n",
        marks));
    EXPECT_FLOAT_EQ(marks.GetMaximumCameraDistance(), 3.5f);
    const struct
    {
        const char* substance;
        Color color;
    } cases[] = {
        { "EAntiparasiticOintment", Color(233, 2, 18, 0) },
        { "EHealingOintment", Color(0.0f, 0.0f, 1.0f, 1.0f) },
        { "EDewormerOintment", Color(50, 92, 229, 0) },
        { "EDesinfectant", Color(121, 50, 18, 0) },
        { "EEyeDrops", Color(255, 255, 255, 0) },
        { "eyedrops", Color(255, 255, 255, 0) },
        { "ESaline", Color(255, 255, 255, 0) },
    };
    for (const auto& c : cases) {
        const Color color = marks.GetColor(c.substance);
        EXPECT_EQ(std::tie(color.r, color.g, color.b, color.a), std::tie(c.color.r, c.color.g, c.color.b, c.color.a))
            << c.substance;
    }
    // The blue corner tells white from a real substance: the disinfectant would give 18 / 255,
    // about 0.07.
    marks.Add("ESaline", 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(marks.GetBillboard(0).GetSprite()->GetVertexColor(3).b, 1.0f) << "a white mark";
}

TEST_F(BillboardTest, ABillboardShowsOnlyWhenFreeAndFadesBackToFree)
{
    Billboard billboard = Made();
    EXPECT_EQ(billboard.GetState(), Billboard::Free);
    billboard.Show(Vector3(1.0f, 0.0f, 0.0f), Color::White, 1.0f);
    EXPECT_EQ(billboard.GetState(), Billboard::Shown);
    billboard.FadeOut();
    // 0.25 and the later 0.75 add up to the one second of a fade. The refused Show between them
    // must not reset that time, or the state would not be FadedOut.
    billboard.Update(0.25f);
    EXPECT_EQ(billboard.GetState(), Billboard::FadingOut);
    billboard.Show(Vector3(5.0f, 0.0f, 0.0f), Color::White, 1.0f);
    EXPECT_EQ(billboard.GetPosition(), Vector3(1.0f, 0.0f, 0.0f)) << "a fading billboard does not show again";
    billboard.Update(0.75f);
    EXPECT_EQ(billboard.GetState(), Billboard::FadedOut);
    // FadedOut lasts until the next update, and only then can the billboard be shown again.
    billboard.Update(0.1f);
    EXPECT_EQ(billboard.GetState(), Billboard::Free);
}

TEST_F(BillboardTest, AScreenPointReplacesTheProjectionOnceOrUntilHidden)
{
    Billboard billboard = Made();
    billboard.Show(Vector3(0.0f, 0.0f, 0.0f), Color::White, 1.0f);
    // With false the point serves a single Render, and the second one goes back to the projected
    // middle of the screen.
    billboard.SetScreenOverride(Vector2(10.0f, 20.0f), false);
    billboard.Render(1.0f);
    EXPECT_EQ(billboard.GetSprite()->GetPosition(), Vector2(10.0f, 20.0f));
    billboard.Render(1.0f);
    EXPECT_EQ(billboard.GetSprite()->GetPosition(), Vector2(400.0f, 300.0f));

    // With true the point outlasts any number of renders; two are made because one alone would
    // look the same as the case above.
    billboard.SetScreenOverride(Vector2(30.0f, 40.0f), true);
    billboard.Render(1.0f);
    billboard.Render(1.0f);
    EXPECT_EQ(billboard.GetSprite()->GetPosition(), Vector2(30.0f, 40.0f));
    // Hide drops the lasting point too. Otherwise the next mark shown by this billboard would be
    // drawn at (30, 40).
    billboard.Hide();
    billboard.Show(Vector3(0.0f, 0.0f, 0.0f), Color::White, 1.0f);
    billboard.Render(1.0f);
    EXPECT_EQ(billboard.GetSprite()->GetPosition(), Vector2(400.0f, 300.0f));
}

} // namespace

TEST(BillboardsWithoutTexture, MakeNoRingAndLeaveNoMarks)
{
    // No device: the texture manager makes no texture.
    BillboardManager marks;
    EXPECT_EQ(marks.GetCount(), 0);
    // With a count of 0 there is no slot to fill and no index to wrap, so Add has to return before
    // touching either, and Update has nothing to walk.
    marks.Add("EDesinfectant", 0.0f, 0.0f, 0.0f);
    marks.Update(0.1f);
    EXPECT_EQ(marks.GetNext(), 0);
}
