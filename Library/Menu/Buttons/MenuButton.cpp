/*
 * Builds a menu button from an XML element, animates it, draws it and answers menu messages.
 * Create reads the attributes, then loads the textures and makes the sprites. Update advances the
 * fade and the selection pulse, from which the sprite's place and the areas follow; Render chooses
 * colour and text and leaves behind textRect, the rectangle of the drawn text. IsPointInside
 * therefore depends on both the last Update and the last Render. Select and Deselect swap the
 * highlight picture, with normalShown recording which one is up.
 */
#include "Library/Menu/Buttons/MenuButton.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/TimeInfo.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuButton> registerMenuButton("MenuButton");

constexpr const char* ScreenTextureFolder = "<CP>\\Menu\\Screens\\<TP>\\";
const Color LogicalAreaBoxColor(0, 0, 255, 50);
const Color TextAreaBoxColor(255, 0, 0, 50);

// Multiplies instead of replacing, so a colour with alpha 0.5 at a fade alpha of 0.5 comes out at
// 0.25.
Color WithAlpha(Color c, float alpha)
{
    c.SetAlpha(c.a * alpha);
    return c;
}

} // namespace

MenuButton::MenuButton() = default;

MenuButton::~MenuButton()
{
    // The sprites draw with the textures released below, so they go first.
    sprite.reset();
    additionalSprite.reset();
    for (Texture* loaded : { texture, additionalTexture, highlightTexture }) {
        if (loaded != nullptr)
            loaded->Release();
    }
}

// A value starting with "<CP>" counts as a full path; "ok.png" becomes
// "<CP>\Menu\Screens\<TP>\ok.png".
String MenuButton::TexturePath(const String& value)
{
    return value.StartsWith("<CP>") ? value : String(ScreenTextureFolder) + value;
}

Texture* MenuButton::Load(const String& path)
{
    return TextureManager::Instance()->LoadTexture(path.CStr(), 1);
}

void MenuButton::Show(ImageSprite& picture, Texture* shown, const Rect& rect)
{
    picture.SetTexture(shown);
    picture.SetTextureRect(rect.x, rect.y, rect.width, rect.height);
    picture.SetSize(rect.width, rect.height);
}

// The order matters: MakePictures needs the position, paths and flags read before it, and
// CreateExtra comes last so that a derived class finds the base button complete.
void MenuButton::Create(const XmlNode* element)
{
    ReadAttributes(element);
    halign = 0;
    halignSet = hasAdditional = hasAlternateArea = hasHighlight = false;
    ReadArea(element);
    ReadLook(element);
    ReadTextures(element);
    ReadAlignment(element);
    MakePictures();
    CreateExtra(element);
}

void MenuButton::ReadArea(const XmlNode* element)
{
    ReadText(element, "name", name);
    // The position is also the corner of the area, unless an alternate area below replaces it.
    if (element->FindAttribute("position") != nullptr) {
        ReadVector(element, "position", position);
        area.x = position.x;
        area.y = position.y;
    }
    ReadVector(element, "clickAreaScale", clickAreaScale);
    Vector2 size(area.width, area.height);
    if (ReadVector(element, "size", size)) {
        area.width = size.x;
        area.height = size.y;
    }
    // The alternate area is given relative to the position and replaces the size read above:
    // position (100, 50) with a rectangle 10, 5, 200, 40 gives an area at (110, 55), 200 by 40.
    if (element->FindAttribute("alternateArea") != nullptr) {
        ReadRect(element, "alternateArea", area);
        area.x += position.x;
        area.y += position.y;
        hasAlternateArea = true;
    }
    if (const XmlAttribute* found = element->FindAttribute("enableAlternateAreaScaling"))
        enableAlternateAreaScaling = found->value == "true";
}

