// "signs.txt" of the yard's level folder, the cast "Signs": a sign before
// each of the six facilities, under the facility's name, offering what the
// facility's level allows: a building still to come is built, a standing
// one upgraded twice and then renovated.
#pragma once

#include <string>

std::string YardSigns();
