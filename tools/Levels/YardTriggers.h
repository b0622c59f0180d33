// "trigger.txt" of the yard's level folder: every place where the yard
// offers the player something or switches state, each a sphere of the
// "Trigger_Sphere" archetype scaled to the size of the spot: the stable's
// area, the stalls, the paddock's gate, the food store's three bins, the
// saddle rack, the six facility signs, the bed, where the three riding
// gates close, the inventory shelf, the garden's beds, the five
// places to sweep, the therapy room's two doors, the road to the town,
// the waiting room's six chairs and every cage.
#pragma once

#include <string>

std::string YardTriggerVolumes();
