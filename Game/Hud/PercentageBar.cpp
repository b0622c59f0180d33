/*
 * Keeps a background and a fill picture and shows a fraction through the fill. Create builds both
 * and stores the full fill's size and texels; Update then applies colours, places and the fraction
 * from the fields, and Render draws the background first and the fill over it. The created flag
 * guards Update and Render, since both pictures are null before Create and after Release.
 */
#include "Game/Hud/PercentageBar.h"

#include "Library/Graphics/Sprites/ImageSprite.h"

#include <algorithm>

namespace {

std::unique_ptr<ImageSprite> Picture(Texture* texture, const Vector2& size, const Rect& textureRect)
{
    auto picture = std::make_unique<ImageSprite>(texture);
    picture->SetSize(size);
    picture->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
    return picture;
}

} // namespace

PercentageBar::PercentageBar() = default;

// Defined here because destroying the unique_ptr members needs the complete ImageSprite, which the
// header only declares.
PercentageBar::~PercentageBar() = default;

void PercentageBar::Create(Texture* texture, const Vector2& newBackgroundSize, const Vector2& newFillSize,
    const Rect& backgroundTextureRect, const Rect& newFillTextureRect, int direction, const Vector2& offset)
{
    background = Picture(texture, newBackgroundSize, backgroundTextureRect);
    background->SetPosition(position);
    fill = Picture(texture, newFillSize, newFillTextureRect);
    backgroundSize = newBackgroundSize;
    fillSize = newFillSize;
    fillTextureRect = newFillTextureRect;
    fillDirection = direction;
    fillOffset = offset;
    created = true;
}

void PercentageBar::SetFraction(float value)
{
    fraction = std::clamp(value, 0.0f, 1.0f);
}

void PercentageBar::Update(float)
{
    if (!created)
        return;
    background->SetColor(backgroundColor);
    background->SetPosition(position);
    background->UpdateGeometry();
    // The full size and texels go in each time, so one frame's fill does not build on the last.
    BarFill::Apply(*fill, fillDirection, fraction, fillTextureRect, fillSize, position + fillOffset);
    fill->SetColor(fillColor);
    fill->UpdateGeometry();
}

void PercentageBar::Render()
{
    if (!created)
        return;
    background->Render();
    fill->Render();
}

void PercentageBar::Release()
{
    created = false;
    background.reset();
    fill.reset();
}
