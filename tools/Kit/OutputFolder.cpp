/*
 * Puts files below one root folder, making the folders on the way. One failed write clears the
 * shared flag for good, and the exit code follows from it.
 */
#include "tools/Kit/OutputFolder.h"

#include <cstdio>
#include <fstream>

namespace Kit {

OutputFolder::OutputFolder(std::filesystem::path root)
    : root(std::move(root))
{
}

bool OutputFolder::Write(const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path path = root / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, so a folder that could not be made, a failed open and a failed flush are
    // all caught here.
    if (!out) {
        std::fprintf(stderr, "kit: cannot write %s\n", path.c_str());
        allWritten = false;
    }
    return static_cast<bool>(out);
}

std::filesystem::path DataFolderArgument(int argc, char** argv, const char* program)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", program);
        return {};
    }
    return argv[1];
}

} // namespace Kit
