/*
 * Turns the positionless reads and writes of SystemFile into a sequential file. read is startRead
 * followed by finishRead: the first does the transfer and keeps its byte count in lastReadCount,
 * the second adds that count to position and hands it back.
 */
#include "Library/Core/Files/StdFile.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/DiskPathResolver.h"

#include <climits>
#include <cstring>

bool StdFile::open(const char* name, const char* mode)
{
    close();
    if (name == nullptr || name[0] == '\0')
        return false;
    SystemFile::Access access = SystemFile::Access::Write;
    // 'a' is tested before 'r', and a mode with neither means Write.
    if (std::strchr(mode, 'a') != nullptr)
        access = SystemFile::Access::Append;
    else if (std::strchr(mode, 'r') != nullptr)
        access = SystemFile::Access::Read;
    position = 0;
    if (!handle.Open(name, access)) {
        Debug::Print("WARNING!!! Couldn't create file: %s %d\n", DiskPathResolver::ToSystemPath(name).c_str(),
            handle.LastError());
        return false;
    }
    return true;
}

bool StdFile::close()
{
    handle.Close();
    lastReadCount = 0;
    return true;
}

int StdFile::read(void* destination, int count)
{
    if (!startRead(destination, position, count))
        return 0;
    return finishRead();
}

int StdFile::write(const void* source, int count)
{
    const int written = handle.WriteAt(source, count, position);
    position += written;
    return written;
}

void StdFile::seek(int offset, int origin)
{
    SeekTarget(offset, origin, position);
}

int StdFile::size()
{
    const int64_t bytes = handle.Size();
    // Sizes beyond int are reported as INT_MAX instead of wrapping negative.
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

bool StdFile::startRead(void* buffer, int offset, int length)
{
    if (!handle.IsOpen())
        return false;
    // position does not move until finishRead.
    lastReadCount = handle.ReadAt(buffer, length, offset);
    return true;
}

int StdFile::finishRead()
{
    position += lastReadCount;
    const int count = lastReadCount;
    // Cleared so that a second finishRead returns 0 and does not advance position again.
    lastReadCount = 0;
    return count;
}