void MenuButton::ReadLook(const XmlNode* element)
{
    ReadColor(element, "color", color);
    ReadOpaqueColor(element, "highlightColor", highlightColor);
    ReadColor(element, "disabledColor", disabledColor);
    ReadInt(element, "highLightAlphaBase", highLightAlphaBase);
    // The text serves for both states first, so a selectedText attribute must be read after it to
    // win.
    if (const XmlAttribute* found = element->FindAttribute("text")) {
        SetText(found->value.CStr());
        SetSelectedText(found->value.CStr());
    }
    if (const XmlAttribute* found = element->FindAttribute("selectedText"))
        SetSelectedText(found->value.CStr());
    ReadVector(element, "textOffset", textOffset);
    ReadFloat(element, "textScale", textScale);
    ReadFloat(element, "highlightScale", highlightScale);
    ReadFloat(element, "highlightTextScale", highlightTextScale);
    ReadColor(element, "disabledButtonColor", disabledButtonColor);
}

void MenuButton::ReadTextures(const XmlNode* element)
{
    // Only paths, flags and rectangles are gathered here; MakePictures does the loading.
    if (const XmlAttribute* found = element->FindAttribute("texture")) {
        texturePath = TexturePath(found->value);
        hasTexture = true;
        ReadRect(element, "textureRect", textureRect);
    }
    if (const XmlAttribute* found = element->FindAttribute("highlightTexture")) {
        highlightTexturePath = TexturePath(found->value);
        hasHighlight = true;
        ReadRect(element, "highlightRect", highlightRect);
    }
    if (const XmlAttribute* found = element->FindAttribute("additionalTexture")) {
        additionalTexturePath = TexturePath(found->value);
        hasAdditional = true;
        ReadRect(element, "additionalRect", additionalRect);
        ReadVector(element, "additionalOffset", additionalOffset);
    }
}

void MenuButton::ReadAlignment(const XmlNode* element)
{
    if (ReadHAlign(element, "halign", halign, "MenuButton::Create: Unknown halign parameter: %s\n"))
        halignSet = true;
    if (ReadVAlign(element, "valign", valign, "MenuButton::Create: Unknown valign parameter: %s\n"))
        valignSet = true;
    if (const XmlAttribute* found = element->FindAttribute("showLogicalAreaBox"))
        showLogicalAreaBox = found->value.EqualsNoCase("true");
    // The present command is passed as the default, so a missing attribute keeps it.
    onSelect = element->GetAttribute("OnSelect", onSelect.CStr());
}

void MenuButton::MakePictures()
{
    if (hasTexture)
        texture = Load(texturePath);
    if (hasHighlight)
        highlightTexture = Load(highlightTexturePath);
    if (hasAdditional)
        additionalTexture = Load(additionalTexturePath);
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    // The additional sprite gets its place here and is not moved by UpdatePictures, so it neither
    // swells nor slides with the main one.
    if (additionalTexture != nullptr) {
        additionalSprite = std::make_unique<ImageSprite>(additionalTexture);
        Show(*additionalSprite, additionalTexture, additionalRect);
        additionalSprite->SetPosition(additionalOffset + position + origin);
    }
    if (texture != nullptr) {
        sprite = std::make_unique<ImageSprite>(texture);
        Show(*sprite, texture, textureRect);
        sprite->SetPosition(position + origin);
        normalShown = true;
    }
}

void MenuButton::Update(float dt)
{
    // Fade and pulse come first because the pictures and areas are computed from them. UpdateExtra
    // runs last, so a derived class sees this frame's logicalArea.
    MenuItem::Update(dt);
    UpdateFade(dt);
    // The pulse runs up while selected and back down afterwards, held within 0..pulsePeriod, so a
    // quick change of selection reverses the swell from where it stands instead of jumping.
    pulseTime = selected ? std::min(pulseTime + dt, pulsePeriod) : std::max(pulseTime - dt, 0.0f);
    // A quarter sine wave: 0 at the start, about 0.71 at half the period and 1 at its end. With
    // highlightScale 0.2 the button scale goes from 1 through about 1.14 to 1.2 and stays there
    // while selected.
    const float swell = std::fabs(std::sin(pulseTime / pulsePeriod * std::numbers::pi_v<float> * 0.5f));
    buttonScale = Vector2(1.0f + swell * highlightScale, 1.0f + swell * highlightScale);
    textPulseScale = Vector2(1.0f + swell * highlightTextScale, 1.0f + swell * highlightTextScale);
    UpdatePictures(dt);
    UpdateAreas();
    UpdateExtra(dt);
}

