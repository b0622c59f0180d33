#include "Library/Menu/Buttons/MenuWrappableButton.h"

#include "Library/Menu/Menu.h"
#include "Library/Text/TextDisplay.h"

namespace {

MenuItemFactory::Registrar<MenuWrappableButton> registerMenuWrappableButton("MenuWrappableButton");

} // namespace

// The text display and the quad batch share the virtual screen, so the
// offsets need no menu scale here.
void MenuWrappableButton::PrintText(const String& shown)
{
    TextDisplay* display = TextDisplay::Instance();
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    display->SetArea(Rect(area.x + origin.x, area.y + origin.y, area.width, area.height));
    const Rect r = display->GetTextRect(shown.CStr());
    const Vector2 offset(GetFadeOffset(), (area.height - r.height) * 0.5f);
    textRect = Rect(r.x + offset.x, r.y + offset.y, r.width, r.height);
    display->Print(shown.CStr(), offset.x, offset.y);
}
