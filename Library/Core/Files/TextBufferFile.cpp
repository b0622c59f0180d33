/*
 * Appends written bytes to the string, ignoring counts below 1.
 */
#include "Library/Core/Files/TextBufferFile.h"

int TextBufferFile::write(const void* source, int count)
{
    if (count <= 0)
        return 0;
    text.append(static_cast<const char*>(source), static_cast<size_t>(count));
    return count;
}
