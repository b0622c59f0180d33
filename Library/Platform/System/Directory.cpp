/*
 * Lists a folder in one pass: the engine path is resolved to a disk path, then each entry is
 * recorded with its name and whether it is a folder.
 */
#include "Library/Platform/System/Directory.h"

#include "Library/Platform/System/DiskPathResolver.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsFolder(const std::string& folder, const dirent& entry)
{
    // The listing's own type saves a stat call, but some file systems report it as unknown, and
    // for a link it does not describe the target.
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return entry.d_type == DT_DIR;
    struct stat status = {};
    const std::string path = folder + "/" + entry.d_name;
    // stat follows links, so a link to a folder counts as a folder and a dangling link does not.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

namespace Platform {

bool ReadDirectory(const char* engineFolder, std::vector<DirectoryEntry>& entries)
{
    // The folder is found whatever the letter case the code spells it in,
    // like every other data path.
    std::string folder = engineFolder[0] != '\0' ? DiskPathResolver::ToSystemPath(engineFolder) : ".";
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // Entries are appended; what the vector already held stays in front.
        entries.push_back({ entry->d_name, IsFolder(folder, *entry) });
    }
    ::closedir(directory);
    return true;
}

} // namespace Platform
