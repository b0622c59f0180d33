// The large tick or cross that plays in the middle of the screen when an
// instrument's use ends in success or failure: eight frames over the
// animation time at full alpha, then a fade over the fade time; the
// examination waits until it is idle again. Its size and times come from
// the examination's settings ("Marker").
//
// Both sprites come from "markers_ani.tga": the tick's frames on the row
// at y 0, the cross's on the row at y 64, 64 x 64 texels each. Times read
// from the settings are kept at MinimumSeconds or more, so a zero in the
// file cannot divide the frame or the alpha by zero.
//
// Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector2.h"

#include <memory>

class SizeableFrameSprite;

class Marker : public Object
{
public:
    static constexpr const char* TextureFile = "<CP>/Levels/ExaminationTreatment/Textures/markers_ani.tga";
    static constexpr int FrameCount = 8;
    static constexpr float MinimumSeconds = 0.01f;
    enum State : int
    {
        Start = 0,
        Animating = 1,
        StartFading = 2,
        Fading = 3,
        Idle = 4,
    };

    Marker();
    ~Marker() override;

    const char* GetClassName() const override { return "Marker"; }
    // "Bounds", "Animation Time", "Fade Time"; reading sizes both sprites.
    void Serialize(Serializer& serializer, const char* name) override;

    // Only an idle marker starts: the cross for a failure, else the tick,
    // in the middle of the screen at full alpha.
    void Show(bool failure);
    // True when idle.
    bool Update(float dt);
    void Render();
    void SetPosition(float x, float y);

    int GetState() const { return state; }
    const SizeableFrameSprite* GetCurrent() const { return current; }
    float GetAnimationTime() const { return animationTime; }
    float GetFadeTime() const { return fadeTime; }

private:
    // A time of the settings, kept at the minimum or more.
    static float AtLeastMinimum(float seconds, const char* property);
    // A phase's first update starts its timer at the full time, and each
    // runs it down; at 0 the next state follows.
    void RunDown(float& timer, float time, float dt, int running, int next);

    std::unique_ptr<SizeableFrameSprite> success;
    std::unique_ptr<SizeableFrameSprite> failure;
    SizeableFrameSprite* current = nullptr;
    Vector2 position;
    Vector2 bounds { 128.0f, 128.0f };
    int state = Idle;
    float animationTime = 1.0f; // seconds
    float fadeTime = 2.0f; // seconds
    float animationTimer = 0.0f;
    float fadeTimer = 0.0f;
};
