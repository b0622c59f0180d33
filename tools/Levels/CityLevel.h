// The town's level folder, common/levels/city: one street of four shops
// (Kit/SampleTown.h) on two ground sectors, the houses with their roofs,
// the roof triggers and the gate back to the yard ("TriggerGotoYard1"),
// the pedestrians' stroll up and down the street and their constants (no
// customers), the town's tuning ("CityParameters"), and empty blockers and
// positions. The shops' own triggers and shopkeepers are not there yet;
// "overviewMap.txt" is the overview map's.
#pragma once

#include <filesystem>

// False when a file could not be written.
bool WriteCityLevel(const std::filesystem::path& data);
