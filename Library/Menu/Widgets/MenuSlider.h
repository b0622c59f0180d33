// A bar with a decrease button, an increase button, a track and a draggable
// thumb, lying or standing (the value grows upward), that picks a number of
// minValue..maxValue by steps. Holding a button or an arrow key steps again
// every repeatRate seconds; dragging the thumb sets the value from the
// mouse, clamped to the range. Every change runs OnChange and then
// OnIncrease or OnDecrease; with wrap, stepping past one end jumps to the
// other. A step of 0 or a range whose maximum is not above its minimum is
// made safe at creation (the step becomes the whole range, or 1 for an
// empty range) and logged. Owns its sprite, holds one reference on its
// texture. Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>

class ImageSprite;
class Texture;

class MenuSlider : public MenuItem
{
public:
    enum Part
    {
        NoPart = 0,
        DecreasePart = 1,
        IncreasePart = 2,
        ThumbPart = 3,
    };
    static constexpr float PartGrowRate = 5.0f;

    MenuSlider();
    ~MenuSlider() override;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return selectable; }
    // Menu navigation skips a bar that another control drives.
    void SetSelectable(bool on) { selectable = on; }

    float GetValue() const;
    void SetValue(float v);
    void SetValueQuietly(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void Increase() { SetValue(value + stepValue); }
    void Decrease() { SetValue(value - stepValue); }
    void Layout();
    void UpdateInput(float dt);

    float value = 0.0f;
    float lastChange = 0.0f;

    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    float GetStepValue() const { return stepValue; }
    bool IsVertical() const { return vertical; }
    bool IsDragging() const { return dragging; }
    int GetHoverPart() const { return hoverPart; }
    const Rect& GetThumbRect() const { return thumbRect; }
    const Rect& GetTrackRect() const { return trackRect; }
    const Rect& GetDecreaseRect() const { return decreaseRect; }
    const Rect& GetIncreaseRect() const { return increaseRect; }

private:
    // The texture rectangles of the horizontal or the vertical look.
    void TakeLook(bool verticalLook);
    void ReadTextureRects(const XmlNode* element);
    void MakeRangeSafe();
    void Step(bool up, bool withSound);
    void HoverFromMouse(const Vector2& m);
    void HandleKeys(float dt);
    void Drag(const Vector2& m);
    void DrawPart(const Rect& where, const Rect& textureRect, float scale);

    Rect decreaseTextureRect;
    Rect increaseTextureRect;
    Rect decreaseHighlightTextureRect;
    Rect increaseHighlightTextureRect;
    Rect thumbTextureRect;
    Rect thumbHighlightTextureRect;
    Rect backgroundTextureRect;
    int hoverPart = NoPart;
    int keyDirection = 0;
    Vector2 position;
    Rect rect;
    Texture* texture = nullptr;
    std::unique_ptr<ImageSprite> sprite;
    Rect decreaseRect;
    Rect increaseRect;
    Rect trackRect;
    Rect thumbRect;
    float highlightScale = 0.45f;
    float partScale[3] = { 1.0f, 1.0f, 1.0f };
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float stepValue = 0.1f;
    float clickTimer = 0.0f;
    float keyTimer = 0.0f;
    float repeatRate = 0.3f;
    bool dragging = false;
    String onChange;
    String onIncrease;
    String onDecrease;
    bool selectable = true;
    bool vertical = false;
    bool wrap = false;
    bool smoothDragging = false;
};
