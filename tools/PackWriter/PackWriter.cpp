// Builds a data pack from a folder:
//
//     PackWriter [-p prefix] folder pack.dat
//
// Every file below the folder becomes an entry named by its path relative
// to the folder, after the prefix when one is given (say "data\common", so
// that the game finds "<CP>\settings\cow.txt" with "<CP>" = "data/common").
// Entries are zlib-compressed when that makes them smaller, else stored
// plain. Files are taken in name order, so the same folder always gives
// the same pack.
#include "Library/Core/Files/DataPackWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: PackWriter [-p prefix] folder pack.dat\n");
    return 2;
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder));
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadFile(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv)
{
    std::string prefix;
    int next = 1;
    if (argc > next + 1 && std::strcmp(argv[next], "-p") == 0) {
        prefix = argv[next + 1];
        next += 2;
    }
    if (argc != next + 2)
        return Usage();
    const std::filesystem::path folder = argv[next];
    const std::filesystem::path output = argv[next + 1];
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "PackWriter: %s is not a folder\n", folder.c_str());
        return 1;
    }
    DataPackWriter writer;
    for (const std::filesystem::path& file : FilesBelow(folder)) {
        std::string bytes;
        if (!ReadFile(folder / file, bytes)) {
            std::fprintf(stderr, "PackWriter: cannot read %s\n", (folder / file).c_str());
            return 1;
        }
        const std::string name = prefix.empty() ? file.string() : prefix + "\\" + file.string();
        if (!writer.Add(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), true))
            return 1;
    }
    const std::vector<uint8_t> pack = writer.Build();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "PackWriter: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("PackWriter: %s holds %zu bytes\n", output.c_str(), pack.size());
    return 0;
}
