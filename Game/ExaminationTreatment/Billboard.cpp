/*
 * Runs one world-anchored sprite through a small state machine and draws it on the 2D layer. Show
 * and FadeOut only record what is wanted; Update moves the state on and sets the alpha, and Render
 * works out place and scale. Render also stores the maximum distance that Project divides by, so
 * drawing and hit testing share one projection. The methods that touch the sprite check that it
 * exists, which keeps a billboard without a texture harmless.
 */
#include "Game/ExaminationTreatment/Billboard.h"

#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

#include <algorithm>

// Defaulted here and not in the header, because deleting the unique_ptr's ImageSprite needs its
// complete type, which the header only declares.
Billboard::Billboard() = default;
Billboard::~Billboard() = default;
Billboard::Billboard(Billboard&&) noexcept = default;
Billboard& Billboard::operator=(Billboard&&) noexcept = default;

void Billboard::Init(Texture* texture, float x, float y, float width, float height, const Vector2& drawnSize)
{
    if (texture == nullptr)
        return;
    sprite = std::make_unique<ImageSprite>(texture);
    sprite->SetTextureRect(x, y, width, height);
    sprite->SetSize(drawnSize);
    sprite->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
    size = drawnSize;
    state = Free;
}

void Billboard::Release()
{
    sprite.reset();
}

void Billboard::Show(const Vector3& at, const Color& color, float fadeSeconds)
{
    if (state != Free || sprite == nullptr)
        return;
    sprite->SetColor(color);
    position = at;
    // Kept for a later FadeOut, which takes no duration of its own.
    fadeDuration = fadeSeconds;
    state = Shown;
}

void Billboard::Hide()
{
    state = Free;
    screenOverride = false;
}

void Billboard::FadeOut()
{
    state = FadeOutRequested;
}

void Billboard::SetScreenOverride(const Vector2& point, bool keep)
{
    screenPoint = point;
    screenOverride = true;
    keepOverride = keep;
}

void Billboard::SetSize(const Vector2& drawnSize)
{
    size = drawnSize;
    if (sprite != nullptr)
        sprite->SetSize(size);
}

void Billboard::Update(float dt)
{
    if (state <= Free || sprite == nullptr)
        return;
    // Falls through into the fading branch, so the first frame already counts: with a duration of
    // 1 and dt 0.25 the alpha drops to 0.75 at once.
    if (state == FadeOutRequested) {
        fadeTimer = fadeDuration;
        state = FadingOut;
    }
    if (state == FadingOut) {
        fadeTimer -= dt;
        if (fadeTimer <= 0.0f) {
            fadeTimer = 0.0f;
            state = FadedOut;
        }
        // A duration of 0 ends the fade in its first update, and the test avoids dividing by it.
        const float alpha = fadeDuration > 0.0f ? fadeTimer / fadeDuration : 0.0f;
        sprite->SetCornerAlpha(alpha, alpha, alpha, alpha);
        sprite->UpdateGeometry();
    } else if (state == Shown) {
        sprite->UpdateGeometry();
    } else if (state == FadedOut) {
        // The billboard becomes free one update after its alpha reached 0; until then Show is
        // still refused.
        state = Free;
    }
}

void Billboard::Project(Vector2& onScreen, float& share) const
{
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->WorldToScreen(position, &onScreen);
    sprites->PixelToVirtual(onScreen);
    const float distance = GraphicsManager::Instance()->GetViewDistance(position);
    share = std::clamp(distance / maximumCameraDistance, 0.0f, 1.0f);
}

void Billboard::Render(float maximumDistance)
{
    // Stored before the early return, so HitTest has a current, non-zero divisor even when nothing
    // is drawn.
    maximumCameraDistance = maximumDistance == 0.0f ? 1.0f : maximumDistance;
    if (state <= Free || sprite == nullptr)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    if (screenOverride) {
        // The scale stays as it was last worked out.
        sprite->SetPosition(screenPoint);
        screenOverride = keepOverride;
    } else {
        Vector2 onScreen;
        float share = 0.0f;
        Project(onScreen, share);
        sprite->SetPosition(onScreen);
        // At distance 0.5 of a maximum 2 the share is 0.25 and the scale 0.75.
        sprite->SetScale(1.0f - share, 1.0f - share);
    }
    sprite->Render();
    sprites->End();
}

bool Billboard::HitTest(float x, float y) const
{
    if (sprite == nullptr)
        return false;
    Vector2 onScreen;
    float share = 0.0f;
    Project(onScreen, share);
    const float radius = size.x / 2.0f;
    // Squared lengths are compared, which saves a root. At share 1 nothing hits, not even the
    // centre, because 0 > 0 is false.
    return (1.0f - share) * radius * radius > (Vector2(x, y) - onScreen).LengthSquared();
}
