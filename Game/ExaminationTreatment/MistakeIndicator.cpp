/*
 * Keeps a row of crosses whose visibility is driven by their timers alone. AddMistake sets the
 * next cross fading, Update advances its timer and turns it into alpha, and Reset empties the
 * timers so that the crosses vanish at the next Update. The background and the crosses are created
 * together or not at all, so a null background stands for a missing texture.
 */
#include "Game/ExaminationTreatment/MistakeIndicator.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

#include <algorithm>

MistakeIndicator::MistakeIndicator()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(TextureFile, 1);
    if (texture == nullptr)
        return;
    background = std::make_unique<ImageSprite>(texture);
    background->SetTextureRect(0.0f, 0.0f, 128.0f, 32.0f);
    for (Cross& cross : crosses) {
        cross.sprite = std::make_unique<ImageSprite>(texture);
        cross.sprite->SetTextureRect(128.0f, 0.0f, 20.0f, 18.0f);
    }
    // The sprites hold references of their own.
    texture->Release();
    // The sprites have no size or place of their own yet; the defaults apply until settings are
    // read.
    Layout();
}

MistakeIndicator::~MistakeIndicator() = default;

void MistakeIndicator::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("MistakeIndicator", name);
    serializer.SerializeVector2("Background Bounds", backgroundBounds);
    serializer.SerializeVector2("Background Position", backgroundPosition);
    serializer.SerializeVector2("Cross Bounds", crossBounds);
    serializer.SerializeVector2("Position 1st cross", firstCrossPosition);
    serializer.SerializeVector2("Offset next cross", nextCrossOffset);
    serializer.EndGroup();
    if (serializer.IsReading())
        Layout();
}

void MistakeIndicator::Layout()
{
    // One test covers the crosses too, as they exist whenever the background does.
    if (background == nullptr)
        return;
    background->SetPosition(backgroundPosition);
    background->SetSize(backgroundBounds);
    for (int i = 0; i < CrossCount; ++i) {
        crosses[size_t(i)].sprite->SetSize(crossBounds);
        // With the default values the third cross lies at x 364 + 2 * 27 = 418, y 96.
        crosses[size_t(i)].sprite->SetPosition(firstCrossPosition + nextCrossOffset * float(i));
    }
}

void MistakeIndicator::AddMistake()
{
    // mistakeCount serves as the index of the cross to light.
    crosses[size_t(mistakeCount)].state = FadingIn;
    // Capped at the last index, 2, so the index above stays inside the array however many mistakes
    // follow.
    mistakeCount = std::min(mistakeCount + 1, CrossCount - 1);
}

void MistakeIndicator::Reset()
{
    for (Cross& cross : crosses) {
        // The timer has to go back with the state, because the alpha is taken from the timer and
        // not from the state.
        cross.timer = 0.0f;
        cross.state = Hidden;
    }
    mistakeCount = 0;
}

bool MistakeIndicator::Update(float dt)
{
    if (background != nullptr)
        background->UpdateGeometry();
    for (Cross& cross : crosses) {
        if (cross.state == FadingIn) {
            cross.timer += dt;
            if (cross.timer >= cross.duration) {
                // Cut to the duration so the alpha ends at exactly 1.
                cross.timer = cross.duration;
                cross.state = ShownCross;
            }
        }
        if (cross.sprite != nullptr) {
            // A hidden cross has a timer of 0 and so is drawn fully transparent.
            const float alpha = cross.timer / cross.duration;
            cross.sprite->SetCornerAlpha(alpha, alpha, alpha, alpha);
            cross.sprite->UpdateGeometry();
        }
    }
    return false;
}

void MistakeIndicator::Render()
{
    if (background == nullptr)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    background->Render();
    for (Cross& cross : crosses)
        cross.sprite->Render();
    sprites->End();
}
