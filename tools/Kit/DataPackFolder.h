// DataPackFolder: a data pack of every file below a folder, built with the
// engine's pack writer. Each entry is named by its path relative to the
// folder (with "\" between the parts), after the prefix when one is given
// (say "data\common", so that the game finds "<CP>\settings\cow.txt" with
// "<CP>" = "data\common"). Entries are compressed when that makes them
// smaller. Files are taken in name order, so the same folder always gives
// the same pack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kit {

// The pack's bytes, or nothing (and a line on stderr) when the folder or
// one of its files cannot be read or the pack cannot take an entry.
std::optional<std::vector<uint8_t>> PackFolder(const std::filesystem::path& folder, const std::string& prefix);

} // namespace Kit
