/*
 * Shows a texture through an ImageSprite that is kept in step with the menu. Create or SetTexture
 * makes the sprite; each Update then advances the fade, pushes position, scale, colour and
 * rotation into it and rebuilds its geometry. Render draws it whole, or through RenderClipped when
 * the text display is clipping. The members hold the lasting values, and the sprite is a working
 * copy that Update overwrites.
 */
#include "Library/Menu/Widgets/MenuImage.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/TimeInfo.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"

#include <cmath>
#include <numbers>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuImage> registerMenuImage("MenuImage");

constexpr const char* ScreenTextureFolder = "<CP>\\Menu\\Screens\\<TP>\\";

struct AnchorName
{
    const char* text;
    int value;
};

constexpr AnchorName VAnchorNames[]
    = { { "center", Anchor::Centre }, { "top", Anchor::Near }, { "bottom", Anchor::Far } };
constexpr AnchorName HAnchorNames[]
    = { { "center", Anchor::Centre }, { "left", Anchor::Near }, { "right", Anchor::Far } };

// A missing attribute keeps the target silently; an unknown word keeps it too, but logs a warning.
// The array reference accepts tables of exactly three entries.
void ReadAnchor(const XmlNode* element, const char* attribute, const AnchorName (&names)[3], int& target)
{
    const XmlAttribute* found = element->FindAttribute(attribute);
    if (found == nullptr)
        return;
    for (const AnchorName& entry : names) {
        if (found->value.EqualsNoCase(entry.text)) {
            target = entry.value;
            return;
        }
    }
    Debug::Warning("MenuImage::Create: Unknown %s parameter: %s\n", attribute, found->value.CStr());
}

} // namespace

MenuImage::MenuImage() = default;

// No sprite exists yet, so Update places nothing and Render draws nothing until a texture is set.
MenuImage::MenuImage(const String& itemName, const Rect& value)
    : rect(value)
    , baseSize(value.width, value.height)
{
    name = itemName;
}

MenuImage::~MenuImage()
{
    // The sprite was given the texture pointer, so it goes before the image drops its reference.
    sprite.reset();
    if (texture != nullptr)
        texture->Release();
}

