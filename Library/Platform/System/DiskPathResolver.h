// Where engine paths meet the disk.
//
// Engine paths keep their Windows form: "\" separators and any letter case.
// Only here does "\" become "/", and when the exact path does not exist each
// component is matched, letter case aside (code page 1252), against the
// listing of its folder, so data files are found however the code spells
// them. Listings are cached; a miss reads the folder again once, so files
// made since the listing are found too. Components that match nothing are
// kept as given, so a file about to be created keeps the name asked for.
//
// Names that come from data must stay inside the content roots that the
// program's path aliases name: StaysInsideRoots refuses a ".." component,
// an absolute path and a drive letter. It only judges the text; the caller
// logs the refusal.
#pragma once

#include <string>

class DiskPathResolver
{
public:
    static std::string ToSystemPath(const char* enginePath);
    static bool StaysInsideRoots(const char* name);
};
