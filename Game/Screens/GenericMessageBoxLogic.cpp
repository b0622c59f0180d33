/*
 * Turns two press messages into clicks on a message box's buttons and passes other messages to the
 * main program. The work sits in a static function that takes the rule for disabled buttons as a
 * parameter, so FirstPlayedLogic can share it.
 */
#include "Game/Screens/GenericMessageBoxLogic.h"

#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"

namespace {

MenuLogicFactory::Registrar<GenericMessageBoxLogic> registerGenericMessageBoxLogic("GenericMessageBoxLogic");

} // namespace

intptr_t GenericMessageBoxLogic::OnMessage(int id, void* param)
{
    bool handled = false;
    const int answer = PressBoxButton(id, static_cast<const MenuMessage*>(param), false, handled);
    return handled ? answer : MainProgram::Instance()->OnMessage(id, param);
}

int GenericMessageBoxLogic::PressBoxButton(int id, const MenuMessage* message, bool evenDisabled, bool& handled)
{
    MessageServer* server = MessageServer::Instance();
    const bool first = id == server->GetMessageId("DoFirstCommand");
    // Set by the id alone, not by whether a button gets clicked, so a press without a menu, box or
    // button still ends here and does not reach the main program.
    handled = first || id == server->GetMessageId("DoSecondCommand");
    if (!handled || message == nullptr || message->menu == nullptr)
        return handled ? MessageAnswer::Handled : MessageAnswer::NotHandled;
    const char* argument = message->argument != nullptr ? message->argument : "";
    // The cast gives null for a missing item as well as for an item of another type.
    const auto* box = dynamic_cast<const MenuMessageBox*>(message->menu->FindItem(argument, 0));
    MenuButton* button = box == nullptr ? nullptr : first ? box->GetFirstButton() : box->GetSecondButton();
    if (button == nullptr || (!evenDisabled && !button->IsEnabled()))
        return MessageAnswer::Handled;
    return button->Click();
}
