// The overview maps' settings, "overviewMap.txt" of the yard
// (common/levels/courtyard, the map's object "Map" of the cast
// "OverviewMap") and of the town (common/levels/city). Each hotspot stands
// over a trigger of its level; a hotspot whose trigger the level lacks
// stays hidden, so the town's shops show once their triggers are there.
#pragma once

#include <filesystem>

// False when a file could not be written.
bool WriteOverviewMaps(const std::filesystem::path& data);
