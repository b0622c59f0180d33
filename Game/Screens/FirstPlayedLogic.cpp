/*
 * Handles the messages of a hint menu in a fixed order: the shared button press first, then the
 * replacement of the box, and the main program for whatever neither took.
 */
#include "Game/Screens/FirstPlayedLogic.h"

#include "Game/Screens/GenericMessageBoxLogic.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/MenuMessage.h"

namespace {

MenuLogicFactory::Registrar<FirstPlayedLogic> registerFirstPlayedLogic("FirstPlayedLogic");

} // namespace

intptr_t FirstPlayedLogic::OnMessage(int id, void* param)
{
    const auto* message = static_cast<const MenuMessage*>(param);
    bool handled = false;
    // The true lets a disabled button be clicked. The flag handled, not the answer, decides
    // whether to stop here, because the answer is whatever the click returned.
    const int answer = GenericMessageBoxLogic::PressBoxButton(id, message, true, handled);
    if (handled)
        return answer;
    if (id == MessageServer::Instance()->GetMessageId("ReplaceMsgBox")) {
        const char* name = message != nullptr && message->argument != nullptr ? message->argument : "";
        MessageBoxManager::Instance()->ShowMessageBox(name, "", "");
        return MessageAnswer::Handled;
    }
    return MainProgram::Instance()->OnMessage(id, param);
}
