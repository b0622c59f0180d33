/*
 * Switches the game to another state when its trigger is entered, provided the state's name passed
 * a check. Serialize reads the name and runs that check once, and OnTriggerEnter only consults the
 * stored result.
 */
#include "Game/World/GameStateTriggerElement.h"

#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

static GameElementFactory::Registrar<GameStateTriggerElement> registerGameStateTriggerElement(
    "GameStateTriggerElement");

void GameStateTriggerElement::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameStateTriggerElement", name);
    TriggerElement::Serialize(serializer, name);
    serializer.SerializeString("Game state name", gameStateName);
    serializer.EndGroup();
    if (serializer.IsReading())
        CheckGameStateName();
}

void GameStateTriggerElement::CheckGameStateName()
{
    gameStateKnown = gameStateName.Length() > 0 && GameStateFactory::Instance()->Contains(gameStateName);
    if (!gameStateKnown)
        Debug::Warning("GameStateTriggerElement %s: no game state is named \"%s\", the trigger is ignored\n",
            GetName() != nullptr ? GetName() : "", gameStateName.CStr());
}

void GameStateTriggerElement::OnTriggerEnter()
{
    // The flag starts out false, so a trigger whose settings were never read also does nothing
    // here.
    if (gameStateKnown)
        MainProgram::Instance()->SetGame(gameStateName, StateParameters());
}
