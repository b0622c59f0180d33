// The start-up object on top of the game: it stands on every game folder,
// yet never on sinew2's internals. The check must name the second include.
#pragma once

#include "Game/FrontEnd/IntroState.h"
#include "ModelFile/Reading/FileReader.h"
