/*
 * Adds a disabled picture, a timed pressed flash and a group pointer to the plain button.
 * CreateExtra loads the extra pictures, UpdateExtra runs the flash and reads the mouse, and
 * UpdateTexture then picks the picture for the resulting state. The group is looked up by name
 * through the menu at each use, so no pointer to it is kept here.
 */
#include "Library/Menu/Buttons/MenuAdvancedButton.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuButtonGroup.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Menu/MenuPointer.h"

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuAdvancedButton> registerMenuAdvancedButton("MenuAdvancedButton");

} // namespace

MenuAdvancedButton::~MenuAdvancedButton()
{
    // The sprite was made from pointerTexture, so it goes before that texture is released.
    pointerSprite.reset();
    for (Texture* loaded : { pointerTexture, disabledTexture, pressedTexture }) {
        if (loaded != nullptr)
            loaded->Release();
    }
}

void MenuAdvancedButton::CreateExtra(const XmlNode* element)
{
    if (const XmlAttribute* found = element->FindAttribute("group")) {
        groupName = found->value;
        inGroup = true;
    }
    showPointer = element->GetAttributeBool("showPointer", false);
    if (showPointer) {
        // This path is loaded as written, while the disabled and pressed pictures go through
        // TexturePath and may be given relative to the screen folder.
        pointerTexture = Load(element->GetAttribute("pointerTexture", ""));
        ReadRect(element, "pointerTextureRect", pointerTextureRect);
        ReadVector(element, "pointerScreenSize", pointerScreenSize);
        const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
        pointerSprite = std::make_unique<ImageSprite>(pointerTexture);
        pointerSprite->SetTextureRect(
            pointerTextureRect.x, pointerTextureRect.y, pointerTextureRect.width, pointerTextureRect.height);
        pointerSprite->SetSize(pointerScreenSize);
        // With position.x 200, origin.x 0 and a pointer 20 wide the sprite lands at x 170.
        pointerSprite->SetPosition(Vector2(position.x + origin.x - pointerScreenSize.x * 1.5f, origin.y + position.y));
    }
    if (const XmlAttribute* found = element->FindAttribute("disabledTexture")) {
        disabledTexture = Load(TexturePath(found->value));
        ReadRect(element, "disabledRect", disabledRect);
        hasDisabledTexture = true;
    }
    if (const XmlAttribute* found = element->FindAttribute("pressedTexture")) {
        pressedTexture = Load(TexturePath(found->value));
        ReadRect(element, "pressedRect", pressedRect);
        hasPressedTexture = true;
    }
}

void MenuAdvancedButton::StartPressedFlash()
{
    pressedFlash = true;
    pressedTimer = PressedFlashSeconds;
}

void MenuAdvancedButton::UpdateExtra(float dt)
{
    started = true;
    if (pressedFlash) {
        // The countdown comes before the mouse is read, so a flash started below keeps its full
        // time until the next update. With dt 0.04 the timer then goes 0.06, 0.02, -0.02 and the
        // flash ends on the third update.
        pressedTimer -= dt;
        if (pressedTimer <= 0.0f)
            pressedFlash = false;
    }
    InputController* input = InputController::Instance();
    if (input->GetValue(GameAction::MenuButton, 0) == 0.0f) {
        mouseWasUp = true;
    } else {
        const Vector2 p = MenuPointer::Position();
        // textRect dates from the last render, logicalArea from this update.
        if (textRect.Contains(p.x, p.y) || logicalArea.Contains(p.x, p.y)) {
            MakeCurrentInGroup();
            // A mouse button already held when the pointer moves onto this button makes it current
            // but starts no flash, since mouseWasUp is false by then.
            if (!pressedFlash && mouseWasUp)
                StartPressedFlash();
        }
        mouseWasUp = false;
    }
    UpdateTexture();
}

MenuButtonGroup* MenuAdvancedButton::FindGroup() const
{
    if (!inGroup || menu == nullptr)
        return nullptr;
    // The cast gives null when the named item is of another type.
    return dynamic_cast<MenuButtonGroup*>(menu->FindItem(groupName.CStr(), 0));
}

void MenuAdvancedButton::MakeCurrentInGroup()
{
    if (MenuButtonGroup* group = FindGroup())
        group->SetCurrentButton(this);
}

// A button in no group stands alone and counts as current; one whose group
// name finds no group item is never current.
bool MenuAdvancedButton::IsCurrentInGroup() const
{
    if (!inGroup)
        return true;
    const MenuButtonGroup* group = FindGroup();
    return group != nullptr && group->IsCurrentButton(this);
}

void MenuAdvancedButton::UpdateTexture()
{
    // Without a disabled picture the choice made by Select and Deselect stays.
    if (texture == nullptr || disabledTexture == nullptr || sprite == nullptr)
        return;
    Texture* shown = texture;
    Rect rect = textureRect;
    // Disabled wins over the flash, and the flash over the highlight.
    if (!enabled) {
        shown = disabledTexture;
        rect = disabledRect;
    } else if (pressedFlash && pressedTexture != nullptr) {
        shown = pressedTexture;
        rect = pressedRect;
    } else if (selected && highlightTexture != nullptr) {
        shown = highlightTexture;
        rect = highlightRect;
    }
    sprite->SetTexture(shown);
    sprite->SetTextureRect(rect.x, rect.y, rect.width, rect.height);
    const Rect& sized = shown == highlightTexture ? highlightRect : textureRect;
    sprite->SetSize(sized.width, sized.height);
}

void MenuAdvancedButton::RenderExtra()
{
    // started holds the pointer back until the first UpdateExtra has run.
    if (started && inGroup && pointerSprite != nullptr && visible && enabled && IsCurrentInGroup())
        pointerSprite->Render();
}
