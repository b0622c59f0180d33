// The on-screen keyboard: groups of keys whose labels come from one text of
// the text table each, split at "|", so every language has its own layout.
// A key is chosen with the mouse, the direction messages or the physical
// keyboard (a held key repeats after 0.4 s every 0.05 s) and pressing it
// runs the select command with the key's label, or "BackSpace", "Space" or
// "Clear", as argument; the menu logic that gets it edits its own text. A
// key labelled with one space is a gap: drawn, never pressed or stepped on.
// Labels are code page 1252 bytes, compared without case by that code page.
// Owns the key sprites and holds one reference on the key texture. Main
// thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>
#include <vector>

class ImageSprite;
class Texture;

struct VirtualKey
{
    enum Type
    {
        Text = 0,
        BackSpace = 1,
        Space = 2,
        Clear = 3,
    };

    int type = Text;
    Rect rect;
    Rect textArea;
    String label;
    std::unique_ptr<ImageSprite> sprite;
    Rect textureRect;
    Rect highlightRect;
    bool active = true;
};

class MenuVirtualKeyboard : public MenuItem
{
public:
    static constexpr float DefaultRepeatDelay = 0.4f;
    static constexpr float DefaultRepeatInterval = 0.05f;
    static constexpr int BackSpaceKeyCode = 8;

    MenuVirtualKeyboard();
    ~MenuVirtualKeyboard() override;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &keyboardRect.x; }
    bool IsSelectable() const override { return enabled; }

    void PressKey(int index);
    // The first active key of the type, with the label (any case) for a
    // text key; -1 when there is none.
    int FindKey(int type, const char* text) const;
    int GetSelectedKey() const { return selectedKey; }
    void SetSelectedKey(int index) { selectedKey = index; }
    int GetKeyCount() const { return static_cast<int>(keys.size()); }
    const VirtualKey& GetKey(int index) const { return keys[index]; }
    static const char* TypeName(int type);

private:
    void CreateGroup(const XmlNode* group);
    void HandleKeyboard(float dt);
    void Fire(int code);
    void MoveSelection(int direction);

    std::vector<VirtualKey> keys;
    Vector2 position;
    Vector2 extent;
    Rect keyboardRect;
    Color color = Color(255, 255, 255, 255);
    float textScale = 1.0f;
    float textScaleFactor = 1.0f;
    String keyTexturePath;
    Texture* keyTexture = nullptr;
    int selectedKey = -1;
    int lastSelectedKey = -1;
    String selectCommand;
    float repeatDelay = DefaultRepeatDelay;
    float repeatInterval = DefaultRepeatInterval;
    float heldTime = 0.0f;
    int heldKeyCode = 0;
    int firedKeyCode = 0;
    float repeatTime = 0.0f;
};
