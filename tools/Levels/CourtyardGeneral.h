// The practice yard's "general.txt": the blocks of the objects the yard
// adds to its cast "General" before reading it.
#pragma once

#include <string>

std::string CourtyardGeneral();
