// A window onto a byte range of another file.
//
// The window starts at an offset of its source and is size bytes long;
// positions are counted from the window's start, and reads are cut at its
// end. The source stays its owner's: a DataFile neither opens nor closes it,
// and must not outlive it. Windows are read-only: writes move nothing.
#pragma once

#include "Library/Core/Files/File.h"

class DataFile : public File
{
public:
    DataFile(File* source, int offset, int size);
    ~DataFile() override;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool open(const char* name, const char* mode) override { return true; }
    bool close() override { return true; }
    bool isOpen() override { return true; }
    int read(void* destination, int count) override;
    int write(const void* source, int count) override { return 0; }
    bool eof() override { return position >= windowSize; }
    int tell() override { return position; }
    void seek(int offset, int origin) override;
    int size() override { return windowSize; }
    int blockSize() override { return 1; }

private:
    File* source;
    int windowOffset;
    int windowSize;
    int position = 0;
};
