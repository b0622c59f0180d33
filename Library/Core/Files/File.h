// The abstract file through which every byte of the program is read or
// written, and the helpers that work over any file.
//
// Positions and sizes are signed 32-bit byte counts. Reads and writes answer
// the bytes actually moved and never reach past the end of what is there;
// seek only sets the position. blockSize is the granularity to which callers
// round read offsets and lengths and align their buffers; every file class
// of this program answers 1. Whoever receives a File from the file system
// owns it and ends it there.
#pragma once

#include "Library/Core/Base/String.h"

class File
{
public:
    enum SeekOrigin
    {
        FromStart = 0,
        FromCurrent = 1,
        FromEnd = 2,
    };

    virtual ~File() = default;
    // mode is a C file mode: containing 'a' appends, else 'r' reads, else the
    // file is written anew.
    virtual bool open(const char* name, const char* mode) = 0;
    virtual bool close() = 0;
    virtual bool isOpen() = 0;
    virtual int read(void* destination, int count) = 0;
    virtual int write(const void* source, int count) = 0;
    virtual bool eof() = 0;
    virtual int tell() = 0;
    virtual void seek(int offset, int origin) = 0;
    virtual int size() = 0;
    virtual int blockSize() = 0;

protected:
    // Moves position as a seek with this offset and origin does; false, with
    // position unchanged, for an unknown origin.
    bool SeekTarget(int offset, int origin, int& position);
};

// Reads one line of at most capacity characters into buffer, which holds
// capacity + 1 bytes and is always terminated. A line ends at '\n' or '\r';
// a second line-end character right after it is consumed too, so CR LF,
// LF CR and two line ends in a row count as one. The rest of an over-long
// line arrives as the next line. At the end of the file the line is empty.
char* ReadLine(File& file, char* buffer, int capacity);

// The line rule of ReadLine over bytes: the index of the first '\n' or '\r'
// among the first scanned bytes, or -1; consumed then counts the bytes of the
// line and its end, a second line-end character included when it lies
// within the available bytes.
int FindLineEnd(const char* bytes, int scanned, int available, int& consumed);

// Formats into 8,192 bytes (longer output is cut) and writes the characters.
// Returns the bytes written.
int FilePrintf(File& file, const char* format, ...) FENHAVEN_PRINTF(2);

// Whether the path names an existing file or folder on disk.
bool FileExistsOnDisk(const char* path);
