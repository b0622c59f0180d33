// The yard's paddock: "paddock.txt", its constants (the default script
// limits and the names of its paths), and "paths.txt" (cast "Paths"), the
// four walks the horses take there, each a loop of way points inside the
// fences.
#pragma once

#include <string>

std::string PaddockConstants();
std::string PaddockPaths();
