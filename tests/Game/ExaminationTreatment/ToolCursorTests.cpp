// The tool cursor over the null device, on cursor sprites of three 64 x 64
// frames and a pointer moved by hand.
#include "ExaminationFixture.h"

#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Support/MenuFixture.h"

#include <memory>
#include <vector>

namespace {

// Every test starts with an empty cursor that Fill gives its entries. The values set in input
// reach the cursor as the pointer, because SetUp registers the mapper and switches input on.
class ToolCursorTest : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        ExaminationFixture::SetUp();
        Picture("cursors.tga", 192, 64);
        texture = TextureManager::Instance()->LoadTexture("<CP>/Levels/ExaminationTreatment/Textures/cursors.tga", 1);
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        // The mapper is a member of this fixture, so the controller lets go of it before it is
        // destroyed. The sprites are made from the texture and go before the texture reference is
        // released.
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
        sprites.clear();
        texture->Release();
        ExaminationFixture::TearDown();
    }
    // Entries "C0" .. "C<n-1>", each on a sprite of its own.
    void Fill(int n)
    {
        // Numbering starts at 0 on every call: Fill(25) followed by Fill(1) names the 26th entry
        // "C0" a second time.
        for (int i = 0; i < n; ++i) {
            sprites.push_back(std::make_unique<SizeableFrameSprite>(texture, 0.0f, 0.0f, 64.0f, 64.0f, 3));
            cursor.AddEntry(String::FromFormat("C%d", i), sprites.back().get(), 0);
        }
    }

    HandInput input;
    Texture* texture = nullptr;
    std::vector<std::unique_ptr<SizeableFrameSprite>> sprites;
    ToolCursor cursor;
};

TEST_F(ToolCursorTest, APressBelowOneShrinksWhilePressedAndGrowsBackAtTheSameSpeed)
{
    Fill(26);
    // Five updates of 0.05 s make 0.25 s. The speed is (1 - 0.5) / 1.0 = 0.5 a second, so the
    // scale falls by 0.125 to 0.875.
    for (int i = 0; i < 5; ++i) {
        cursor.Press(0.5f, 1.0f);
        cursor.Press(0.0f, 0.01f); // only the first of a frame counts
        cursor.Update(0.05f);
    }
    EXPECT_FLOAT_EQ(cursor.GetScale(), 0.875f);
    EXPECT_FLOAT_EQ(cursor.GetSprite()->GetScale().x, cursor.GetScale());
    // No press comes before this update, so the scale grows by 0.125 x 0.5 = 0.0625. The full
    // second after it would add 0.5 but stops at 1.
    cursor.Update(0.125f);
    EXPECT_FLOAT_EQ(cursor.GetScale(), 0.9375f);
    cursor.Update(1.0f);
    EXPECT_FLOAT_EQ(cursor.GetScale(), 1.0f);
}

TEST_F(ToolCursorTest, TheTwentySixthEntryIsTheDefaultAndAShorterListDrawsNothing)
{
    Fill(25);
    EXPECT_EQ(cursor.GetSprite(), nullptr);
    EXPECT_EQ(cursor.GetFrameCount(), 0);
    EXPECT_EQ(cursor.GetLastFrame(), -1);
    cursor.AnimateToLastFrame(0.3f);
    cursor.Update(0.5f);
    cursor.Render();
    cursor.SelectSprite("C3");
    EXPECT_EQ(cursor.GetSprite(), sprites[3].get());
    cursor.SelectSprite("Nothing");
    EXPECT_EQ(cursor.GetCurrentEntry(), 3) << "an unknown name leaves the cursor";
    // Reset has to go by position here: this 26th entry is also named "C0", a name entry 0 already
    // holds.
    Fill(1);
    cursor.Reset();
    EXPECT_EQ(cursor.GetSprite(), sprites[25].get());
}

TEST_F(ToolCursorTest, AnimationStepsAFrameAnIntervalTowardsItsTargetAndPinningHoldsTheSprite)
{
    Fill(26);
    cursor.SelectSprite("C0");
    input.values[GameAction::PointerX] = 300.0f;
    input.values[GameAction::PointerY] = 200.0f;
    // 0.3 s over three frames is 0.1 s a frame: two updates of 0.05 s reach frame 1, and 0.1 s
    // more reaches frame 2, the last.
    cursor.AnimateToLastFrame(0.3f);
    cursor.Update(0.05f);
    EXPECT_EQ(cursor.GetCurrentFrame(), 0);
    cursor.Update(0.05f);
    EXPECT_EQ(cursor.GetCurrentFrame(), 1);
    EXPECT_EQ(cursor.GetSprite()->GetPosition(), Vector2(300.0f, 200.0f));
    // Pinning stops only the sprite; the cursor's position still follows the pointer and the
    // animation runs on.
    cursor.pinned = true;
    input.values[GameAction::PointerX] = 500.0f;
    cursor.Update(0.1f);
    EXPECT_EQ(cursor.GetCurrentFrame(), 2);
    EXPECT_FALSE(cursor.IsAnimating());
    EXPECT_EQ(cursor.GetSprite()->GetPosition(), Vector2(300.0f, 200.0f)) << "pinned";
    EXPECT_EQ(cursor.position, Vector2(500.0f, 200.0f));
    cursor.AnimateToFirstFrame(0.3f);
    // Two intervals lead from frame 2 back to 0. The other two updates check that it stops there.
    for (int i = 0; i < 4; ++i)
        cursor.Update(0.1f);
    EXPECT_EQ(cursor.GetCurrentFrame(), 0);
}

} // namespace
