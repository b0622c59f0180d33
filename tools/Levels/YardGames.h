// The casts of the yard's mini-games, each read from a file of the yard's
// level folder: "cleaning.txt" (the sweeping tuning with a view for each
// cleaning trigger, and its bar) and "stroking.txt" (the stroking tuning
// and its bar; the camera's controllers keep the game's own values).
#pragma once

#include <string>

std::string CleaningCast();
std::string StrokingCast();
