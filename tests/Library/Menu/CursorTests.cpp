/*
 * Checks the menu pointer: how it follows the mouse, hides and shows, and shares ownership of its
 * texture. The cursor, the graphics manager and the input controller are single instances that
 * outlive a test, so the fixture prepares them in SetUp and puts them back in TearDown. Mouse
 * positions are placed in the input values by hand, and an Update carries them, along with
 * visibility, over to the picture that the tests inspect.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The pointer over a null device on a 1024 x 768 window, the mouse set by
// hand.
class CursorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ConsoleCapture quiet;
        // The size is saved before it is changed, because TearDown has to hand the shared manager
        // back as it was found.
        savedScreenWidth = GraphicsManager::Instance()->GetScreenWidth();
        savedScreenHeight = GraphicsManager::Instance()->GetScreenHeight();
        GraphicsManager::Instance()->SetScreenSize(1024, 768);
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
        cursor->Init();
    }

    void TearDown() override
    {
        ConsoleCapture quiet;
        // The cursor lets go of its picture while the graphics manager is still running. Its
        // rotation and visibility are then restored, since the next test gets the same object.
        cursor->Exit();
        cursor->rotation = -0.52f;
        cursor->Show();
        InputController::Instance()->Exit();
        InputController::Instance()->SetEnabled(false);
        GraphicsManager::Instance()->Exit();
        GraphicsManager::Instance()->SetScreenSize(savedScreenWidth, savedScreenHeight);
    }

    Cursor* cursor = Cursor::Instance();
    HandInput input;
    int savedScreenWidth = 0;
    int savedScreenHeight = 0;
};

// The window is 1024 by 768, but the pointer lives on a virtual screen of 800 by 600. The position
// is scaled by 800 / 1024 and 600 / 768, so the bottom right corner of the window lands on 800,
// 600.
TEST_F(CursorTest, FollowsTheMouseInTheVirtualScreenTurnedAndAnchored)
{
    input.values[GameAction::PointerX] = 1024.0f;
    input.values[GameAction::PointerY] = 768.0f;
    cursor->Update(0.01f);
    EXPECT_FLOAT_EQ(cursor->GetPosition().x, 800.0f);
    EXPECT_FLOAT_EQ(cursor->GetPosition().y, 600.0f);
    const ImageSprite* picture = cursor->GetPicture();
    EXPECT_FLOAT_EQ(picture->GetRotation(), -0.52f);
    EXPECT_FLOAT_EQ(picture->GetSize().x, Cursor::DefaultWidth);
    EXPECT_FLOAT_EQ(picture->GetSize().y, Cursor::DefaultHeight);
    EXPECT_FLOAT_EQ(picture->GetAnchor().offset.x, 10.0f);
    EXPECT_FLOAT_EQ(picture->GetAnchor().offset.y, 0.0f);
}

TEST_F(CursorTest, HideClearsTheLevelAndShowMakesThePictureOpaque)
{
    cursor->Hide();
    // Hiding and showing reach the picture's vertex alpha at the next Update, so each change is
    // followed by one before it is checked.
    cursor->Update(0.01f);
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_FLOAT_EQ(cursor->GetPicture()->GetVertexColor(0).a, 0.0f);
    cursor->Show();
    cursor->Update(0.01f);
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_FLOAT_EQ(cursor->GetPicture()->GetVertexColor(0).a, 1.0f);
}

TEST_F(CursorTest, SetImageHoldsItsOwnReferenceUntilTheNextPicture)
{
    // The riding state loads a picture, hands it over and lets go of its
    // own reference; the pointer must keep it alive.
    Texture* loaded = TextureManager::Instance()->CreateTexture(20, 28, 5, 1);
    // The count is compared with its value before the call, so the test does not depend on how
    // many references creation leaves.
    const int before = loaded->GetReferenceCount();
    cursor->SetImage(loaded, Cursor::DefaultX, Cursor::DefaultY, Cursor::DefaultWidth, Cursor::DefaultHeight);
    EXPECT_EQ(loaded->GetReferenceCount(), before + 2) << "the pointer's and its picture's";
    EXPECT_EQ(cursor->GetTexture(), loaded);

    Texture* other = TextureManager::Instance()->CreateTexture(20, 28, 5, 1);
    cursor->SetImage(other, 0.0f, 0.0f, 10.0f, 14.0f);
    // Taking a new picture gives back both references to the old one, and only those: the caller's
    // own is still there and is released below.
    EXPECT_EQ(loaded->GetReferenceCount(), before) << "both given back";
    EXPECT_FLOAT_EQ(cursor->GetPicture()->GetSize().x, 10.0f);
    loaded->Release();
    other->Release();
}

} // namespace
