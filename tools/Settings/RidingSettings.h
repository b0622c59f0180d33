// The riding state's own cast, "RidingState.txt": the riding tuning, where
// a ride in the fields starts, the five gait cameras, the race item and the
// state's "GameStateParameter".
#pragma once

namespace Kit {
class OutputFolder;
}

// Writes RidingState.txt into the settings folder; false when it could not.
bool WriteRidingSettings(Kit::OutputFolder& settings);