void MenuImage::Create(const XmlNode* element)
{
    ReadAttributes(element);
    // A path that already starts with "<CP>" is kept; other names are taken as relative to the
    // screen texture folder.
    if (ReadText(element, "texture", texturePath) && !texturePath.StartsWith("<CP>"))
        texturePath = String(ScreenTextureFolder) + texturePath;
    ReadPositionAndSize(element, rect);
    // Taken once here; SetRect later changes the rectangle but not this size.
    baseSize = Vector2(rect.width, rect.height);
    ReadAnchor(element, "valign", VAnchorNames, anchor.vertical);
    ReadAnchor(element, "halign", HAnchorNames, anchor.horizontal);
    ReadColor(element, "color", color);
    const bool hasTextureRect = ReadRect(element, "textureRect", textureRect);
    float degrees = 0.0f;
    ReadFloat(element, "rotation", degrees);
    // The file gives degrees, while the member and SetRotation use radians: 90 becomes about
    // 1.571.
    rotation = degrees * std::numbers::pi_v<float> / 180.0f;

    texture = TextureManager::Instance()->LoadTexture(texturePath.CStr(), 1);
    sprite = std::make_unique<ImageSprite>(texture);
    sprite->SetSize(rect.width, rect.height);
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    sprite->SetPosition(Vector2(rect.x, rect.y) + origin);
    sprite->SetAnchor(anchor);
    sprite->SetRotation(rotation);
    // Without the attribute the sprite covers the whole texture, and the textureRect member is
    // left as it was.
    if (hasTextureRect)
        sprite->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
    else if (texture != nullptr)
        sprite->SetTextureRect(
            0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
}

// Highlighting takes precedence over being disabled, and either one replaces the colour's own
// alpha. The pulse is 155 plus or minus 100: at 0.25 seconds it reaches 255, or full alpha, and at
// 0.75 it falls to 55, about 0.22. The fade and menu alphas then multiply whichever value was
// chosen.
Color MenuImage::ShownColor() const
{
    Color shown = color;
    if (highlighted) {
        const float t = TimeInfo::Instance()->GetTime();
        const int pulse = 155 + static_cast<int>(100.0f * std::sin(2.0f * std::numbers::pi_v<float> * t));
        shown.SetAlpha(static_cast<float>(pulse) / 255.0f);
    } else if (!enabled) {
        shown.SetAlpha(0.5f);
    }
    shown.SetAlpha(shown.a * GetFadeAlpha() * (menu != nullptr ? menu->GetAlpha() : 1.0f));
    return shown;
}

void MenuImage::PlaceSprite()
{
    if (sprite == nullptr)
        return;
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    sprite->SetPosition(Vector2(rect.x + origin.x + GetFadeOffset(), rect.y + origin.y));
    // Scaling a vector of ones yields the menu's two scale factors.
    Vector2 scale(1.0f, 1.0f);
    if (menu != nullptr)
        menu->ScaleVector2(scale);
    sprite->SetScale(scale.x, scale.y);
    sprite->SetColor(ShownColor());
    sprite->SetRotation(rotation);
}

void MenuImage::Update(float dt)
{
    MenuItem::Update(dt);
    // The order matters: PlaceSprite reads the fade offset and alpha, and the geometry is built
    // from what PlaceSprite sets.
    UpdateFade(dt);
    PlaceSprite();
    if (sprite != nullptr)
        sprite->UpdateGeometry();
}

void MenuImage::Render()
{
    if (!visible || sprite == nullptr)
        return;
    const TextDisplay* display = TextDisplay::Instance();
    if (display->IsClipping())
        RenderClipped(display->GetClipRect());
    else
        sprite->Render();
}

// Shrinks the sprite to its overlap with the clip rectangle, draws it, then puts it back. For a
// sprite at x 100, 200 wide, showing 64 texels from u 0, a clip edge at 150 leaves 150 units: u
// becomes 50 / 200 * 64 = 16 and the texel width 64 * 150 / 200 = 48.
void MenuImage::RenderClipped(const Rect& clip)
{
    const Vector2 at = sprite->GetPosition();
    const Vector2 size = sprite->GetSize();
    // Also guards the divisions by the size below.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const Rect cut = Rect::Intersection(Rect(at, size), clip);
    if (cut.width <= 0.0f || cut.height <= 0.0f)
        return;
    float u = 0.0f, v = 0.0f, w = 0.0f, h = 0.0f;
    // Read from the sprite rather than the member, because the member isn't filled when the screen
    // file names no texture rectangle.
    sprite->GetTextureRect(u, v, w, h);
    sprite->SetPosition(Vector2(cut.x, cut.y));
    sprite->SetSize(cut.width, cut.height);
    sprite->SetTextureRect(u + (cut.x - at.x) / size.x * w, v + (cut.y - at.y) / size.y * h, w * cut.width / size.x,
        h * cut.height / size.y);
    sprite->Render();
    // Without this, the next clipped draw would start from the already cut size and texels, since
    // Update doesn't set those again.
    sprite->SetPosition(at);
    sprite->SetSize(size);
    sprite->SetTextureRect(u, v, w, h);
}

// The sprite itself moves at the next Update.
void MenuImage::SetPosition(float x, float y)
{
    rect.x = x;
    rect.y = y;
}

// Takes its own reference, so the caller keeps the one it holds. Null is accepted and leaves the
// image without a texture.
void MenuImage::SetTexture(Texture* newTexture)
{
    // The new reference is taken before the old one is released, so setting the same texture again
    // can't free it in between.
    if (newTexture != nullptr)
        newTexture->AddRef();
    if (texture != nullptr)
        texture->Release();
    texture = newTexture;
    if (sprite == nullptr)
        sprite = std::make_unique<ImageSprite>(texture);
    else
        sprite->SetTexture(texture);
    sprite->SetSize(rect.width, rect.height);
    sprite->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
}

void MenuImage::SetTextureRect(const Rect& value)
{
    textureRect = value;
    if (sprite != nullptr)
        sprite->SetTextureRect(value.x, value.y, value.width, value.height);
}

// Without a sprite only the member changes. The position set here leaves out the fade offset,
// which the next Update adds.
void MenuImage::SetRect(const Rect& value)
{
    rect = value;
    if (sprite == nullptr)
        return;
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    sprite->SetSize(value.width, value.height);
    sprite->SetPosition(Vector2(value.x, value.y) + origin);
}

void MenuImage::SetTextureFile(const char* fileName, bool inMenuFolder)
{
    texturePath = inMenuFolder ? String::FromFormat("<PP>\\Menu\\Screens\\<TP>\\%s", fileName)
                               : String::FromFormat("%s", fileName);
    Texture* loaded = TextureManager::Instance()->LoadTexture(texturePath.CStr(), 1);
    SetTexture(loaded);
    // SetTexture took a reference of its own, so the one from loading is given back here.
    if (loaded != nullptr)
        loaded->Release();
}

void MenuImage::SetRotation(float radians)
{
    // Stored as well as passed on, because PlaceSprite sets the sprite's rotation from the member
    // at every update.
    rotation = radians;
    if (sprite != nullptr)
        sprite->SetRotation(radians);
}
