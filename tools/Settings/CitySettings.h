// The town's settings casts: the state's own ("CityState.txt": its
// game-state parameters, the avatar's follow controller and one for each
// shop's surroundings) and its objects
// ("CityState_Objects.txt": a visibility trigger at each shop's door that
// fades its roof).
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes CityState.txt and CityState_Objects.txt into the settings folder.
void WriteCitySettings(Kit::OutputFolder& settings);
