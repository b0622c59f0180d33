// "level.txt" of the yard's level folder: the practice with its roofs,
// the therapy room's roofs, the stable with its boxes and troughs, the four
// animal houses with their bowls, two houses, trees, the paddock's fences,
// the garden's beds, the three gates' doors, bed, wardrobe, saddle rack,
// the haylofts the sweeping game looks under, a smoking chimney and the
// practice's sign.
#pragma once

#include <string>

std::string YardLevel();
