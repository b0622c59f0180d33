// A folder for the readers that take their input from disk: made on first
// use in the working folder, emptied and removed when the program ends,
// whether it runs as a fuzzer or replays a corpus. Its path is relative, as
// the file system wants the folders behind its aliases. Header only, so that
// each target's own folder stays its whole source.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchFolder
{
public:
    // The one folder of this run.
    static const std::filesystem::path& Path()
    {
        static const ScratchFolder folder;
        return folder.path;
    }

    // Writes the bytes as the file name below the folder and returns its
    // full path; an empty path when the file cannot be written.
    static std::string Write(const char* name, const uint8_t* data, size_t size)
    {
        const std::filesystem::path file = Path() / name;
        FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr)
            return {};
        const bool written = std::fwrite(data, 1, size, out) == size;
        return std::fclose(out) == 0 && written ? file.string() : std::string();
    }

    // Removes the file if it is there.
    static void Remove(const char* name)
    {
        std::error_code ignored;
        std::filesystem::remove(Path() / name, ignored);
    }

private:
    ScratchFolder()
    {
        std::string pattern = "fuzz-scratch-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};
