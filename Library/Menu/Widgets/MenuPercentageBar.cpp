/*
 * Draws a background with a bar inside it that covers a share of its length given by a value.
 * Create loads one texture for both sprites and keeps the bar's full size and texture rectangle.
 * Update lays the bar out from those for the current value, and Render adds the menu's origin only
 * while drawing.
 */
#include "Library/Menu/Widgets/MenuPercentageBar.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/BarFill.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

#include <algorithm>
#include <cstdio>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuPercentageBar> registerMenuPercentageBar("MenuPercentageBar");

struct DirectionName
{
    const char* text;
    int direction;
};

// Compared without regard to case; a name not listed here leaves the direction unchanged.
constexpr DirectionName DirectionNames[] = { { "left", MenuPercentageBar::Left }, { "right", MenuPercentageBar::Right },
    { "up", MenuPercentageBar::Up }, { "down", MenuPercentageBar::Down } };

void Show(ImageSprite& sprite, const Rect& textureRect, const Vector2& size, const Vector2& at)
{
    sprite.SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
    sprite.SetSize(size);
    sprite.SetPosition(at);
}

} // namespace

MenuPercentageBar::MenuPercentageBar() = default;

// The sprites were built on this texture, so they go first. Left to the automatic member cleanup,
// they would be destroyed only after the Release call.
MenuPercentageBar::~MenuPercentageBar()
{
    backgroundSprite.reset();
    barSprite.reset();
    if (texture != nullptr)
        texture->Release();
}

void MenuPercentageBar::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadVector(element, "position", position);
    ReadVector(element, "size", size);
    ReadVector(element, "barOffset", barOffset);
    String texturePath = DefaultTexture;
    ReadText(element, "texture", texturePath);
    Rect backgroundTextureRect;
    Rect itemTextureRect;
    ReadRect(element, "backgroundTextureRect", backgroundTextureRect);
    ReadRect(element, "itemTextureRect", itemTextureRect);
    ReadFloat(element, "value", value);
    if (const XmlAttribute* found = element->FindAttribute("color")) {
        int r = 0, g = 0, b = 0, a = 0;
        // Used only if all four integers parse; otherwise the bar keeps its default color.
        if (std::sscanf(found->value.CStr(), "%d,%d,%d,%d", &r, &g, &b, &a) == 4)
            barColor = Color(r, g, b, a);
    }
    if (const XmlAttribute* found = element->FindAttribute("direction")) {
        for (const DirectionName& entry : DirectionNames) {
            if (found->value.EqualsNoCase(entry.text))
                direction = entry.direction;
        }
    }
    texture = TextureManager::Instance()->LoadTexture(texturePath.CStr(), 1);
    backgroundSprite = std::make_unique<ImageSprite>(texture);
    Show(*backgroundSprite, backgroundTextureRect, size, position);
    // The offset is a margin on both sides, hence twice: a 200 by 20 background with offset (4, 3)
    // leaves a bar of 192 by 14.
    barSize = size - barOffset * 2.0f;
    barSprite = std::make_unique<ImageSprite>(texture);
    Show(*barSprite, itemTextureRect, barSize, position + barOffset);
    barTextureRect = itemTextureRect;
    screenRect = Rect(position, size);
}

// Values outside the range are pulled to its ends, so 1.4 is stored as 1. The bar changes at the
// next Update.
void MenuPercentageBar::SetValue(float newValue)
{
    value = std::clamp(newValue, 0.0f, 1.0f);
}

// Starts from the full size and texture rectangle kept by Create, not from the sprite's current
// ones, so repeated calls do not shrink the bar further.
void MenuPercentageBar::LayOutBar()
{
    BarFill::Apply(*barSprite, direction, value, barTextureRect, barSize, position + barOffset);
}

void MenuPercentageBar::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
    // The sprites exist only after Create.
    if (backgroundSprite == nullptr)
        return;
    backgroundSprite->SetColor(backgroundColor);
    backgroundSprite->SetPosition(position);
    LayOutBar();
    barSprite->SetColor(barColor);
}

void MenuPercentageBar::Render()
{
    if (backgroundSprite == nullptr)
        return;
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    for (ImageSprite* sprite : { backgroundSprite.get(), barSprite.get() }) {
        const Vector2 at = sprite->GetPosition();
        // Shifted for this draw only and then put back. Otherwise a sprite at 10 with origin 100
        // would be drawn at 110, then at 210 if drawn again before an Update.
        sprite->SetPosition(at + origin);
        sprite->Render();
        sprite->SetPosition(at);
    }
}
