/*
 * Draws a progress bar from three sprites on one texture: the frame, the filled part of its track
 * and the part still empty. SetProgress cuts the track in texels and calls Layout for the sizes on
 * screen, while SetPosition moves the sprites. Both work out the split from the same progress,
 * position and bar size, so the fill and the remainder meet at one point. Update refreshes the
 * sprites' geometry and Render draws them.
 */
#include "Game/ExaminationTreatment/ProgressBar.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

#include <algorithm>

namespace {

const Color OrangeFill(255, 166, 0);
const Color RedFill(207, 15, 33);

} // namespace

ProgressBar::ProgressBar()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(TextureFile, 1);
    // The three sprites are made together or not at all, so a null check of one covers the others.
    if (texture != nullptr) {
        frame = std::make_unique<ImageSprite>(texture);
        frame->SetTextureRect(0.0f, TexelHeight, FrameTexels, TexelHeight);
        remainder = std::make_unique<ImageSprite>(texture);
        fill = std::make_unique<ImageSprite>(texture);
        // The sprites hold references of their own.
        texture->Release();
    }
    SetFillColor(OrangeFill);
    SetProgress(0.0f);
    SetPosition(0.0f, 0.0f);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ProgressBar", name);
    serializer.SerializeFloat("X position", x);
    serializer.SerializeFloat("Y position", y);
    serializer.SerializeVector2("Bar size", barSize);
    serializer.EndGroup();
    if (serializer.IsReading()) {
        // Both calls are needed: SetPosition places the frame and the fill, which Layout does not
        // move, and Layout applies the new bar size.
        SetPosition(x, y);
        Layout();
    }
}

void ProgressBar::SetProgress(float p)
{
    progress = std::clamp(p, 0.0f, 1.0f);
    // At half progress the fill takes texels 11 to 79.5 and the remainder 79.5 to 148.
    const float filled = TrackTexels * progress;
    if (fill != nullptr) {
        fill->SetTextureRect(TrackStart, 0.0f, filled, TexelHeight);
        remainder->SetTextureRect(TrackStart + filled, 0.0f, TrackTexels - filled, TexelHeight);
    }
    Layout();
}

void ProgressBar::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    if (frame == nullptr)
        return;
    frame->SetPosition(x, y);
    fill->SetPosition(TrackLeft(), y);
    remainder->SetPosition(TrackLeft() + TrackWidth() * progress, y);
}

void ProgressBar::Layout()
{
    if (frame == nullptr)
        return;
    // The default bar, 200 wide, has a track of 171.25 (200 * 137 / 160), so half progress fills
    // 85.625.
    const float fillWidth = TrackWidth() * progress;
    frame->SetSize(barSize);
    fill->SetSize(fillWidth, barSize.y);
    // Only the remainder moves with progress; the left edges of the frame and the fill depend on
    // the position and bar size alone.
    remainder->SetPosition(TrackLeft() + fillWidth, y);
    remainder->SetSize(TrackWidth() - fillWidth, barSize.y);
}

bool ProgressBar::Update(float dt)
{
    for (ImageSprite* sprite : { frame.get(), remainder.get(), fill.get() }) {
        if (sprite != nullptr)
            sprite->UpdateGeometry();
    }
    return true;
}

void ProgressBar::Render()
{
    if (frame == nullptr)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    frame->Render();
    remainder->Render();
    if (progress > 0.0f)
        fill->Render();
    sprites->End();
}

void ProgressBar::Reset()
{
    SetProgress(0.0f);
    SetFillColor(OrangeFill);
}

void ProgressBar::SetFillColor(const Color& color)
{
    if (fill != nullptr)
        fill->SetColor(color);
}

void ProgressBar::SetFillColorPreset(int preset)
{
    if (preset == Orange)
        SetFillColor(OrangeFill);
    else if (preset == Red)
        SetFillColor(RedFill);
    else
        SetFillColor(Color::White);
}
