/*
 * Moves bytes in and out of a block of fixed size, with Available cutting each count to what
 * remains after the position. The functions that make memory files hand their block to setBuffer,
 * which resets the spare byte count through close, so they set that count afterwards.
 * ReadLineInPlace writes terminators into the contents themselves, so reading by lines changes the
 * data.
 */
#include "Library/Core/Files/MemFile.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/Platform.h"

#include <cstdint>

MemFile::~MemFile()
{
    close();
}

// Only the owned block is freed, a foreign buffer is just let go. Closing again does no harm, as
// the pointer is null by then.
bool MemFile::close()
{
    delete[] ownedBlock;
    ownedBlock = nullptr;
    data = nullptr;
    fileSize = 0;
    position = 0;
    spareBytes = 0;
    return true;
}

int MemFile::Available(int count) const
{
    if (position < 0 || position >= fileSize || count <= 0)
        return 0;
    // At size 10 and position 8 a count of 5 becomes 2. Comparing with the remainder instead of
    // adding to the position keeps a huge count from overflowing.
    return count < fileSize - position ? count : fileSize - position;
}

int MemFile::read(void* destination, int count)
{
    const int n = Available(count);
    MemoryCopy(destination, data + position, static_cast<unsigned>(n));
    position += n;
    return n;
}

int MemFile::write(const void* source, int count)
{
    const int n = Available(count);
    MemoryCopy(data + position, source, static_cast<unsigned>(n));
    position += n;
    return n;
}

void MemFile::seek(int offset, int origin)
{
    SeekTarget(offset, origin, position);
}

bool MemFile::setBuffer(void* buffer, int bufferSize, unsigned char* block)
{
    // Frees the block held so far, so the new buffer must not lie inside it.
    close();
    data = static_cast<unsigned char*>(buffer);
    fileSize = bufferSize > 0 ? bufferSize : 0;
    ownedBlock = block;
    return true;
}

MemFile* MemFile::clone() const
{
    // The extra byte is the spare one noted below.
    unsigned char* copy = new unsigned char[fileSize + 1];
    MemoryCopy(copy, data, static_cast<unsigned>(fileSize));
    MemFile* twin = new MemFile;
    twin->setBuffer(copy, fileSize, copy);
    twin->spareBytes = 1;
    return twin;
}

MemFile* CreateAlignedMemFile(File& file, int size)
{
    if (size < 0)
        size = file.size();
    const int block = file.blockSize() > 0 ? file.blockSize() : 1;
    // For 10 bytes in blocks of 4 this gives 12, and 16 are allocated. Aligning skips at most 3 of
    // them, so at least one byte stays free after the rounded contents.
    const int rounded = (size + block - 1) / block * block;
    // With a block size of 1 the extra block is the spare byte.
    unsigned char* allocation = new unsigned char[block + rounded];
    const uintptr_t address = reinterpret_cast<uintptr_t>(allocation);
    // The outer remainder turns a skip of a whole block into 0 when the address is aligned
    // already.
    unsigned char* aligned = allocation + (block - address % block) % block;
    MemFile* memory = new MemFile;
    memory->setBuffer(aligned, size, allocation);
    memory->spareBytes = 1;
    return memory;
}

MemFile* CreateMemFile(int size, int spareBytes)
{
    unsigned char* block = new unsigned char[static_cast<size_t>(size) + static_cast<size_t>(spareBytes)]();
    MemFile* memory = new MemFile;
    memory->setBuffer(block, size, block);
    memory->spareBytes = spareBytes;
    return memory;
}

char* ReadLineInPlace(MemFile& file, int maxLength)
{
    const int start = file.tell();
    if (start < 0 || start >= file.size() || maxLength <= 0)
        return nullptr;
    char* line = reinterpret_cast<char*>(file.Data()) + start;
    const int available = file.size() - start;
    const int scanned = maxLength < available ? maxLength : available;
    int consumed = 0;
    const int end = FindLineEnd(line, scanned, available, consumed);
    if (end >= 0) {
        line[end] = '\0';
        file.seek(start + consumed, File::FromStart);
        return line;
    }
    // The terminator would land just past the contents, which only a spare byte allows.
    if (scanned == available && !file.HasSpareByte()) {
        Debug::Error("ReadLineInPlace: last line has no line end and the buffer no room to end it\n");
        return nullptr;
    }
    line[scanned] = '\0';
    // With maxLength 3, "abcdef" yields "abc", the terminator replaces "d" and the next line
    // starts at "e". At the end of the contents the terminator sits in the spare byte and nothing
    // is skipped.
    file.seek(start + scanned + (scanned < available ? 1 : 0), File::FromStart);
    return line;
}
