/*
 * Polls the pause action and pushes the pause overlay when it reads non-zero.
 */
#include "Library/Application/PauseRequest.h"

#include "Library/Application/MainProgram.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

bool PushPauseMenuWhenAsked(bool pauseAllowed)
{
    // With pausing disallowed the input is not read at all.
    if (!pauseAllowed || InputController::Instance()->GetValue(GameAction::Pause, -1) == 0.0f)
        return false;
    MainProgram::Instance()->PushOverlay("PauseMenuState", StateParameters());
    return true;
}
