// The entries of one folder on disk, as the system lists them.
//
// Engine paths keep their Windows form; "\" becomes "/" here, the folder is
// found whatever its letter case (see DiskPathResolver), and an empty folder
// path means the working folder. Nothing here prints.
#pragma once

#include <string>
#include <vector>

namespace Platform {

struct DirectoryEntry
{
    std::string name;
    bool isFolder = false;
};

// False when the folder cannot be read. The entries "." and ".." are left
// out; the order is the system's.
bool ReadDirectory(const char* engineFolder, std::vector<DirectoryEntry>& entries);

} // namespace Platform
