/*
 * Keeps the pointer's sprite, its texture reference and its fade level together. Init builds the
 * sprite, Update copies pointer input, colour and turn into it, and Render draws the result while
 * the visible flag is set. Show and Hide touch only the flag, level and fade state, so Update goes
 * on placing a hidden pointer.
 */
#include "Library/Menu/Cursor.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

Cursor::~Cursor()
{
    Exit();
}

void Cursor::Init()
{
    // Init may follow an earlier Init or SetImage, so the held texture and the old sprite are
    // given back first.
    ReleaseOwnTexture();
    ownTexture = TextureManager::Instance()->LoadTexture(TextureFile, 1);
    currentTexture = ownTexture;
    delete picture;
    picture = new ImageSprite(currentTexture);
    PlacePicture(DefaultX, DefaultY, DefaultWidth, DefaultHeight);
    picture->SetPosition(position);
    picture->SetAnchor(anchor);
}

void Cursor::Exit()
{
    delete picture;
    picture = nullptr;
    currentTexture = nullptr;
    ReleaseOwnTexture();
}

void Cursor::Update(float dt)
{
    InputController* input = InputController::Instance();
    position = Vector2(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(position);
    // Maps the level to an alpha of 0 to 255: level 0.5 of full level 1 gives 127.
    const int alpha = fullLevel > 0.0f ? static_cast<int>(level / fullLevel * 255.0f) : 0;
    picture->SetColor(Color(255, 255, 255, alpha));
    picture->SetPosition(position);
    picture->SetRotation(rotation);
    picture->SetAnchor(anchor);
    picture->UpdateGeometry();
}

void Cursor::Render()
{
    if (visible)
        picture->Render();
}

void Cursor::Show()
{
    visible = true;
    level = fullLevel;
    fadeState = FadeIdle;
}

void Cursor::Hide()
{
    visible = false;
    level = 0.0f;
    fadeState = FadeIdle;
}

void Cursor::RestoreState(const SavedState& saved)
{
    // Hide zeroes the level and resets the fade state, so it must run before the saved values are
    // written.
    if (!saved.visible)
        Hide();
    fadeState = saved.fadeState;
    level = saved.level;
}

void Cursor::SetImage(Texture* texture, float x, float y, float width, float height)
{
    // Take the new reference before giving back the old: the same texture
    // may come in again.
    if (texture != nullptr)
        texture->AddRef();
    ReleaseOwnTexture();
    ownTexture = texture;
    currentTexture = texture;
    if (picture != nullptr)
        picture->SetTexture(texture);
    else
        picture = new ImageSprite(texture);
    PlacePicture(x, y, width, height);
}

void Cursor::ReleaseOwnTexture()
{
    if (ownTexture != nullptr)
        ownTexture->Release();
    ownTexture = nullptr;
}

// Needs picture to exist, which is why both callers create the sprite first.
void Cursor::PlacePicture(float x, float y, float width, float height)
{
    picture->SetSize(width, height);
    picture->SetTextureRect(x, y, width, height);
}
