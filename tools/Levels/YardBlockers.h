// "blocker.txt" of the yard's level folder, the cast "Blocker": the
// seventeen horse blockers "HorseBlocker1" to "HorseBlocker17", invisible
// walls the yard raises while the avatar has a horse with it, around the
// practice, the garden's beds, the animal houses' cages, the food store,
// the trees, the practice's sign and the first house's yard.
#pragma once

#include <string>

std::string YardBlockers();
