// DataPackFolder: data packs of files below a folder, built with the
// engine's pack writer. Each entry is named by the file's path relative to
// the folder (with "\" between the parts), after the prefix when one is
// given (say "data\common", so that the game finds "<CP>\settings\cow.txt"
// with "<CP>" = "data\common"). Entries are compressed when that makes them
// smaller. Files are listed in name order, so the same folder always gives
// the same pack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kit {

// Every file below the folder, by its path relative to it, in name order;
// nothing (and a line on stderr) when the folder cannot be read.
std::optional<std::vector<std::filesystem::path>> FilesBelow(const std::filesystem::path& folder);

// The pack of the files, given by their paths relative to the folder; nothing
// (and a line on stderr) when a file cannot be read or the pack cannot take
// an entry.
std::optional<std::vector<uint8_t>> PackFiles(
    const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files, const std::string& prefix);

} // namespace Kit
