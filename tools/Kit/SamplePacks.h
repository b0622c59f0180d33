// SamplePacks: which of the game's data packs holds each file of the
// sample. The game registers "Startup.dat" alone before its managers start
// (so the text table, the debug font and the start screens go there) and
// the others once they run; every pack it asks for is written, an empty one
// where the sample has nothing of its kind yet.
//
// A row gives a pack a path below the data folder. A row ending in "/" is
// a folder and takes everything below it; any other row takes the files
// whose path begins with it, which is how a flat folder such as
// common/models is shared out among the characters' packs. Rows compare
// without regard to case, as the game's paths do, and the longest matching
// row wins, so a sub-folder or a name group overrides its folder. A file
// that no row takes has no pack: the pack writer refuses to leave it out
// silently, so a new folder needs its row here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kit {

// The project path of the sample's configuration (its common path is the
// folder "common" below it); pack entries are named by it, as the game
// resolves "<PP>" and "<CP>".
inline constexpr const char* SampleProjectPath = "data";

// The pack of a file given by its path below the data folder, with "/"
// between the parts ("common/settings/global.txt"); an empty name for a
// file that stays on disk beside the packs (the configuration, which is
// read before any pack is open); nothing for a file that no row takes.
std::optional<std::string> SamplePackOf(const std::string& path);

// Every pack the table names, each once, in the order the game registers
// them.
std::vector<std::string> SamplePackNames();

} // namespace Kit
