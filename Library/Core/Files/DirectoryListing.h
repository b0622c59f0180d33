// DirectoryListing: the names of the disk files that match a wildcard path
// such as "<folder>\icons\*.bmp".
//
// "*" stands for any run of characters and "?" for one; the match ignores
// letter case. Folders never match. The directory part of the pattern (up to
// its last "\") is kept, so GetPath gives each file's full path. The names
// come in the order the system lists them. Only disk files are listed, never
// the contents of data packs.
#pragma once

#include "Library/Core/Base/String.h"

#include <vector>

class DirectoryListing
{
public:
    // False when nothing matches; names are then empty and the directory is
    // the one of the last successful listing.
    bool List(const char* pattern);

    int GetCount() const { return static_cast<int>(names.size()); }
    String GetName(int index) const { return names[index]; }
    String GetPath(int index) const { return directory + names[index]; }
    const String& GetDirectory() const { return directory; }

    // Whether name matches the wildcard pattern, without regard to case.
    static bool Matches(const char* pattern, const char* name);

private:
    String directory;
    std::vector<String> names;
};
