/*
 * Holds the seek arithmetic shared by file classes, and line reading and formatted writing built
 * on the virtual File calls.
 */
#include "Library/Core/Files/File.h"

#include "Library/Platform/System/SystemFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

int FindLineEnd(const char* bytes, int scanned, int available, int& consumed)
{
    for (int i = 0; i < scanned; ++i) {
        if (IsLineEnd(bytes[i])) {
            // In "ab\r\ncd" the line end is at 2 and consumed is 4, so the next line starts at
            // "cd".
            consumed = i + 1 < available && IsLineEnd(bytes[i + 1]) ? i + 2 : i + 1;
            return i;
        }
    }
    return -1;
}

bool File::SeekTarget(int offset, int origin, int& position)
{
    switch (origin) {
    case FromStart:
        position = offset;
        return true;
    case FromCurrent:
        position += offset;
        return true;
    case FromEnd:
        // The offset is added, so a negative one lands before the end.
        position = size() + offset;
        return true;
    default:
        return false;
    }
}

char* ReadLine(File& file, char* buffer, int capacity)
{
    const int start = file.tell();
    const int got = file.read(buffer, capacity > 0 ? capacity : 0);
    const int count = got > 0 ? got : 0;
    int consumed = 0;
    const int end = FindLineEnd(buffer, count, count, consumed);
    if (end < 0) {
        buffer[count] = '\0';
        return buffer;
    }
    buffer[end] = '\0';
    // The read went up to capacity bytes ahead, so the position is brought back to just after this
    // line's end.
    file.seek(start + consumed, File::FromStart);
    return buffer;
}

int FilePrintf(File& file, const char* format, ...)
{
    char text[8192];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // The length is taken from text because vsnprintf returns the uncut length when the output is
    // too long.
    return file.write(text, static_cast<int>(std::strlen(text)));
}

bool FileExistsOnDisk(const char* path)
{
    return SystemFile::Exists(path);
}
