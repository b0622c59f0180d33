/*
 * Turns the cursor and the frame time into the look of one icon and the messages to its listener.
 * Update runs the fade first, then zoom and pointer for an active, interactive item, and last
 * places the sprite and its hit rectangle. The pointer test therefore uses the rectangle left by
 * the previous frame or by SetPosition. Press has to be repeated every frame before Update, since
 * the zoom step uses up the request.
 */
#include "Game/ExaminationTreatment/ClickableItem.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Objects/MessageListener.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/FrameSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

#include <algorithm>

void ClickableItem::SetSprite(FrameSprite* newSprite)
{
    sprite = newSprite;
    // Without a sprite the rectangle keeps its old size, but HitTest then refuses every point.
    if (sprite != nullptr) {
        hitRect.width = sprite->GetSize().x;
        hitRect.height = sprite->GetSize().y;
    }
}

void ClickableItem::SetState(int newState)
{
    state = newState;
    // A state the sprite has no frame for leaves the old picture: with two frames, state 2 fails 2
    // > 2.
    if (sprite != nullptr && state != Invisible && state >= 0 && sprite->GetFrameCount() > state)
        sprite->ShowFrame(state);
}

void ClickableItem::SetPosition(float x, float y)
{
    if (sprite != nullptr)
        sprite->SetPosition(x, y);
    // Takes the point as the top left corner; for a centred sprite the next Update shifts the
    // rectangle by half its size.
    hitRect.x = x;
    hitRect.y = y;
}

void ClickableItem::SetAlpha(float alpha)
{
    if (sprite != nullptr)
        sprite->SetCornerAlpha(alpha, alpha, alpha, alpha);
}

bool ClickableItem::HitTest(float x, float y) const
{
    return state != Invisible && sprite != nullptr && hitRect.Contains(x, y);
}

void ClickableItem::Press(float target, float duration)
{
    if (zoomRequested)
        return;
    zoomRequested = true;
    targetScale = target;
    // From 1.0 to 1.2 in 0.2 seconds the speed is 1 per second; a target below the normal scale
    // makes it negative. The duration must not be 0.
    scaleSpeed = (target - normalScale) / duration;
}

void ClickableItem::FadeIn()
{
    // fadeTime is the level reached, so a fade that is turned round midway carries on from there
    // without a jump. An item already fully faded in starts nothing.
    if (fadeTime < fadeDuration)
        fadeState = FadingIn;
}

void ClickableItem::FadeOut()
{
    if (fadeTime > 0.0f)
        fadeState = FadingOut;
}

void ClickableItem::ResetAppearance()
{
    zoomRequested = false;
    scaleSpeed = 0.0f;
    fadeState = FadeIdle;
    scale = normalScale;
    targetScale = normalScale;
    fadeTime = 1.0f;
    fadeDuration = 1.0f;
}

bool ClickableItem::Update(float dt, bool interactive)
{
    UpdateFade(dt);
    if (state != InActive && state != Invisible && interactive && sprite != nullptr) {
        UpdateZoom(dt);
        UpdatePointer();
    }
    if (sprite != nullptr)
        PlaceSprite();
    return true;
}

void ClickableItem::UpdateFade(float dt)
{
    if (fadeState == FadeIdle)
        return;
    if (fadeState == FadingIn) {
        fadeTime += dt;
        if (fadeTime >= fadeDuration) {
            fadeTime = fadeDuration;
            fadeState = FadeIdle;
        }
    } else {
        fadeTime -= dt;
        if (fadeTime <= 0.0f) {
            fadeTime = 0.0f;
            fadeState = FadeIdle;
        }
    }
    if (sprite != nullptr) {
        // Halfway through the fade this gives int(0.5 * 255) = 127. The colour is white, so the
        // picture keeps its own tones.
        sprite->SetColor(Color(255, 255, 255, int(fadeTime / fadeDuration * 255.0f)));
    }
}

void ClickableItem::UpdateZoom(float dt)
{
    // Pressed this frame: towards the target; else back to the normal
    // scale at the same speed. Either way it stops where it was going.
    if (zoomRequested) {
        const float next = scale + scaleSpeed * dt;
        // The sign of the speed tells which side the target lies on, and so whether the step is
        // capped from above or below.
        scale = scaleSpeed >= 0.0f ? std::min(next, targetScale) : std::max(next, targetScale);
    } else {
        const float next = scale - scaleSpeed * dt;
        scale = scaleSpeed >= 0.0f ? std::max(next, normalScale) : std::min(next, normalScale);
    }
    zoomRequested = false;
}

void ClickableItem::UpdatePointer()
{
    InputController* input = InputController::Instance();
    Vector2 cursor(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(cursor);
    const bool down = input->GetValue(GameAction::PrimaryButton, 0) != 0.0f;
    // Leaving here keeps pressed as it was, which is why sliding off and back with the button held
    // sends no second click.
    if (listener == nullptr || !hitRect.Contains(cursor.x, cursor.y))
        return;
    MessageServer* server = MessageServer::Instance();
    MessageServer::SendMessage(listener, server->GetMessageId("OnItemHover"), this);
    if (!down) {
        pressed = false;
    } else if (!pressed) {
        // Set before the message goes out, so a listener that asks IsPressed already gets true.
        pressed = true;
        MessageServer::SendMessage(listener, server->GetMessageId("OnItemClicked"), this);
    }
}

void ClickableItem::PlaceSprite()
{
    sprite->SetScale(scale, scale);
    // The hit rectangle keeps the unscaled size around the sprite's point.
    const Vector2& at = sprite->GetPosition();
    const Anchor& anchor = sprite->GetAnchor();
    // A centred sprite at x 400 with a width of 64 gets its left edge at 368.
    hitRect.x = anchor.horizontal == Anchor::Centre ? at.x - hitRect.width * 0.5f : at.x;
    hitRect.y = anchor.vertical == Anchor::Centre ? at.y - hitRect.height * 0.5f : at.y;
}

void ClickableItem::Render()
{
    if (state == Invisible || sprite == nullptr)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    sprite->Render();
    sprites->End();
}
