#include "Library/Application/PauseRequest.h"

#include "Library/Application/GameActions.h"
#include "Library/Application/InputController.h"
#include "Library/Application/MainProgram.h"

bool PushPauseMenuWhenAsked(bool pauseAllowed)
{
    if (!pauseAllowed || InputController::Instance()->GetValue(GameAction::Pause, -1) == 0.0f)
        return false;
    MainProgram::Instance()->PushOverlay("PauseMenuState", StateParameters());
    return true;
}
