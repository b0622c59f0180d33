/*
 * Copies the argument of a "ToolTip" message into the menu's text item, provided the sending item
 * is selected.
 */
#include "Game/Screens/MiscMenuLogic.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"

namespace {

MenuLogicFactory::Registrar<MiscMenuLogic> registerMiscMenuLogic("MiscMenuLogic");

} // namespace

intptr_t MiscMenuLogic::OnMessage(int id, void* param)
{
    const auto* message = static_cast<const MenuMessage*>(param);
    // The id is compared first, so the fields of param are read only when it really is a menu
    // message.
    if (id != MessageServer::Instance()->GetMessageId("ToolTip") || message == nullptr || message->menu == nullptr)
        return MessageAnswer::NotHandled;
    if (message->sender == nullptr || !message->sender->IsSelected())
        return MessageAnswer::NotHandled;
    // A menu without such a text item is left alone; a null argument blanks the text.
    if (auto* tooltip = dynamic_cast<MenuStaticText*>(message->menu->FindItem("tooltip", 0)))
        tooltip->SetText(message->argument != nullptr ? message->argument : "");
    return MessageAnswer::NotHandled;
}
