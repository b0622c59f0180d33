// The town's level folder, common/levels/city: one street of seven shops
// (Kit/SampleTown.h) on two ground sectors, the houses with their roofs,
// each door's roof trigger and its own trigger, the academy's two more
// desks, the ways back to the yard at both ends ("TriggerGotoYard1",
// "TriggerGotoYard2"), the shopkeepers' places, the two pedestrians'
// stroll up and down the street and their constants (no customers), the
// town's tuning ("CityParameters"), and no blockers (the town has no
// horses). "overviewMap.txt" is the overview map's.
#pragma once

#include <filesystem>

// False when a file could not be written.
bool WriteCityLevel(const std::filesystem::path& data);
