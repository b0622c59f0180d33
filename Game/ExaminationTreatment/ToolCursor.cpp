/*
 * Drives a mouse cursor whose look is one entry of a list. Callers ask for effects between frames:
 * Press for a scale, the shake fields for a jitter, the Animate methods for a run through the
 * frames. Update then advances all three, reads the pointer and applies the result to the current
 * sprite. Press and shake requests last for one Update and must be repeated to go on, whereas an
 * animation runs until it reaches its target frame.
 */
#include "Game/ExaminationTreatment/ToolCursor.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

#include <algorithm>

void ToolCursor::AddEntry(const String& name, SizeableFrameSprite* sprite, int type)
{
    entries.push_back({ name, sprite, type, sprite != nullptr ? std::max(1, sprite->GetFrameCount()) : 0 });
}

SizeableFrameSprite* ToolCursor::GetSprite() const
{
    // The default index can lie beyond a short list, so the range is checked here and the other
    // methods test for null.
    return current >= 0 && current < int(entries.size()) ? entries[size_t(current)].sprite : nullptr;
}

void ToolCursor::Press(float targetScale, float duration)
{
    if (pressed)
        return;
    pressed = true;
    pressedScale = targetScale;
    // Going from 1.0 to 0.8 in 0.1 seconds gives -2 per second; without a press the scale returns
    // at +2.
    scaleRate = (targetScale - normalScale) / duration;
}

void ToolCursor::Update(float dt)
{
    UpdateScale(dt);
    UpdateAnimation(dt);
    const bool shake = UpdateShake(dt);
    InputController* input = InputController::Instance();
    Vector2 at(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    if (shake) {
        // The shake is added in pixels, before the conversion to the virtual screen.
        at.x += float(RandomRange(-shakeX, shakeX));
        at.y += float(RandomRange(-shakeY, shakeY));
    }
    SpriteManager::Instance()->PixelToVirtual(at);
    position = at;
    if (SizeableFrameSprite* sprite = GetSprite()) {
        // A pinned sprite keeps its place but still scales, and position goes on following the
        // mouse.
        if (!pinned)
            sprite->SetPosition(position);
        sprite->SetScale(scale, scale);
    }
    // An instrument that shakes asks again every frame.
    shakeX = 0;
    shakeY = 0;
}

void ToolCursor::UpdateScale(float dt)
{
    // Towards the pressed scale while pressed in this frame, else back.
    const float rate = pressed ? scaleRate : -scaleRate;
    const float target = pressed ? pressedScale : normalScale;
    pressed = false;
    const float next = scale + rate * dt;
    // The inner max and min keep a scale that is already past the target where it is, instead of
    // making it jump back.
    if (rate > 0.0f)
        scale = std::min(next, std::max(scale, target));
    else if (rate < 0.0f)
        scale = std::max(next, std::min(scale, target));
}

void ToolCursor::UpdateAnimation(float dt)
{
    if (GetSprite() == nullptr || !animating)
        return;
    frameTimer -= dt;
    if (frameTimer > 0.0f)
        return;
    // The timer starts afresh, so time beyond the interval is dropped and one update moves at most
    // one frame.
    frameTimer = frameInterval;
    const int frame = GetCurrentFrame();
    if (frame != targetFrame)
        SetFrame(frame + (targetFrame > frame ? 1 : -1));
    if (GetCurrentFrame() == targetFrame)
        animating = false;
}

bool ToolCursor::UpdateShake(float dt)
{
    if (shakeX <= 0 && shakeY <= 0)
        return false;
    shakeTimer -= dt;
    if (shakeTimer >= 0.0f)
        return false;
    // Adding the period carries the overshoot into the next wait; the timer stands still while no
    // shake is asked for.
    shakeTimer += ShakePeriod;
    return true;
}

void ToolCursor::Render()
{
    SizeableFrameSprite* sprite = GetSprite();
    if (!visible || sprite == nullptr)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    sprite->Render();
    sprites->End();
}

void ToolCursor::Reset()
{
    current = DefaultEntry;
    shakeX = 0;
    shakeY = 0;
    animating = false;
    pinned = false;
}

void ToolCursor::SelectSprite(const String& name)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (found == entries.end())
        return;
    const int index = int(found - entries.begin());
    // Selecting the current entry again must not stop its running animation or shake.
    if (index == current)
        return;
    current = index;
    shakeX = 0;
    shakeY = 0;
    animating = false;
}

void ToolCursor::SetFrame(int n)
{
    if (SizeableFrameSprite* sprite = GetSprite())
        sprite->SetFrame(n);
}

int ToolCursor::GetCurrentFrame() const
{
    const SizeableFrameSprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->GetCurrentFrame() : 0;
}

int ToolCursor::GetFrameCount() const
{
    return GetSprite() != nullptr ? entries[size_t(current)].frameCount : 0;
}

void ToolCursor::AnimateToLastFrame(float duration)
{
    if (animating || GetFrameCount() == 0)
        return;
    // Ten frames in one second give 0.1 seconds a step; from the first frame to the last that is
    // nine steps, about 0.9 seconds. A start further on ends sooner.
    frameInterval = duration / float(GetFrameCount());
    targetFrame = GetFrameCount() - 1;
    frameTimer = frameInterval;
    animating = true;
}

void ToolCursor::AnimateToFirstFrame(float duration)
{
    if (animating || GetFrameCount() == 0)
        return;
    targetFrame = 0;
    animating = true;
    frameInterval = duration / float(GetFrameCount());
    frameTimer = frameInterval;
}
