// The casts of the yard's mini-games, each read from a file of the yard's
// level folder: "cleaning.txt" (the sweeping tuning with a view for each
// cleaning trigger, and its bar) and "stroking.txt" (the stroking tuning
// and its bar; the camera's controllers keep the game's own values), and
// the walks the sweeping game takes.
#pragma once

#include <string>

namespace Kit {
class SettingsText;
}

std::string CleaningCast();
// The sweeping game's walks for the cast "Paths", one per cleaning
// trigger, from the trigger to the door of its building.
void AddCleaningPaths(Kit::SettingsText& paths);
std::string StrokingCast();
