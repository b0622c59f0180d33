// OutputFolder: where a kit program puts its files. Paths are relative to
// the folder, with forward slashes; folders are made as needed and a file
// of the same name is replaced whole. A file that cannot be written is
// reported on stderr and remembered, so that the program can fail at the
// end instead of leaving half a sample behind unnoticed.
#pragma once

#include <filesystem>
#include <string>

namespace Kit {

class OutputFolder
{
public:
    explicit OutputFolder(std::filesystem::path root);

    // Writes the bytes to root/relative; false (and a line on stderr) when
    // it cannot.
    bool Write(const std::string& relative, const std::string& bytes);

    const std::filesystem::path& Root() const { return root; }
    // False once any write failed.
    bool AllWritten() const { return allWritten; }
    // The exit code of a program that wrote here: 0 when every write went
    // through.
    int ExitCode() const { return allWritten ? 0 : 1; }

private:
    std::filesystem::path root;
    bool allWritten = true;
};

// The data folder a program was given as its one argument, or an empty
// path (after a usage line on stderr) when it was given none.
std::filesystem::path DataFolderArgument(int argc, char** argv, const char* program);

} // namespace Kit
