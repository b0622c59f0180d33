/*
 * Turns the closing of an objective box into a call on the objective manager: the end box advances
 * the objectives, the begin box reports that it was closed. Other messages have no effect.
 */
#include "Game/Screens/ObjectiveMessageLogic.h"

#include "Game/Objectives/ObjectiveManager.h"
#include "Library/Core/Objects/MessageServer.h"

namespace {

MenuLogicFactory::Registrar<ObjectiveMessageLogic> registerObjectiveMessageLogic("ObjectiveMessageLogic");

} // namespace

intptr_t ObjectiveMessageLogic::OnMessage(int id, void* param)
{
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("ObjectiveEndMessageClosed"))
        ObjectiveManager::Instance()->AdvanceObjectives();
    else if (id == server->GetMessageId("ObjectiveBeginMessageClosed"))
        ObjectiveManager::Instance()->OnBeginMessageClosed();
    return MessageAnswer::NotHandled;
}
