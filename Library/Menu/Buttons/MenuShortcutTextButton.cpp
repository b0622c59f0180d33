/*
 * Draws a text over up to three picture parts and runs a command on a shortcut or a mouse press.
 * Create reads the layout, composes the marked-up text and builds a sprite for each look of each
 * part. Update runs the press timer and the pulse, recomposes the text and polls input itself; Act
 * is the common end of both input paths. Render then only chooses among the finished sprites by
 * the enabled and pressed flags. All the sprites draw from one texture, which the button holds
 * until its destructor.
 */
#include "Library/Menu/Buttons/MenuShortcutTextButton.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuTextButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuPointer.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuShortcutTextButton> registerMenuShortcutTextButton("MenuShortcutTextButton");

const Color ClickableAreaColor(255, 0, 0, 50);

// Pairs a name as written in a screen file with the action that Update polls. A name not in the
// table sets no shortcut.
struct ShortcutName
{
    const char* text;
    int action;
};

constexpr ShortcutName ShortcutNames[] = { { "INPUT_MENU_SHORTCUT_A", GameAction::ShortcutA },
    { "INPUT_MENU_SHORTCUT_B", GameAction::ShortcutB }, { "INPUT_MENU_SHORTCUT_PLUS", GameAction::ShortcutPlus },
    { "INPUT_MENU_SHORTCUT_MINUS", GameAction::ShortcutMinus } };

// The part names in the screen files, per look.
constexpr const char* PartNames[3][3] = {
    { "normalButtonTextureRect", "pressedButtonTextureRect", "disabledButtonTextureRect" },
    { "normalBackgroundRepeatTextureRect", "pressedBackgroundRepeatTextureRect",
        "disabledBackgroundRepeatTextureRect" },
    { "normalBackgroundEndTextureRect", "pressedBackgroundEndTextureRect", "disabledBackgroundEndTextureRect" },
};
// Indexed by part in the same order as the rows of PartNames; ReadParts uses one index for both.
constexpr const char* ScreenRectNames[3]
    = { "buttonScreenRect", "backgroundRepeatScreenRect", "backgroundEndScreenRect" };

// Moves only a rectangle that was read, so one missing from the element is not shifted.
bool ReadMoved(const XmlNode* element, const char* attribute, Rect& target, const Vector2& move)
{
    if (!ReadRect(element, attribute, target))
        return false;
    target.x += move.x;
    target.y += move.y;
    return true;
}

} // namespace

MenuShortcutTextButton::MenuShortcutTextButton() = default;

MenuShortcutTextButton::~MenuShortcutTextButton()
{
    // The sprites go first because they were built on the texture that is released next.
    for (Part& part : parts) {
        for (auto& sprite : part.sprites)
            sprite.reset();
    }
    if (texture != nullptr)
        texture->Release();
}

// Replaces the selected text as well, so a different wording for the selected state must be set
// afterwards, as Create does.
void MenuShortcutTextButton::SetText(const char* value)
{
    text = WrapInColor(color, value);
    selectedText = WrapInColor(highlightColor, value);
}

