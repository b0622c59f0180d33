// "sector.txt" of the yard's level folder: the yard's ground as sixteen
// 20 m sectors of grass with a cross of sand paths through the practice's
// front and the stable's yard, and the four straw sectors of the stable's
// boxes that the yard shows as dirty as the boxes are
// ("Sector_Stable_StrawDirty00" to "03").
#pragma once

#include <string>

std::string YardSectors();
