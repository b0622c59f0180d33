// The stable's four stalls in the courtyard: each box shown full or empty,
// its trough and the food in it in the level, its door and horse triggers,
// the bucket standing in the yard, and "stables.txt", the cast "Stables"
// whose "Stall 0" to "Stall 3" name all of these.
#pragma once

#include "tools/Kit/LevelText.h"

#include <string>

void AddStallElements(Kit::LevelText& level);
void AddStallTriggers(Kit::LevelText& triggers);
std::string StablesCast();
