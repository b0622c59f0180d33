// A file on disk.
//
// Reads and writes address the file at the object's own position, so the
// same file can be read from several places. open fails with the console line
// "WARNING!!! Couldn't create file: <path> <error>", except for an empty path,
// which fails silently. Mode 'a' opens or creates the file and every write
// goes to its end. The asynchronous reads complete when they are started:
// the system reads through its own cache fast enough for the preloader, so
// poll is always true and finishRead never waits.
#pragma once

#include "Library/Core/Files/File.h"
#include "Library/Core/Files/IAsyncFile.h"
#include "Library/Platform/System/SystemFile.h"

class StdFile : public File, public IAsyncFile
{
public:
    StdFile() = default;
    ~StdFile() override = default;

    bool open(const char* name, const char* mode) override;
    bool close() override;
    bool isOpen() override { return handle.IsOpen(); }
    int read(void* destination, int count) override;
    int write(const void* source, int count) override;
    bool eof() override { return position >= size(); }
    int tell() override { return position; }
    void seek(int offset, int origin) override;
    int size() override;
    int blockSize() override { return readBlockSize; }

    bool startRead(void* buffer, int offset, int length) override;
    int finishRead() override;
    bool poll() override { return true; }
    bool isPending() override { return false; }

private:
    int readBlockSize = 1;
    int position = 0;
    int lastReadCount = 0;
    SystemFile handle;
};
