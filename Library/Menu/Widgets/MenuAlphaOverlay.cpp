/*
 * Draws a tinted rectangle through the sprite manager and lets direction messages move the menu's
 * selection past it. Create fills the rectangle and colour from the screen file. Render asks
 * PlacedRect for the final area on every draw, so changes of origin, scale or clipping show
 * without an update.
 */
#include "Library/Menu/Widgets/MenuAlphaOverlay.h"

#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"

#include <cstdio>

namespace {

MenuItemFactory::Registrar<MenuAlphaOverlay> registerMenuAlphaOverlay("MenuAlphaOverlay");

} // namespace

void MenuAlphaOverlay::Create(const XmlNode* element)
{
    ReadAttributes(element);
    MenuAttributes::ReadPositionAndSize(element, rect);
    // All four numbers are wanted; fewer leave the colour as it was.
    if (const XmlAttribute* found = element->FindAttribute("color")) {
        int r = 0, g = 0, b = 0, a = 0;
        if (std::sscanf(found->value.CStr(), "%d,%d,%d,%d", &r, &g, &b, &a) == 4)
            color = Color(r, g, b, a);
    }
}

// Up and left step back, down and right step forward. The answer is NotHandled even after a step,
// so the sender can't tell from it that the selection moved.
intptr_t MenuAlphaOverlay::OnMessage(int id, void* param)
{
    if (fadeState != Idle || !selected || menu == nullptr)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("menu up") || id == server->GetMessageId("menu left"))
        menu->SelectPrevious();
    else if (id == server->GetMessageId("menu down") || id == server->GetMessageId("menu right"))
        menu->SelectNext();
    return MessageAnswer::NotHandled;
}

void MenuAlphaOverlay::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
}

void MenuAlphaOverlay::SetPosition(float x, float y)
{
    rect.x = x;
    rect.y = y;
}

Rect MenuAlphaOverlay::PlacedRect() const
{
    // Works on a copy, so the stored rectangle stays relative to the menu origin. The origin is
    // added before scaling and is therefore scaled too.
    Rect placed = rect;
    if (menu != nullptr) {
        placed.x += menu->GetOrigin().x;
        placed.y += menu->GetOrigin().y;
        menu->ScaleXY(&placed.x, &placed.y);
    }
    const TextDisplay* display = TextDisplay::Instance();
    // Clipping comes last because the clip rectangle is compared with the placed coordinates, not
    // the stored ones.
    if (display->IsClipping())
        placed = Rect::Intersection(placed, display->GetClipRect());
    return placed;
}

void MenuAlphaOverlay::Render()
{
    if (!visible)
        return;
    const Rect placed = PlacedRect();
    if (placed.width <= 0.0f || placed.height <= 0.0f)
        return;
    Color shown = color;
    // The menu alpha multiplies a copy of the colour; applied to the member it would darken
    // further toward zero on every draw. Alpha 0.5 in a menu at 0.5 is drawn at 0.25.
    shown.SetAlpha(shown.a * (menu != nullptr ? menu->GetAlpha() : 1.0f));
    SpriteManager::Instance()->DrawRectangle(placed, shown);
}
