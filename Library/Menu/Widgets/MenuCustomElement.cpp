/*
 * Maps five menu messages to command texts read from the screen file and runs them through the
 * owning menu. Update keeps a second rectangle, shifted by the fade, which GetRect exposes; the
 * one from the file stays unshifted.
 */
#include "Library/Menu/Widgets/MenuCustomElement.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"

using namespace MenuAttributes;

namespace {

MenuItemFactory::Registrar<MenuCustomElement> registerMenuCustomElement("MenuCustomElement");

} // namespace

void MenuCustomElement::Create(const XmlNode* element)
{
    rect = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    ReadAttributes(element);
    ReadPositionAndSize(element, rect);
    ReadText(element, "OnSelect", selectCommand);
    ReadText(element, "OnUp", upCommand);
    ReadText(element, "OnDown", downCommand);
    ReadText(element, "OnLeft", leftCommand);
    ReadText(element, "OnRight", rightCommand);
    // Makes GetRect correct before the first Update.
    placedRect = rect;
}

void MenuCustomElement::Update(float dt)
{
    // The fade steps first so that the offset below belongs to this update. Starting again from
    // rect each time keeps the offsets from adding up.
    UpdateFade(dt);
    placedRect = rect;
    placedRect.x += GetFadeOffset();
    MenuItem::Update(dt);
}

intptr_t MenuCustomElement::OnMessage(int id, void* param)
{
    if (menu == nullptr)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    const String* command = nullptr;
    if (id == server->GetMessageId("menu select")) {
        // Only the sound depends on the text; an empty select command still goes to ExecuteCommand
        // below.
        if (selectCommand.Length() != 0)
            menu->PlaySound("select");
        command = &selectCommand;
    } else if (id == server->GetMessageId("menu up")) {
        command = &upCommand;
    } else if (id == server->GetMessageId("menu down")) {
        command = &downCommand;
    } else if (id == server->GetMessageId("menu left")) {
        command = &leftCommand;
    } else if (id == server->GetMessageId("menu right")) {
        command = &rightCommand;
    }
    if (command != nullptr) {
        // The command may change or replace this element's text while it runs; the copy keeps the
        // characters valid until ExecuteCommand returns.
        const String copy = *command;
        menu->ExecuteCommand(this, copy.CStr(), nullptr);
    }
    // Returned even after a command has run, so the answer doesn't tell the sender that the
    // message was used.
    return MessageAnswer::NotHandled;
}
