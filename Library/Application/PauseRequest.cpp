#include "Library/Application/PauseRequest.h"

#include "Library/Application/InputController.h"
#include "Library/Application/MainProgram.h"

namespace {

constexpr int PauseAction = 79;

} // namespace

bool PushPauseMenuWhenAsked(bool pauseAllowed)
{
    if (!pauseAllowed || InputController::Instance()->GetValue(PauseAction, -1) == 0.0f)
        return false;
    MainProgram::Instance()->PushOverlay("PauseMenuState", StateParameters());
    return true;
}
