/*
 * Gives overlays their default start, end and frame step.
 */
#include "Library/Application/OverlayState.h"

#include "Library/Application/PauseRequest.h"
#include "Library/Input/InputController.h"

bool OverlayState::Init()
{
    pauseAllowed = true;
    initialized = true;
    return true;
}

bool OverlayState::Exit()
{
    InputController::Instance()->ResetMappers();
    return true;
}

bool OverlayState::Update(float dt)
{
    // Counted before the pause check, so the frame that opens the pause menu counts too.
    frameRate.Step(dt);
    return !PushPauseMenuWhenAsked(pauseAllowed);
}
