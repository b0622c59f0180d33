// A background picture with a bar picture inside it that fills to a value
// of 0..1 from one side (right, left, up or down names the direction it
// grows towards), its texture cut to the filled part. Drawn whether or not
// it is visible, moved by the menu origin; neither colour fades. Owns its
// sprites and holds one reference on its texture. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Sprites/BarFill.h"
#include "Library/Menu/MenuItem.h"

#include <memory>

class ImageSprite;
class Texture;

class MenuPercentageBar : public MenuItem
{
public:
    // Named by the side the bar grows towards.
    enum Direction
    {
        Right = BarFill::LeftToRight,
        Left = BarFill::RightToLeft,
        Up = BarFill::BottomToTop,
        Down = BarFill::TopToBottom,
    };
    static constexpr const char* DefaultTexture = "<CP>\\Menu\\Screens\\<TP>\\hudElements.tga";

    MenuPercentageBar();
    ~MenuPercentageBar() override;

    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    // The bar's place on the screen, so hit tests and transition delays see
    // where it is (not its texture rectangle).
    const float* GetRect() const override { return &screenRect.x; }

    void SetValue(float newValue);
    void SetBarColor(const Color& colour) { barColor = colour; }
    float GetValue() const { return value; }
    int GetDirection() const { return direction; }
    ImageSprite* GetBarSprite() const { return barSprite.get(); }

private:
    void LayOutBar();

    int direction = Up;
    Texture* texture = nullptr;
    std::unique_ptr<ImageSprite> backgroundSprite;
    std::unique_ptr<ImageSprite> barSprite;
    Vector2 position;
    Vector2 size = Vector2(1.0f, 1.0f);
    Vector2 barSize = Vector2(1.0f, 1.0f);
    Rect barTextureRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    Vector2 barOffset;
    Color barColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float value = 0.25f;
    Rect screenRect;
};
