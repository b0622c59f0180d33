#include "Library/Application/BlankState.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/GraphicsManager.h"

namespace {

GameStateFactory::Registrar<BlankState> registerBlankState("BlankState");

} // namespace

bool BlankState::Init()
{
    BaseState::Init();
    SetPauseAllowed(false);
    GraphicsManager::Instance()->SetClearFlags(true, true);
    GraphicsManager::Instance()->SetClearColor(Color(0.25f, 0.45f, 0.2f));
    return true;
}

bool BlankState::Exit()
{
    GraphicsManager::Instance()->SetClearFlags(false, true);
    return BaseState::Exit();
}
