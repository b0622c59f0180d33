// The garden's own cast, "GardenState.txt": its state tuning (the half
// hour the garden's work costs, the clock shown), the light over the beds,
// the camera that follows the avatar and the progress bar's place.
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes GardenState.txt into the settings folder; false when it could not.
bool WriteGardenSettings(Kit::OutputFolder& settings);
