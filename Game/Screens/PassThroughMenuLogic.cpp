/*
 * Hands each message to the main program, drops the answer it gets and reports the message as not
 * handled.
 */
#include "Game/Screens/PassThroughMenuLogic.h"

#include "Library/Application/MainProgram.h"

namespace {

MenuLogicFactory::Registrar<PassThroughMenuLogic> registerPassThrough("PassThroughMenuLogic");

} // namespace

intptr_t PassThroughMenuLogic::OnMessage(int id, void* param)
{
    MainProgram::Instance()->OnMessage(id, param);
    return MessageAnswer::NotHandled;
}
