/*
 * Splits a wildcard path into folder and name pattern, reads the folder and keeps the names that
 * match.
 */
#include "Library/Core/Files/DirectoryListing.h"

#include "Library/Core/Base/TextHelpers.h"
#include "Library/Platform/System/Directory.h"

#include <cstring>

bool DirectoryListing::List(const char* pattern)
{
    names.clear();
    const char* lastSlash = std::strrchr(pattern, '\\');
    // For "icons\*.bmp" the folder becomes "icons\", with its separator kept so that GetPath can
    // simply join the two; a pattern without a separator leaves it empty.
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
    return WildcardMatchNoCase(pattern, name);
}
