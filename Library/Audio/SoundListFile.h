// SoundListFile: the text files that pair names with sound files (the
// audio groups "<CP>\Sfx\<group>.txt" and the music list).
//
// Each line holds two names, each between double quotes; what follows the
// fourth quote is ignored. Lines under 3 characters, lines beginning with
// '#' and lines with fewer than four double quotes are skipped, and a line
// over 198 characters is dropped whole with a warning naming the file.
//
// Threads: main thread only (reads through the file system).
#pragma once

#include "Library/Core/Base/String.h"

#include <vector>

class SoundListFile
{
public:
    static constexpr int LineCapacity = 198;

    struct Entry
    {
        String name;
        String file;
    };

    // The entries of the file, in order; false (and none) when it cannot
    // be opened.
    static bool Read(const char* path, std::vector<Entry>& entries);
    // The two names of one line; false for a line that names none.
    static bool ParseLine(const char* line, String& name, String& file);
};
