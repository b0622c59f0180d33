// A read buffer in front of a large file.
//
// Reads are served from one buffer that is refilled from the source in whole
// blocks; a seek inside the buffered range costs no read of the source. The
// BufferedFile owns its source: close closes and deletes it. Writes go
// straight to the source and answer 0, leaving this file's position and
// buffer alone. The size is the source's size when the file was built.
#pragma once

#include "Library/Core/Files/File.h"

class BufferedFile : public File
{
public:
    // bufferSize and sourceBlockSize are in bytes; the block size is a power of
    // two that the source reads in.
    BufferedFile(File* source, int bufferSize, int sourceBlockSize);
    ~BufferedFile() override;
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    bool open(const char* name, const char* mode) override { return false; }
    bool close() override;
    bool isOpen() override { return source != nullptr && source->isOpen(); }
    int read(void* destination, int count) override;
    int write(const void* source, int count) override;
    bool eof() override { return position >= fileSize; }
    int tell() override { return position; }
    void seek(int offset, int origin) override;
    int size() override { return fileSize; }
    int blockSize() override { return 1; }

    // Reads without copying: a pointer into the buffer at the position, with
    // available set to the bytes there (at most count; 0 at the end of the
    // file). The buffer is refilled first when it is used up, and the
    // position moves past the bytes handed out. The pointer stays good until
    // the next read or seek.
    const unsigned char* readInPlace(int count, int& available);

private:
    void Refill();

    File* source;
    int fileSize;
    int position = 0;
    int bufferSize;
    int sourceBlockSize;
    unsigned char* allocation;
    unsigned char* buffer;
    int cursor = 0;
    int valid = 0;
    int bufferOffset = 0;
};
