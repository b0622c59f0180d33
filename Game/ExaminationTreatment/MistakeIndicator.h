// The bar in the upper part of the examination screen that counts the
// case's mistakes with up to three crosses, each fading in over a second.
// Mistakes past the third light no further cross. Its layout comes from
// the examination's settings ("Mistake Indicator").
//
// The background (128 x 32 texels at (0, 0)) and the cross (20 x 18 at
// (128, 0)) come from "mistake_indicators.tga". Positions are top-left
// corners on the 800 x 600 virtual screen. Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Vector2.h"

#include <array>
#include <memory>

class ImageSprite;

class MistakeIndicator : public Object
{
public:
    static constexpr const char* TextureFile = "<CP>/Levels/ExaminationTreatment/Textures/mistake_indicators.tga";
    static constexpr int CrossCount = 3;
    enum CrossState : int
    {
        Hidden = 0,
        FadingIn = 1,
        ShownCross = 2,
    };

    MistakeIndicator();
    ~MistakeIndicator() override;

    const char* GetClassName() const override { return "MistakeIndicator"; }
    // The background's and the crosses' sizes and places; reading lays
    // the sprites out anew.
    void Serialize(Serializer& serializer, const char* name) override;

    // The next cross starts fading in; the third stays the last.
    void AddMistake();
    // Every cross hidden, the count back to 0.
    void Reset();
    bool Update(float dt);
    // The background, then the crosses.
    void Render();

    int GetMistakeCount() const { return mistakeCount; }
    int GetCrossState(int cross) const { return crosses[size_t(cross)].state; }
    const ImageSprite* GetCrossSprite(int cross) const { return crosses[size_t(cross)].sprite.get(); }
    const ImageSprite* GetBackground() const { return background.get(); }

private:
    struct Cross
    {
        std::unique_ptr<ImageSprite> sprite;
        float timer = 0.0f;
        float duration = 1.0f; // seconds
        int state = Hidden;
    };

    void Layout();

    std::unique_ptr<ImageSprite> background;
    Vector2 backgroundPosition { 336.0f, 90.0f };
    Vector2 backgroundBounds { 128.0f, 32.0f };
    std::array<Cross, CrossCount> crosses;
    Vector2 crossBounds { 20.0f, 18.0f };
    Vector2 firstCrossPosition { 364.0f, 96.0f };
    Vector2 nextCrossOffset { 27.0f, 0.0f };
    int mistakeCount = 0;
};
