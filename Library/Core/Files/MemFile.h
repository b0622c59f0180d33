// A whole file held in memory.
//
// The data may belong to the MemFile (an owned block, freed on close and on
// destruction) or to someone else. Reads and writes are cut at the size: a
// memory file never grows. Files made by CreateAlignedMemFile and clone keep
// one spare byte after the contents, those of CreateMemFile as many as asked
// for; ReadLineInPlace terminates a last line without a line end there.
#pragma once

#include "Library/Core/Files/File.h"

class MemFile : public File
{
public:
    MemFile() = default;
    ~MemFile() override;
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;

    bool open(const char* name, const char* mode) override { return false; }
    bool close() override;
    bool isOpen() override { return data != nullptr; }
    int read(void* destination, int count) override;
    int write(const void* source, int count) override;
    bool eof() override { return position >= fileSize; }
    int tell() override { return position; }
    void seek(int offset, int origin) override;
    int size() override { return fileSize; }
    int blockSize() override { return 1; }

    // ownedBlock, when not null, was made with new unsigned char[] and holds
    // data; the file frees it.
    bool setBuffer(void* buffer, int bufferSize, unsigned char* ownedBlock);
    // A new memory file owning a copy of the data.
    MemFile* clone() const;

    unsigned char* Data() { return data; }
    bool HasSpareByte() const { return spareBytes > 0; }
    // Bytes of the buffer after the contents that the file may write into.
    int GetSpareBytes() const { return spareBytes; }

private:
    friend MemFile* CreateAlignedMemFile(File& file, int size);
    friend MemFile* CreateMemFile(int size, int spareBytes);

    int Available(int count) const;

    unsigned char* data = nullptr;
    unsigned char* ownedBlock = nullptr;
    int fileSize = 0;
    int position = 0;
    int spareBytes = 0;
};

// A memory file of size bytes (the file's size when size is negative) whose
// data start is aligned to the file's blockSize, with a spare byte after it.
// The contents are for the caller to read in.
MemFile* CreateAlignedMemFile(File& file, int size = -1);

// A memory file of size bytes owning a zeroed buffer with spareBytes more
// after the contents. The contents are for the caller to fill in.
MemFile* CreateMemFile(int size, int spareBytes);

// The next line of the memory file, terminated in place inside its buffer
// (no copy), or null at the end. Line ends are those of ReadLine. A line
// longer than maxLength is cut there: the character at the cut holds the
// terminator and the rest is the next line. A last line without a line end
// needs the spare byte; in a file without one it is refused with an error.
char* ReadLineInPlace(MemFile& file, int maxLength);
