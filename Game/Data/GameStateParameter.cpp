/*
 * Holds one state's clock settings and passes their time factor on to GameData. That happens when
 * a state asks for the object through the hook, which resets it, and again when its settings are
 * read. The hook is registered during static initialisation, before any state can ask.
 */
#include "Game/Data/GameStateParameter.h"

#include "Game/Data/GameData.h"
#include "Library/Application/BaseState.h"
#include "Library/Core/Data/Serializer.h"

namespace {

Object* FreshStateParameters()
{
    GameStateParameter* parameters = GameStateParameter::Instance();
    parameters->Reset();
    return parameters;
}

// Every state's cast gets the object; see the banner of BaseState.
const bool registered = (BaseState::RegisterStateObject("GameStateParameter", FreshStateParameters), true);

} // namespace

void GameStateParameter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameStateParameter", name);
    serializer.SerializeFloat("TimeFactor", timeFactor);
    serializer.SerializeFloat("FixedTime", fixedTime);
    serializer.SerializeBool("Show time in hud", showTimeInHud);
    serializer.EndGroup();
    // Writing the settings out leaves the clock as it is.
    if (serializer.IsReading())
        GameData::Instance()->SetTimeFactor(timeFactor);
}

void GameStateParameter::Reset()
{
    timeFactor = 1.0f;
    fixedTime = 0.0f;
    showTimeInHud = false;
    GameData::Instance()->SetTimeFactor(timeFactor);
}
