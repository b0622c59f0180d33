// Writes the game's data packs from the sample's loose files:
//
//     PackWriter <data folder>
//
// Every file in the data folder's sub-folders goes into the pack that the
// pack table (tools/Kit/SamplePacks.h) gives it, under the name the game
// asks for it by ("data\common\settings\global.txt"); every pack the table
// names is written into the data folder itself, where the game's "<PP>"
// points. Files directly in the data folder are the packs of an earlier
// run and are left out. A file that no row of the table takes stops the
// program before any pack is written, so that no content goes missing from
// the packs unnoticed.
#include "tools/Kit/DataPackFolder.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/SamplePacks.h"

#include <cstdio>
#include <map>

namespace {

namespace fs = std::filesystem;

using PackContents = std::map<std::string, std::vector<fs::path>>;

// The files of each pack in name order; nothing when a file has no pack.
std::optional<PackContents> SortIntoPacks(const std::vector<fs::path>& files)
{
    PackContents contents;
    bool everyFileTaken = true;
    for (const fs::path& file : files) {
        if (!file.has_parent_path())
            continue;
        const auto pack = Kit::SamplePackOf(file.generic_string());
        if (!pack) {
            std::fprintf(
                stderr, "PackWriter: %s is in no pack; give its folder a row in the pack table\n", file.c_str());
            everyFileTaken = false;
        } else if (!pack->empty()) {
            contents[*pack].push_back(file);
        }
    }
    if (!everyFileTaken)
        return std::nullopt;
    return contents;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path data = Kit::DataFolderArgument(argc, argv, "PackWriter");
    if (data.empty())
        return 2;
    const auto files = Kit::FilesBelow(data);
    if (!files)
        return 1;
    auto contents = SortIntoPacks(*files);
    if (!contents)
        return 1;
    Kit::OutputFolder out(data);
    for (const std::string& name : Kit::SamplePackNames()) {
        const auto pack = Kit::PackFiles(data, (*contents)[name], Kit::SampleProjectPath);
        if (!pack)
            return 1;
        out.Write(name, std::string(pack->begin(), pack->end()));
    }
    return out.ExitCode();
}
