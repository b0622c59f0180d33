// SampleLoader: turns one kind of sound file into PCM (a SampleData).
//
// Loader classes register by name in SampleLoaderFactory from a static
// initialiser ("OggLoader", "WavLoader"); the sample manager makes one of
// each and asks them in registry order which one takes a file. A file name
// is taken by the kind's extension in any letter case; a name without a
// '.' is tried with the kind's extension added (".OGG", ".WAV"). Loaders
// keep no state.
//
// Threads: main thread only (they read through the file system).
#pragma once

#include "Library/Audio/SampleData.h"
#include "Library/Core/Base/Factory.h"
#include "Library/Core/Base/String.h"

#include <cstdint>

class SampleLoader
{
public:
    virtual ~SampleLoader() = default;
    virtual bool CanLoad(const char* fileName) = 0;
    // False leaves out zeroed.
    virtual bool Load(const char* fileName, SampleData& out) = 0;

    // Shared with the stream sources, which find and read files the same way.
    // Whether the file has this extension (three upper-case letters) and
    // exists, or, without a '.', exists with ".<extension>" added.
    static bool CanLoadWithExtension(const char* fileName, const char* extension);
    // The file name, with ".<extension>" added when it has no '.'.
    static String PathWithExtension(const char* fileName, const char* extension);
    // The whole file in a std::malloc block (length in bytes), or null when
    // it is empty, missing or unreadable. outOfMemory tells the last apart.
    static uint8_t* ReadWholeFile(const String& path, int& length, bool& outOfMemory);
};

using SampleLoaderFactory = Factory<SampleLoader>;