void MenuShortcutTextButton::Create(const XmlNode* element)
{
    ReadAttributes(element);
    if (const XmlAttribute* found = element->FindAttribute("text"))
        SetText(found->value.CStr());
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    Vector2 at;
    const Vector2 p = ReadVector(element, "position", at) ? origin + at : Vector2();
    rect.x = at.x;
    rect.y = at.y;
    const Vector2 move = p + origin;
    ReadText(element, "OnSelect", command);
    if (const XmlAttribute* found = element->FindAttribute("shortcut")) {
        for (const ShortcutName& entry : ShortcutNames) {
            if (found->value == entry.text) {
                shortcutAction = entry.action;
                hasShortcut = true;
            }
        }
    }
    String texturePath;
    if (ReadText(element, "texture", texturePath))
        texture = TextureManager::Instance()->LoadTexture(texturePath.CStr(), 1);
    ReadMoved(element, "textRect", baseTextRect, move);
    ReadMoved(element, "clickableRect", baseClickableRect, move);
    ReadParts(element, move);
    ReadInt(element, "backgroundOpacity", backgroundOpacity);
    ReadInt(element, "highLightAlphaBase", highLightAlphaBase);
    if (const XmlAttribute* found = element->FindAttribute("showClickableArea"))
        showClickableArea = found->value.EqualsNoCase("true");
    ReadOpaqueColor(element, "color", color);
    ReadOpaqueColor(element, "highlightColor", highlightColor);
    // Comes after the highlight colour is read, so the wrapping uses the colour given in the
    // element.
    if (const XmlAttribute* found = element->FindAttribute("selectedText"))
        selectedText = WrapInColor(highlightColor, found->value.CStr());
    ReadFloat(element, "scale", textScale);
    if (ReadHAlign(element, "halign", hAlign, "MenuShortcutTextButton::Create: Unknown halign\tparameter: %s\n"))
        hasAlign = true;
    if (ReadVAlign(element, "valign", vAlign, "MenuShortcutTextButton::Create: Unknown valign parameter: %s\n"))
        hasAlign = true;
    ReadFloat(element, "highlightTextScale", highlightTextScale);
    // The text must be composed before LayOut, which measures it, and after the scale and colours
    // it is built from.
    BuildDisplayText();
    LayOut();
}

void MenuShortcutTextButton::ReadParts(const XmlNode* element, const Vector2& move)
{
    for (int index = Button; index <= End; ++index) {
        Part& part = parts[index];
        // The normal texture rectangle alone decides whether a part exists. An absent part gets no
        // sprites in LayOut, and Render passes over it.
        if (ReadRect(element, PartNames[index][Normal], part.textureRects[Normal]))
            part.present = true;
        ReadRect(element, PartNames[index][Pressed], part.textureRects[Pressed]);
        ReadRect(element, PartNames[index][Disabled], part.textureRects[Disabled]);
        ReadMoved(element, ScreenRectNames[index], part.baseScreenRect, move);
        part.screenRect = part.baseScreenRect;
    }
}

// The pulse multiplies the configured scale: a textScale of 0.8 at a pulse of 1.1 is written as
// 0.88.
void MenuShortcutTextButton::BuildDisplayText()
{
    displayText = MenuTextButton::Markup(menu, text, selectedText, selected, enabled, color, highlightColor,
        highLightAlphaBase, pulseScale.x * textScale);
}

void MenuShortcutTextButton::LayOut()
{
    const Rect measured = TextDisplay::Instance()->GetTextRect(displayText.CStr());
    const float w = measured.width;
    const float h = measured.height;
    Part& repeat = parts[Repeat];
    Part& end = parts[End];
    // Starts again from the base rectangles, so that repeated layouts do not add up their
    // widening.
    repeat.screenRect = repeat.baseScreenRect;
    end.screenRect = end.baseScreenRect;
    // A text wider than the repeat part stretches it and pushes the end part along: with a base
    // width of 100 and a text of 130, the repeat part becomes 130 wide and the end moves 30 to the
    // right. A narrower text changes nothing.
    if (w > repeat.baseScreenRect.width) {
        repeat.screenRect.width = w;
        end.screenRect.x += w - repeat.baseScreenRect.width;
    }
    textRect = baseTextRect;
    textRect.width = std::max(textRect.width, w);
    clickableRect = baseClickableRect;
    clickableRect.height = std::max(clickableRect.height, h);
    rect = clickableRect;
    const Color corner(1.0f, 1.0f, 1.0f, static_cast<float>(backgroundOpacity) / 255.0f);
    for (int index = Button; index <= End; ++index) {
        Part& part = parts[index];
        if (!part.present)
            continue;
        // Each look gets its own sprite at the same place and size, differing only in the texture
        // rectangle. Assigning a new sprite frees the one before it.
        for (int look = Normal; look <= Disabled; ++look) {
            const Rect& t = part.textureRects[look];
            part.sprites[look] = std::make_unique<ImageSprite>(texture);
            part.sprites[look]->SetTextureRect(t.x, t.y, t.width, t.height);
            part.sprites[look]->SetSize(part.screenRect.width, part.screenRect.height);
            part.sprites[look]->SetPosition(part.screenRect.x, part.screenRect.y);
            if (index != Button)
                part.sprites[look]->SetCornerColors(corner, corner, corner, corner);
        }
    }
}

