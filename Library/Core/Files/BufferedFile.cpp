/*
 * Keeps a window of the source in an aligned buffer: bufferOffset is its place in the file, valid
 * the bytes held and cursor the next one to hand out. Both reads take from the window and call
 * Refill once cursor reaches valid. Seeking moves the cursor within the window or marks it empty,
 * which puts the refill off until the next read.
 */
#include "Library/Core/Files/BufferedFile.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/Platform.h"

#include <algorithm>
#include <cstdint>

BufferedFile::BufferedFile(File* source, int bufferSize, int sourceBlockSize)
    : source(source)
    , fileSize(source != nullptr ? source->size() : 0)
    , bufferSize(std::max(bufferSize, 1))
    , sourceBlockSize(std::max(sourceBlockSize, 1))
    , allocation(new unsigned char[this->bufferSize + this->sourceBlockSize])
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(allocation);
    // The start is moved up to a block boundary, for which the allocation has one block to spare.
    // With blocks of 512, address 1000 moves by 24 to 1024; the outer remainder turns a full block
    // into 0 for an address already aligned.
    buffer = allocation + (this->sourceBlockSize - address % this->sourceBlockSize) % this->sourceBlockSize;
}

BufferedFile::~BufferedFile()
{
    delete[] allocation;
}

bool BufferedFile::close()
{
    if (source != nullptr) {
        source->close();
        delete source;
        source = nullptr;
    }
    return true;
}

int BufferedFile::read(void* destination, int count)
{
    unsigned char* to = static_cast<unsigned char*>(destination);
    int copied = 0;
    while (copied < count) {
        if (cursor >= valid)
            Refill();
        const int k = std::min(count - copied, valid - cursor);
        // Refill brought nothing, at the end of the file or on a failed read, so the count so far
        // is returned.
        if (k <= 0)
            break;
        MemoryCopy(to + copied, buffer + cursor, static_cast<unsigned>(k));
        cursor += k;
        position += k;
        copied += k;
    }
    return copied;
}

const unsigned char* BufferedFile::readInPlace(int count, int& available)
{
    if (cursor >= valid)
        Refill();
    // Limited to what the buffer still holds, so fewer than count bytes does not mean the end of
    // the file.
    available = std::clamp(valid - cursor, 0, std::max(count, 0));
    const unsigned char* bytes = buffer + cursor;
    cursor += available;
    position += available;
    return bytes;
}

void BufferedFile::Refill()
{
    cursor = 0;
    valid = 0;
    if (source == nullptr || position < 0 || position >= fileSize)
        return;
    // The mask gives the remainder only for a power of two. With blocks of 2048, a buffer of 8192
    // and position 5000 in a large file, inBlock is 904, the read starts at 4096 and the cursor at
    // 904.
    const int inBlock = position & (sourceBlockSize - 1);
    const int wanted = std::min(fileSize - position, bufferSize - inBlock);
    bufferOffset = position - inBlock;
    source->seek(bufferOffset, FromStart);
    const int rounded = (inBlock + wanted + sourceBlockSize - 1) / sourceBlockSize * sourceBlockSize;
    // The last block of the file may be short; never read past the buffer.
    valid = std::max(source->read(buffer, std::min(rounded, bufferSize)), 0);
    // If the source delivers less than inBlock, cursor equals valid and the readers see an empty
    // buffer.
    cursor = std::min(inBlock, valid);
}

int BufferedFile::write(const void* from, int count)
{
    if (source != nullptr)
        source->write(from, count);
    return 0;
}

void BufferedFile::seek(int offset, int origin)
{
    if (!SeekTarget(offset, origin, position)) {
        Debug::ShowMessageBox("BufferedFile::seek unknown mode(%d)\n", origin);
        return;
    }
    // The source moves along because write goes to wherever it stands.
    if (source != nullptr)
        source->seek(position, FromStart);
    if (position >= bufferOffset && position < bufferOffset + valid)
        cursor = position - bufferOffset;
    else
        cursor = valid = 0;
}
