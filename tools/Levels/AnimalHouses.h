// The yard's animal houses as the cast "AnimalHouses" loads them
// ("<LP>\AnimalHouses.txt"): the four houses with two cages each (the
// second opens at house level 2), and for every cage its idle, eat and
// drink positions and a short walk beside its house.
#pragma once

#include <string>

std::string AnimalHousesCast();
