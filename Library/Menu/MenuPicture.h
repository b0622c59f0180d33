// A picture of a menu widget: one rectangle of a texture drawn as a quad at
// a place and size in the 800 x 600 virtual screen, scaled about its upper
// left corner and tinted by one colour. It draws into the text display's
// quad batch, so a menu's pictures and texts keep their order. A texture
// rectangle of zero size shows the whole texture. The picture holds its own
// reference on the texture it shows. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Uncopyable.h"

#include <memory>

class Material;
class Texture;

class MenuPicture : public Uncopyable
{
public:
    explicit MenuPicture(Texture* texture);
    ~MenuPicture() override;

    void SetTexture(Texture* texture);
    void SetTextureRect(const Rect& texels) { textureRect = texels; }
    const Rect& GetTextureRect() const { return textureRect; }
    void SetPosition(const Vector2& value) { position = value; }
    const Vector2& GetPosition() const { return position; }
    void SetSize(const Vector2& value) { size = value; }
    const Vector2& GetSize() const { return size; }
    void SetScale(float x, float y) { scale = Vector2(x, y); }
    const Vector2& GetScale() const { return scale; }
    void SetColor(const Color& value) { color = value; }
    const Color& GetColor() const { return color; }
    // The placed rectangle, scale included.
    Rect GetScreenRect() const { return Rect(position.x, position.y, size.x * scale.x, size.y * scale.y); }
    void Render() const;

    // An untextured box, for the hit rectangles shown while laying a screen
    // out.
    static void DrawRectangle(const Rect& rect, const Color& color);

private:
    std::unique_ptr<Material> material;
    Rect textureRect;
    Vector2 position;
    Vector2 size;
    Vector2 scale = Vector2(1.0f, 1.0f);
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
};
