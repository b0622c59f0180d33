/*
 * Registers OptionsState by name with the game state factory.
 */
#include "Game/Screens/OptionsState.h"

namespace {

GameStateFactory::Registrar<OptionsState> registerOptionsState("OptionsState");

} // namespace
