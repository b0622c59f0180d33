/*
 * Holds one requested state name with its parameters and passes them to the main program once the
 * menu manager reports ready.
 */
#include "Game/Screens/DeferredStateSwitch.h"

#include "Library/Application/MainProgram.h"
#include "Library/Menu/MenuManager.h"

void DeferredStateSwitch::Request(const String& newName, const StateParameters& newParameters)
{
    name = newName;
    parameters = newParameters;
    pending = true;
}

void DeferredStateSwitch::Update()
{
    if (!pending || !MenuManager::Instance()->IsReady())
        return;
    // Cleared before the call, so a request made inside SetGame would stay pending.
    pending = false;
    MainProgram::Instance()->SetGame(name, parameters);
}
