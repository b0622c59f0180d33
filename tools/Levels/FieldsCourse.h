// The riding course in the fields, "common/levels/fields": three by three
// sectors of grass (about 200 m square) with a pond in one corner, trees and
// a field fence around, one obstacle of each jump type (the low and the
// wide one on the track loop), the way back to the yard ("TriggerYard"),
// five pick-ups (one a proxy, collected by jumping the wide obstacle), a
// flock of birds, mist over the pond, the overview map and the level's
// tuning (music, fog and its fading, the map's corners). The level's sound
// group, "sfx.txt", comes from the Sounds program.
#pragma once

#include <filesystem>

// False when a file could not be written.
bool WriteFieldsCourse(const std::filesystem::path& data);
