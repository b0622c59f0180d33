/*
 * Serves reads from a slice of a shared source file by keeping its own position and turning it
 * into a source offset on each read.
 */
#include "Library/Core/Files/DataFile.h"

#include "Library/Core/Base/Debug.h"

#include <algorithm>

DataFile::DataFile(File* source, int offset, int size)
    : source(source)
    , windowOffset(offset)
    , windowSize(std::max(size, 0))
{
}

DataFile::~DataFile()
{
    Debug::Print("DataFile closed!!!\n");
}

int DataFile::read(void* destination, int count)
{
    // A position seeked outside the window reads nothing.
    if (position < 0 || position >= windowSize || count <= 0)
        return 0;
    // The source's own position may have been moved by another user since the last call, so it is
    // set again before each read.
    source->seek(windowOffset + position, FromStart);
    const int got = std::max(source->read(destination, std::min(count, windowSize - position)), 0);
    position += got;
    return got;
}

void DataFile::seek(int offset, int origin)
{
    if (!SeekTarget(offset, origin, position)) {
        Debug::ShowMessageBox("DataFile::seek unknown mode(%d)\n", origin);
        return;
    }
    source->seek(windowOffset + position, FromStart);
}
