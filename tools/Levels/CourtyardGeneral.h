// The practice yard's "general.txt": the blocks of the objects the yard
// adds to its cast "General" before reading it: the level's light, shadow,
// fog and start ("LevelParameter"), the yard's tuning
// ("CourtyardParameters"), the sun ("Light") and the sky ("SkyDome").
#pragma once

#include <string>

std::string CourtyardGeneral();
