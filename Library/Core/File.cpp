/*
 * Line reading, formatted writing and an existence test, which keep no state between calls.
 */
#include "Library/Core/File.h"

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

// Reads ahead up to capacity bytes, then seeks back to just behind the line end. The buffer needs
// capacity + 1 bytes, as a full read puts the NUL at buffer[capacity].
char* ReadLine(File& file, char* buffer, int capacity)
{
    const int start = file.tell();
    const int got = file.read(buffer, capacity > 0 ? capacity : 0);
    const int count = got > 0 ? got : 0;
    for (int i = 0; i < count; ++i) {
        if (IsLineEnd(buffer[i])) {
            // For "ab\r\ncd", i is 2 and consumed is 4, so the next read starts at "cd".
            const int consumed = i + 1 < count && IsLineEnd(buffer[i + 1]) ? i + 2 : i + 1;
            buffer[i] = '\0';
            file.seek(start + consumed, File::FromStart);
            return buffer;
        }
    }
    buffer[count] = '\0';
    return buffer;
}

int FilePrintf(File& file, const char* format, ...)
{
    char text[8192];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return file.write(text, static_cast<int>(std::strlen(text)));
}

bool FileExistsOnDisk(const char* path)
{
    return SystemFile::Exists(path);
}
