// A button with a picture for its disabled state, a short pressed flash
// (0.1 s, on a mouse press over it or StartPressedFlash) and membership in a
// button group named by "group", with a pointer picture one and a half
// pointer widths left of the group's current button. A button whose group
// name names no group item is never current and draws no pointer.
#pragma once

#include "Library/Menu/Buttons/MenuButton.h"

class MenuButtonGroup;

class MenuAdvancedButton : public MenuButton
{
public:
    static constexpr float PressedFlashSeconds = 0.1f;

    ~MenuAdvancedButton() override;

    void CreateExtra(const XmlNode* element) override;
    void UpdateExtra(float dt) override;
    void RenderExtra() override;

    void StartPressedFlash();
    void MakeCurrentInGroup();
    bool IsCurrentInGroup() const;
    void UpdateTexture();

    bool IsInGroup() const { return inGroup; }
    const String& GetGroupName() const { return groupName; }
    bool IsPressedFlashing() const { return pressedFlash; }
    bool HasDisabledTexture() const { return hasDisabledTexture; }
    bool HasPressedTexture() const { return hasPressedTexture; }
    ImageSprite* GetPointerSprite() const { return pointerSprite.get(); }

private:
    MenuButtonGroup* FindGroup() const;

    bool inGroup = false;
    String groupName;
    bool showPointer = false;
    Rect pointerTextureRect;
    Vector2 pointerScreenSize;
    Texture* pointerTexture = nullptr;
    std::unique_ptr<ImageSprite> pointerSprite;
    bool hasDisabledTexture = false;
    Rect disabledRect;
    Texture* disabledTexture = nullptr;
    bool hasPressedTexture = false;
    Rect pressedRect;
    Texture* pressedTexture = nullptr;
    bool pressedFlash = false;
    float pressedTimer = 0.0f;
    bool mouseWasUp = true;
    bool started = false;
};