// Without a menu no command runs, but the pressed look still shows. The pressed state lasts
// PressedSeconds and holds off further mouse presses until Update clears it.
void MenuShortcutTextButton::Act()
{
    if (menu != nullptr) {
        menu->ExecuteCommand(this, command.CStr(), nullptr);
        menu->PlaySound("buttonClick");
    }
    pressed = true;
    pressedTime = PressedSeconds;
}

void MenuShortcutTextButton::Update(float dt)
{
    MenuItem::Update(dt);
    if (pressed) {
        pressedTime -= dt;
        if (pressedTime <= 0.0f)
            pressed = false;
    }
    // Runs up while selected and back down otherwise, within 0..pulseDuration, so a button
    // deselected halfway shrinks from the size it had reached.
    pulseTime = selected ? std::min(pulseTime + dt, pulseDuration) : std::max(pulseTime - dt, 0.0f);
    const float s = MenuTextButton::PulseOf(pulseTime, pulseDuration, highlightTextScale);
    pulseScale = Vector2(s, s);
    BuildDisplayText();
    UpdateFade(dt);
    // A disabled button still finishes its press timer, pulse and fade, but takes no input.
    if (!enabled)
        return;
    InputController* input = InputController::Instance();
    // The shortcut needs neither selection nor the pointer over the button.
    if (hasShortcut && input->GetValue(shortcutAction, 0) != 0.0f)
        Act();
    // Only the first update with the mouse button down can click. Once that update clears
    // mouseReleased, holding the button does not repeat the command, and a press begun elsewhere
    // does not fire when dragged onto the clickable area.
    if (input->GetValue(GameAction::MenuButton, 0) == 0.0f) {
        mouseReleased = true;
        return;
    }
    const Vector2 m = MenuPointer::Position();
    if (clickableRect.Contains(m.x, m.y) && !pressed && mouseReleased)
        Act();
    mouseReleased = false;
}

void MenuShortcutTextButton::Render()
{
    if (!visible)
        return;
    // Disabled takes precedence, even while a press is still running down.
    const int look = !enabled ? Disabled : pressed ? Pressed : Normal;
    const float alpha = GetFadeAlpha();
    // Drawn from back to front, so the button picture lies over both background parts.
    for (int index : { Repeat, End, Button }) {
        ImageSprite* sprite = parts[index].sprites[look].get();
        if (sprite == nullptr)
            continue;
        // The background parts combine the fade with their own opacity: a fade of 0.5 at an
        // opacity of 128 gives about 0.25. The button picture follows the fade alone.
        const float a = index == Button ? alpha : alpha * static_cast<float>(backgroundOpacity) / 255.0f;
        sprite->SetCornerAlpha(a, a, a, a);
        sprite->Render();
    }
    TextDisplay* display = TextDisplay::Instance();
    // The text display is shared, so its alignments and alpha are saved here and put back after
    // printing; otherwise later texts would inherit them.
    const TextAlign savedH = display->GetHAlign();
    const TextAlign savedV = display->GetVAlign();
    const float savedAlpha = display->GetAlpha();
    // One flag covers both directions: if only one alignment was given, the other is set from the
    // member's current value.
    if (hasAlign) {
        display->SetHAlign(static_cast<TextAlign>(hAlign));
        display->SetVAlign(static_cast<TextAlign>(vAlign));
    }
    display->SetAlpha(alpha);
    display->Print(displayText.CStr(), textRect);
    display->SetAlpha(savedAlpha);
    display->SetHAlign(savedH);
    display->SetVAlign(savedV);
    // Drawn last, so the translucent box lies over the pictures and the text and shows the area
    // tested for clicks.
    if (showClickableArea)
        SpriteManager::Instance()->DrawRectangle(clickableRect, ClickableAreaColor);
}
