// A text between a left and a right arrow button whose value changes one
// step per click (repeated while held) or, for the current slider of its
// group, per left or right key press, with a short flash of the button.
// It wraps by default. A slider whose "group" names no group, or a group
// that does not list it, acts as ungrouped. Owns its two sprites and holds
// one reference on its texture. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>

class ImageSprite;
class MenuLabeledSliderGroup;
class Texture;

class MenuLabeledSlider : public MenuItem
{
public:
    static constexpr float FlashSeconds = 0.1f;

    MenuLabeledSlider();
    ~MenuLabeledSlider() override;

    intptr_t OnMessage(int id, void* param) override
    {
        return fadeState != Idle ? MessageAnswer::HandledStop : MessageAnswer::NotHandled;
    }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    bool IsSelectable() const override { return true; }

    void SetValue(float v);
    void SetMaxValue(float v);
    void Layout();
    void UpdateInput(float dt);
    void HandleKeys();

    float value = 0.0f;

    bool IsWrapping() const { return wrap; }
    const String& GetLabel() const { return label; }
    const Color& GetTextColor() const { return textColor; }
    const Rect& GetLeftClickRect() const { return leftClickRect; }
    const Rect& GetRightClickRect() const { return rightClickRect; }
    bool IsFlashingLeft() const { return leftFlash; }
    // The group that lists this slider, or null.
    MenuLabeledSliderGroup* GetGroup();
    bool IsCurrentInGroup();
    // The colour the label is drawn in now.
    Color LabelColor();

private:
    void Step(bool up, bool withSound);

    bool grouped = false;
    String groupName;
    MenuLabeledSliderGroup* group = nullptr;
    Rect leftButtonTextureRect;
    Rect rightButtonTextureRect;
    Vector2 buttonScreenSize;
    int hoverPart = 0;
    Texture* texture = nullptr;
    std::unique_ptr<ImageSprite> leftSprite;
    std::unique_ptr<ImageSprite> rightSprite;
    String label;
    Color textColor = Color(255, 255, 255, 255);
    Color textColorDisabled = Color(128, 128, 128, 255);
    Color textColorActive = Color(255, 249, 58, 255);
    float textScale = 1.0f;
    Rect rect = Rect(0.0f, 0.0f, 220.0f, 33.0f);
    Rect leftRect;
    Rect rightRect;
    Rect leftClickRect;
    Rect rightClickRect;
    Rect textRect;
    int clickAreaExpansion = 0;
    float highlightScale = 0.1875f;
    float partScale[2] = { 1.0f, 1.0f };
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float stepValue = 0.1f;
    float clickTimer = 0.0f;
    float repeatRate = 0.15f;
    String onChange;
    String onIncrease;
    String onDecrease;
    bool wrap = true;
    bool alwaysShowButtons = false;
    float leftFlashTime = 0.0f;
    float rightFlashTime = 0.0f;
    bool leftFlash = false;
    bool rightFlash = false;
};
