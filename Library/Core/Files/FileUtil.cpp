/*
 * Finds a file's size from its pack entry if it has one, and opens the disk file only otherwise.
 */
#include "Library/Core/Files/FileUtil.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"

int FileUtil::FileLength(const char* path)
{
    FileSystem* fileSystem = FileSystem::Instance();
    if (const FileSystem::PackEntry found = fileSystem->FindPackEntry(fileSystem->ResolvePath(path)))
        return found.Entry().ContentSize();
    // Raw bypasses the preloader, so asking for a size uses up no queued copy.
    File* file = fileSystem->Open(path, "rb", FileSystem::Raw);
    if (file == nullptr) {
        Debug::Warning("FileUtil::FileLength: file not found: %s\n", path);
        return 0;
    }
    const int length = file->size();
    FileSystem::Close(file);
    return length;
}
