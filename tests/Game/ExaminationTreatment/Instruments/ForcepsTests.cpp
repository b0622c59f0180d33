// The forceps on a splinter shown in the middle of the screen (the room's
// fixture: identity view, so the world's origin lies at (400, 300)), with a
// cursor of three frames placed by hand.
#include "tests/Game/ExaminationTreatment/ExaminationFixture.h"

#include "Game/ExaminationTreatment/Instruments/InstrumentForceps.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"

#include <memory>

namespace {

// Plays the forceps frame by frame without real input: the button and the body part are arguments
// of Frame, and the cursor's place is written straight into it.
class ForcepsTest : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        // Both pictures have to be on disk before the texture is loaded and the splinter is made.
        Picture("splinters.tga", 128, 64);
        Picture("forceps.tga", 192, 64);
        Texture* texture
            = TextureManager::Instance()->LoadTexture("<CP>/Levels/ExaminationTreatment/Textures/forceps.tga", 1);
        sprite = std::make_unique<SizeableFrameSprite>(texture, 0.0f, 0.0f, 64.0f, 64.0f, 3);
        // Gives up the test's own reference as soon as the sprite is made; the fixture keeps no
        // texture pointer.
        texture->Release();
        // Fills places 0 to 25 with the same sprite, so whichever of them the forceps choose has
        // three frames to show.
        for (int i = 0; i < 26; ++i)
            cursor.AddEntry("EForceps", sprite.get(), 0);
        splinter = std::make_unique<Splinter>();
        // x and y of 0 project to (400, 300), where the tests put the cursor, at a distance of
        // 0.25.
        splinter->Show(0, Vector3(0.0f, 0.0f, 0.25f), 1.0f);
        forceps.SetCursor(&cursor);
        forceps.SetSplinter(splinter.get());
        forceps.Reset();
    }
    void TearDown() override
    {
        // Both must go while the graphics device still runs. The cursor was given the sprite's
        // address, so it must not be updated or drawn after this.
        splinter.reset();
        sprite.reset();
        ExaminationFixture::TearDown();
    }
    // A frame with the cursor at the point.
    bool Frame(float x, float y, bool held, int part)
    {
        cursor.position = Vector2(x, y);
        const bool done = forceps.Update(0.1f, held, part);
        cursor.Update(0.1f);
        // The cursor's update can move it to the input pointer, so the point is put back for
        // whatever the test looks at next.
        cursor.position = Vector2(x, y);
        return done;
    }

    std::unique_ptr<SizeableFrameSprite> sprite;
    std::unique_ptr<Splinter> splinter;
    ToolCursor cursor;
    InstrumentForceps forceps;
};

TEST_F(ForcepsTest, APulledSplinterEndsTheUseOnceAndTheResetStartsAnew)
{
    // Four frames of 0.1 held on the splinter give the forceps 0.4 seconds to close.
    for (int i = 0; i < 4; ++i)
        Frame(400.0f, 300.0f, true, Instrument::NoPart);
    ASSERT_TRUE(forceps.IsHolding()) << "closed on the splinter";
    EXPECT_TRUE(splinter->IsGrabbed());
    // Carrying the splinter away does not finish the use while the button is held; the release in
    // the next frame does.
    EXPECT_FALSE(Frame(600.0f, 100.0f, true, Instrument::NoPart));
    EXPECT_TRUE(Frame(600.0f, 100.0f, false, Instrument::NoPart)) << "dropped beside the animal";
    EXPECT_EQ(forceps.GetState(), Instrument::Succeeded);
    forceps.Reset();
    EXPECT_FALSE(Frame(600.0f, 100.0f, false, Instrument::NoPart)) << "done once, not every frame after";
    EXPECT_EQ(forceps.GetState(), Instrument::Idle);
}

TEST_F(ForcepsTest, ReleasedOverTheAnimalTheSplinterGoesBack)
{
    for (int i = 0; i < 4; ++i)
        Frame(400.0f, 300.0f, true, Instrument::NoPart);
    ASSERT_TRUE(forceps.IsHolding());
    // Part 3 stands for any part of the animal here: what matters is that it is not NoPart. The
    // use stays unfinished and returns to Idle, so the splinter can be gripped again.
    EXPECT_FALSE(Frame(420.0f, 300.0f, false, 3));
    EXPECT_FALSE(forceps.IsHolding());
    EXPECT_FALSE(splinter->IsGrabbed());
    EXPECT_EQ(forceps.GetState(), Instrument::Idle);
}

} // namespace