// The picture swells about the middle of the area and slides with the fade.
// The quad batch carries the virtual screen to the window, so only the
// swell scales it.
void MenuButton::UpdatePictures(float dt)
{
    if (sprite == nullptr)
        return;
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    // The picture's corner may lie off the area's corner, and d carries that offset into the
    // scaling. With area.x 100, width 100, position.x 110 and b 1.2, the terms are -10 + 110 + 2 =
    // 102, which is the corner scaled by 1.2 about the middle at 150.
    const Vector2 d(position.x - area.x, position.y - area.y);
    const float b = buttonScale.x;
    sprite->SetPosition(
        Vector2(GetFadeOffset() + (area.width - b * area.width) * 0.5f + position.x + origin.x - (1.0f - b) * d.x,
            (area.height - b * area.height) * 0.5f + position.y + origin.y - (1.0f - b) * d.y));
    sprite->SetScale(buttonScale.x, buttonScale.y);
    sprite->SetColor(WithAlpha(enabled ? Color(1.0f, 1.0f, 1.0f, 1.0f) : disabledButtonColor, GetFadeAlpha()));
}

void MenuButton::UpdateAreas()
{
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    if (sprite != nullptr) {
        // This box has a fixed size, half the full swell larger than the texture rectangle, so it
        // does not change with the pulse. With highlightScale 0.2 a picture 100 wide gets a box
        // 110 wide that starts 5 further left.
        const float k = 1.0f + highlightScale * 0.5f;
        const float width = k * textureRect.width;
        const float height = k * textureRect.height;
        logicalArea = Rect(position.x + origin.x - (width - textureRect.width) * 0.5f,
            position.y + origin.y - (height - textureRect.height) * 0.5f, width, height);
    } else {
        // A width and height of zero make IsPointInside pass over this box.
        logicalArea = Rect();
    }
    scaledArea = area;
    if (!enableAlternateAreaScaling)
        return;
    scaledArea.width = area.width * textPulseScale.x;
    scaledArea.height = area.height * textPulseScale.y;
    const float growX = scaledArea.width - area.width;
    const float growY = scaledArea.height - area.height;
    // The growth is moved so that the aligned edge or the middle stays put. An area 200 wide at
    // scale 1.1 grows by 20: halign 1 shifts it left by 20, halign 2 by 10, and otherwise the left
    // edge holds.
    if (halign == 1)
        scaledArea.x -= growX;
    else if (halign == 2)
        scaledArea.x -= growX * 0.5f;
    if (valign == 4)
        scaledArea.y -= growY;
    else if (valign == 2)
        scaledArea.y -= growY * 0.5f;
}

const Color& MenuButton::ChosenColor() const
{
    // Disabled is tested first, so a selected but disabled button shows no highlight colour.
    if (!enabled)
        return disabledColor;
    return selected ? highlightColor : color;
}

const String& MenuButton::ChosenText() const
{
    // The selected text likewise needs the button to be enabled.
    return enabled && selected ? selectedText : text;
}

