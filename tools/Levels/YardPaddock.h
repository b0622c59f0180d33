// The yard's paddock: "paddock.txt", its constants (the default script
// limits and the names of its paths); "paths.txt" (cast "Paths"), the four
// walks the horses take there, each a loop of way points inside the
// fences, and the sweeping game's walks; and "positions.txt" (cast
// "Positions"), where the avatar waits while a horse is led through the
// paddock's gate.
#pragma once

#include <string>

std::string PaddockConstants();
std::string YardPaths();
std::string YardPositions();
