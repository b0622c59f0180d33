// Builds a data pack from a folder:
//
//     PackWriter [-p prefix] folder pack.dat
//
// Every file below the folder becomes an entry named by its path relative
// to the folder, after the prefix when one is given (say "data\common", so
// that the game finds "<CP>\settings\cow.txt" with "<CP>" = "data/common").
#include "tools/Kit/DataPackFolder.h"
#include "tools/Kit/OutputFolder.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    std::string prefix;
    int next = 1;
    if (argc > next + 1 && std::strcmp(argv[next], "-p") == 0) {
        prefix = argv[next + 1];
        next += 2;
    }
    if (argc != next + 2) {
        std::fprintf(stderr, "usage: PackWriter [-p prefix] folder pack.dat\n");
        return 2;
    }
    const auto pack = Kit::PackFolder(argv[next], prefix);
    if (!pack)
        return 1;
    const std::filesystem::path output = argv[next + 1];
    Kit::OutputFolder out(output.parent_path());
    if (!out.Write(output.filename().string(), std::string(pack->begin(), pack->end())))
        return 1;
    std::printf("PackWriter: %s holds %zu bytes\n", output.c_str(), pack->size());
    return 0;
}
