// A write-only file that keeps what is written in memory, so that text
// formatted for a file (object settings) can be built whole and then
// written once, or read back without touching the disk.
#pragma once

#include "Library/Core/Files/File.h"

#include <string>

class TextBufferFile : public File
{
public:
    bool open(const char* name, const char* mode) override { return false; }
    bool close() override { return true; }
    bool isOpen() override { return true; }
    int read(void* destination, int count) override { return 0; }
    int write(const void* source, int count) override;
    bool eof() override { return true; }
    int tell() override { return size(); }
    void seek(int offset, int origin) override { }
    int size() override { return static_cast<int>(text.size()); }
    int blockSize() override { return 1; }

    const std::string& Text() const { return text; }

private:
    std::string text;
};
