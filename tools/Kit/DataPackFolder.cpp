/*
 * Lists the files of a folder and packs chosen ones into the bytes of a data pack. FilesBelow
 * gives relative paths; PackFiles joins each to the same folder to read it and to the prefix to
 * name it. The first file that fails ends PackFiles with nothing, not with a partial pack.
 */
#include "tools/Kit/DataPackFolder.h"

#include "Library/Core/Files/DataPackWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace Kit {

namespace {

// Joins the parts by hand, so the name has backslashes whatever separator the platform uses:
// settings/cow.txt after the prefix "data\common" becomes "data\common\settings\cow.txt".
std::string EntryName(const std::string& prefix, const std::filesystem::path& file)
{
    std::string name;
    for (const auto& part : file) {
        if (!name.empty())
            name += '\\';
        name += part.string();
    }
    return prefix.empty() ? name : prefix + "\\" + name;
}

} // namespace

std::optional<std::vector<std::filesystem::path>> FilesBelow(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::recursive_directory_iterator entries(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "kit: %s is not a folder\n", folder.c_str());
        return std::nullopt;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : entries) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder));
    }
    // Directory iteration has no set order, so the listing must be sorted to come out the same
    // each time.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::vector<uint8_t>> PackFiles(
    const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files, const std::string& prefix)
{
    DataPackWriter writer;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(folder / file, std::ios::binary);
        const std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        // A stream that did not open also reads as an empty string; this check tells such a file
        // from one that is really empty.
        if (!in.is_open() || in.bad()) {
            std::fprintf(stderr, "kit: cannot read %s\n", (folder / file).c_str());
            return std::nullopt;
        }
        if (!writer.Add(EntryName(prefix, file).c_str(), bytes.data(), int(bytes.size()), true))
            return std::nullopt;
    }
    return writer.Build();
}

} // namespace Kit