void MenuButton::Render()
{
    if (!visible)
        return;
    Color shownColor = ChosenColor();
    if (enabled && selected) {
        const float t = TimeInfo::Instance()->GetTime();
        // The alpha swings between highLightAlphaBase and 255, once for each 1.0 that GetTime
        // advances. With a base of 155 it is 205 at time 0, 255 at 0.25 and 155 at 0.75. It
        // replaces the alpha of highlightColor.
        const int alpha = highLightAlphaBase
            + static_cast<int>((std::sin(2.0f * std::numbers::pi_v<float> * t) + 1.0f) * 0.5f
                * static_cast<float>(255 - highLightAlphaBase));
        shownColor.SetAlpha(static_cast<float>(alpha) / 255.0f);
    }
    // The fade is multiplied in after the pulse has set the alpha; the other way round the pulse
    // would overwrite it.
    shownColor.SetAlpha(shownColor.a * GetFadeAlpha());
    String shown;
    if (menu != nullptr)
        menu->ReplacePlaceholders(ChosenText(), shown);
    else
        shown = ChosenText();
    RenderPictures();
    RenderText(shown, shownColor);
    RenderExtra();
}

void MenuButton::RenderPictures()
{
    if (sprite != nullptr) {
        // The size set by Show or SetTextureRect is replaced here, so the main picture fills the
        // area whatever its texture rectangle measures.
        sprite->SetSize(area.width, area.height);
        sprite->Render();
        if (showLogicalAreaBox) {
            const Vector2& at = sprite->GetPosition();
            const Vector2& scale = sprite->GetScale();
            // The box takes the sprite's scale as well, so it follows the swollen picture.
            SpriteManager::Instance()->DrawRectangle(
                Rect(at.x, at.y, area.width * scale.x, area.height * scale.y), LogicalAreaBoxColor);
        }
    }
    if (additionalSprite != nullptr)
        additionalSprite->Render();
}

void MenuButton::RenderText(const String& shown, const Color& shownColor)
{
    TextDisplay* display = TextDisplay::Instance();
    // Style and alignment are saved here and restored in reverse order at the end, so this
    // button's settings do not carry over to text drawn later.
    display->PushStyle();
    display->PushAlignment();
    TextStyle& style = display->GetStyle();
    style.topColor = style.bottomColor = shownColor;
    style.scaleX = style.scaleY = textScale * textPulseScale.x;
    if (halignSet)
        display->SetHAlign(static_cast<TextAlign>(halign));
    if (valignSet)
        display->SetVAlign(static_cast<TextAlign>(valign));
    PrintText(shown);
    RenderLogicalAreaBox(shown.CStr());
    display->PopAlignment();
    display->PopStyle();
}

void MenuButton::PrintText(const String& shown)
{
    TextDisplay* display = TextDisplay::Instance();
    // The rectangle is kept after printing because IsPointInside tests against it. The fade offset
    // is added so that it slides along with the text.
    textRect = PlaceText(shown.CStr());
    textRect.x += GetFadeOffset();
    display->SetArea(textRect);
    display->Print(shown.CStr(), 0.0f, 0.0f);
}

void MenuButton::RenderLogicalAreaBox(const char* shown)
{
    // Empty text has no area worth showing.
    if (!showLogicalAreaBox || shown[0] == '\0')
        return;
    if (hasAlternateArea) {
        const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
        const float* r = GetRect();
        textRect = Rect(r[0] + origin.x, r[1] + origin.y, r[2], r[3]);
    } else {
        textRect = TextDisplay::Instance()->GetTextRect(shown);
    }
    SpriteManager::Instance()->DrawRectangle(textRect, TextAreaBoxColor);
}

Rect MenuButton::PlaceText(const char* shown)
{
    TextDisplay* display = TextDisplay::Instance();
    display->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    // PlaceText works out the horizontal alignment itself, so the display stays left-aligned from
    // here through the Print that follows; the halign set in RenderText would otherwise apply a
    // second time.
    display->SetHAlign(TextAlign::Left);
    const Rect r = display->GetTextRect(shown);
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    const Rect b(area.x + origin.x, area.y + origin.y, area.width, area.height);
    // For an area at x 100 that is 200 wide and a text 80 wide, x is 100 by default, 220 for
    // halign 1 and 160 for halign 2, each plus the text offset.
    float x = b.x + textOffset.x;
    if (halign == 1)
        x = b.x + b.width - r.width + textOffset.x;
    else if (halign == 2)
        x = b.x + b.width * 0.5f - r.width * 0.5f + textOffset.x;
    // The vertical middle is the default: a text 20 high in an area 40 high starts 10 down, at 0
    // for valign 3 and at 20 for valign 4.
    float y = b.y + b.height * 0.5f - r.height * 0.5f + textOffset.y;
    if (valign == 3)
        y = b.y + textOffset.y;
    else if (valign == 4)
        y = b.y + b.height - r.height + textOffset.y;
    return Rect(x, y, r.width + 1.0f, r.height + 1.0f);
}

