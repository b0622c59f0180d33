#include "Library/Core/Files/DirectoryListing.h"

#include "Library/Platform/System/Directory.h"

#include <cstring>

namespace {

char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool DirectoryListing::List(const char* pattern)
{
    names.clear();
    const char* lastSlash = std::strrchr(pattern, '\\');
    const char* namePattern = lastSlash != nullptr ? lastSlash + 1 : pattern;
    String folder;
    folder.Assign(pattern, namePattern);

    std::vector<Platform::DirectoryEntry> entries;
    if (!Platform::ReadDirectory(folder.CStr(), entries))
        return false;
    for (const Platform::DirectoryEntry& entry : entries) {
        if (!entry.isFolder && Matches(namePattern, entry.name.c_str()))
            names.emplace_back(entry.name.c_str());
    }
    if (names.empty())
        return false;
    directory = folder;
    return true;
}

bool DirectoryListing::Matches(const char* pattern, const char* name)
{
    // Greedy with one step back to the last "*": linear in practice and
    // never worse than pattern length times name length.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != '\0' && (*pattern == '?' || Folded(*pattern) == Folded(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}
