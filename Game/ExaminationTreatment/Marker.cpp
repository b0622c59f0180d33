/*
 * Runs a picked sprite through a small state machine. Show chooses the tick or the cross and sets
 * Start; Update then runs the animation timer down, after it the fade timer, and ends in Idle.
 * Show is ignored until then, so a second result cannot cut the first short.
 */
#include "Game/ExaminationTreatment/Marker.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

namespace {

constexpr float FrameTexels = 64.0f;

std::unique_ptr<SizeableFrameSprite> MakeSprite(Texture* texture, float row, const Vector2& size)
{
    // The row is the y of the strip in the texture, and FrameTexels is both the width and the
    // height of a frame.
    auto sprite
        = std::make_unique<SizeableFrameSprite>(texture, 0.0f, row, FrameTexels, FrameTexels, Marker::FrameCount);
    sprite->SetSize(size);
    sprite->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
    return sprite;
}

} // namespace

Marker::Marker()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(TextureFile, 1);
    if (texture == nullptr)
        return;
    success = MakeSprite(texture, 0.0f, bounds);
    failure = MakeSprite(texture, FrameTexels, bounds);
    // The sprites hold references of their own.
    texture->Release();
}

Marker::~Marker() = default;

float Marker::AtLeastMinimum(float seconds, const char* property)
{
    if (seconds >= MinimumSeconds)
        return seconds;
    Debug::Warning("Marker: \"%s\" %f is too short, using %f\n", property, seconds, MinimumSeconds);
    return MinimumSeconds;
}

void Marker::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Marker", name);
    serializer.SerializeVector2("Bounds", bounds);
    serializer.SerializeFloat("Animation Time", animationTime);
    serializer.SerializeFloat("Fade Time", fadeTime);
    serializer.EndGroup();
    // Writing leaves the members alone; only values just read need the minimum and have to reach
    // the sprites.
    if (!serializer.IsReading())
        return;
    animationTime = AtLeastMinimum(animationTime, "Animation Time");
    fadeTime = AtLeastMinimum(fadeTime, "Fade Time");
    for (SizeableFrameSprite* sprite : { success.get(), failure.get() }) {
        if (sprite != nullptr)
            sprite->SetSize(bounds);
    }
}

void Marker::Show(bool failed)
{
    if (state != Idle)
        return;
    current = failed ? failure.get() : success.get();
    position = Vector2(400.0f, 300.0f);
    // The fade of the last run left the corners at alpha 0, so they are set back to full here.
    if (current != nullptr) {
        current->SetPosition(position);
        current->SetCornerAlpha(1.0f, 1.0f, 1.0f, 1.0f);
    }
    state = Start;
}

bool Marker::Update(float dt)
{
    if (current == nullptr)
        return false;
    if (state == Idle)
        return true;
    // Relies on the order of the enum: Start and Animating come before both fading states.
    if (state <= Animating) {
        // The timer counts down, so elapsed time is the difference. With a time of 1 and 0.5 left,
        // 0.5 * 7 gives frame 3; frame 7 comes only when the timer is at 0.
        RunDown(animationTimer, animationTime, dt, Animating, StartFading);
        // The frames play once over the animation time.
        current->SetFrame(int((animationTime - animationTimer) / animationTime * float(current->GetFrameCount() - 1)));
    } else {
        RunDown(fadeTimer, fadeTime, dt, Fading, Idle);
        const float alpha = fadeTimer / fadeTime;
        current->SetCornerAlpha(alpha, alpha, alpha, alpha);
    }
    current->UpdateGeometry();
    return false;
}

void Marker::RunDown(float& timer, float time, float dt, int running, int next)
{
    // True only on a phase's first update, which also takes off its dt.
    if (state != running) {
        timer = time;
        state = running;
    }
    timer -= dt;
    if (timer <= 0.0f) {
        // Held at exactly 0, so the last frame index stays in range and the alpha does not go
        // negative.
        timer = 0.0f;
        state = next;
    }
}

void Marker::Render()
{
    if (current == nullptr)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    current->Render();
    sprites->End();
}

void Marker::SetPosition(float x, float y)
{
    position = Vector2(x, y);
    if (current != nullptr)
        current->SetPosition(position);
}