bool MenuButton::IsPointInside(int x, int y) const
{
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    // The picture's box is tried first. Missing it is not final, as the text or the alternate area
    // may still be hit.
    if (logicalArea.width != 0.0f && logicalArea.height != 0.0f && logicalArea.Contains(px, py))
        return true;
    // An alternate area settles the answer alone; the text rectangle is then not tried.
    if (hasAlternateArea) {
        const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
        const float* r = GetRect();
        return Rect(r[0] + origin.x, r[1] + origin.y, r[2], r[3]).Contains(px, py);
    }
    // The scale leaves the corner in place, so a factor of 1.5 on a text 80 wide accepts 120, all
    // of the extra on the right.
    return Rect(textRect.x, textRect.y, textRect.width * clickAreaScale.x, textRect.height * clickAreaScale.y)
        .Contains(px, py);
}

intptr_t MenuButton::OnMessage(int id, void* param)
{
    // Only the selected button reacts, and not during a fade. This also guarantees the menu that
    // Click and the selection calls use unchecked.
    if (!selected || fadeState != Idle || menu == nullptr)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("menu select")) {
        Debug::Print("Button selected.\n");
        return Click();
    }
    if (id == server->GetMessageId("menu up") || id == server->GetMessageId("menu left"))
        menu->SelectPrevious();
    else if (id == server->GetMessageId("menu down") || id == server->GetMessageId("menu right"))
        menu->SelectNext();
    // Moving the selection still answers NotHandled; only a select returns the command's own
    // result.
    return MessageAnswer::NotHandled;
}

int MenuButton::Click()
{
    // The menu must not be null here; OnMessage checks that before it calls.
    menu->PlaySound("buttonClick");
    return menu->ExecuteCommand(this, onSelect.CStr(), nullptr);
}

void MenuButton::SetPosition(Vector2 value)
{
    position = value;
    // An alternate area stays where it is; otherwise the area moves along. The sprite and
    // logicalArea follow at the next Update.
    if (!hasAlternateArea) {
        area.x = value.x;
        area.y = value.y;
    }
}

void MenuButton::SetTextureRect(const Rect& rect)
{
    // The stored rectangle also feeds UpdateAreas and the picture that Deselect restores, so it is
    // kept even when there is no sprite yet.
    textureRect = rect;
    if (sprite != nullptr) {
        sprite->SetSize(rect.width, rect.height);
        sprite->SetTextureRect(rect.x, rect.y, rect.width, rect.height);
    }
}

// The picture that takes the highlight is the second one when there is one.
void MenuButton::Select()
{
    selected = true;
    ImageSprite* target = additionalSprite != nullptr ? additionalSprite.get() : sprite.get();
    // normalShown makes a second Select leave the picture alone, though OnSelected runs again.
    if (highlightTexture != nullptr && target != nullptr && normalShown) {
        Show(*target, highlightTexture, highlightRect);
        normalShown = false;
    }
    OnSelected();
}

void MenuButton::Deselect()
{
    selected = false;
    // This undoes the swap on the same sprite that Select chose, and does nothing to the pictures
    // if the highlight is not showing.
    if (highlightTexture != nullptr && !normalShown) {
        if (additionalSprite != nullptr)
            Show(*additionalSprite, additionalTexture, additionalRect);
        else if (sprite != nullptr)
            Show(*sprite, texture, textureRect);
        normalShown = true;
    }
    OnDeselected();
}
