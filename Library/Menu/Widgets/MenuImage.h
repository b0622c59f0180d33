// A textured picture of a menu screen. It follows the menu origin, the fade
// and the menu scale; highlighted it pulses its alpha once a second between
// 55 and 255 (of 255), disabled it is drawn at half alpha. Inside an active
// clip area of the text display it is drawn cut at the clip edge, its
// texture cut in proportion. The image holds one reference on its texture
// and owns its sprite. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Sprites/Anchor.h"
#include "Library/Menu/MenuItem.h"

#include <memory>

class ImageSprite;
class Texture;

class MenuImage : public MenuItem
{
public:
    MenuImage();
    // An image made by code, without a texture, at rect.
    MenuImage(const String& itemName, const Rect& rect);
    ~MenuImage() override;

    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }

    virtual void SetPosition(float x, float y);

    void SetTexture(Texture* newTexture);
    void SetTextureRect(const Rect& value);
    void SetRect(const Rect& value);
    void SetTextureFile(const char* fileName, bool inMenuFolder);
    void SetRotation(float radians);
    void SetColor(const Color& value) { color = value; }

    const Rect& GetImageRect() const { return rect; }
    void SetImageRect(const Rect& value) { SetRect(value); }
    // The width and height the image had when it was made.
    const Vector2& GetBaseSize() const { return baseSize; }
    float GetFullWidth() const { return baseSize.x; }
    const String& GetTexturePath() const { return texturePath; }
    const Rect& GetTextureRect() const { return textureRect; }
    const Color& GetColor() const { return color; }
    float GetRotation() const { return rotation; }
    const Anchor& GetAnchor() const { return anchor; }
    ImageSprite* GetSprite() const { return sprite.get(); }
    // The colour as the sprite gets it this frame.
    Color ShownColor() const;

private:
    void PlaceSprite();
    void RenderClipped(const Rect& clip);

    String texturePath;
    Texture* texture = nullptr;
    std::unique_ptr<ImageSprite> sprite;
    Rect rect;
    Rect textureRect;
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float rotation = 0.0f;
    Anchor anchor;
    Vector2 baseSize;
};
