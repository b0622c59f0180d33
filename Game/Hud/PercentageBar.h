// PercentageBar: a background picture with a fill picture on it that shows
// a fraction, growing in one of four directions (BarFill's numbers: 0 left
// to right, 1 right to left, 2 bottom to top, 3 top to bottom; any other
// number leaves the fill as it was).
//
// Not an item of its own: the owner places it through the public fields,
// calls Create once, then SetFraction, Update and Render every frame, and
// may change the colours directly (the riding panel fades them and turns
// the fill red). Before Create, Update and Render do nothing and
// SetFraction only stores the value. Owns both pictures; the texture is
// the owner's, the pictures take their own references. Main thread only.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Sprites/BarFill.h"

#include <memory>

class ImageSprite;
class Texture;

class PercentageBar : public Object
{
public:
    PercentageBar();
    ~PercentageBar() override;

    const char* GetClassName() const override { return "PercentageBar"; }

    void Create(Texture* texture, const Vector2& backgroundSize, const Vector2& fillSize,
        const Rect& backgroundTextureRect, const Rect& fillTextureRect, int direction, const Vector2& offset);
    // Stores the value clamped to 0..1.
    void SetFraction(float value);
    void Update(float dt);
    void Render();
    // Back to before Create: both pictures go.
    void Release();

    bool created = false;
    int fillDirection = BarFill::BottomToTop;
    std::unique_ptr<ImageSprite> background;
    std::unique_ptr<ImageSprite> fill;
    Vector2 position; // the background's top-left corner
    Vector2 backgroundSize { 1.0f, 1.0f };
    Vector2 fillSize { 1.0f, 1.0f }; // of the full fill
    Rect fillTextureRect { 0.0f, 0.0f, 1.0f, 1.0f }; // texels of the full fill
    Vector2 fillOffset; // the fill's corner from the position
    Color fillColor { 1.0f, 1.0f, 1.0f, 1.0f };
    Color backgroundColor { 1.0f, 1.0f, 1.0f, 1.0f };
    float fraction = 1.0f;
};
