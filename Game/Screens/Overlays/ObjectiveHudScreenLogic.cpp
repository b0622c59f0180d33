/*
 * Looks the overlay up by name for each message instead of keeping a pointer to it, so a message
 * that arrives after the overlay has gone is answered as not handled.
 */
#include "Game/Screens/Overlays/ObjectiveHudScreenLogic.h"

#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"

namespace {

MenuLogicFactory::Registrar<ObjectiveHudScreenLogic> registerObjectiveHudScreenLogic("ObjectiveHudScreenLogic");

} // namespace

intptr_t ObjectiveHudScreenLogic::OnMessage(int id, void* param)
{
    OverlayState* screen = MainProgram::Instance()->FindOverlay("ObjectiveHudScreenState");
    return screen != nullptr ? screen->OnMessage(id, param) : MessageAnswer::NotHandled;
}
