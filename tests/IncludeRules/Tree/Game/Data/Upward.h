// The profile below the objectives: the services are fine, the objectives
// are not. The check must name the second include.
#pragma once

#include "Game/Objectives/ObjectiveManager.h"
#include "Game/Services/GameSettings.h"
