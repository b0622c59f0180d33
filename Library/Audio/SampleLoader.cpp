/*
 * Finds sound files by extension and reads them whole into memory. The existence check and the
 * path share one rule, that a name with no '.' anywhere gets the extension added, so the file
 * checked is the file read.
 */
#include "Library/Audio/SampleLoader.h"

#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/FileUtil.h"

#include <cstdlib>
#include <cstring>

bool SampleLoader::CanLoadWithExtension(const char* fileName, const char* extension)
{
    const String name = fileName;
    if (name.Find('.') < 0)
        return FileSystem::Instance()->Exists(PathWithExtension(fileName, extension).CStr());
    // Only the last three characters are compared, so "hit.ogg" gives "OGG"; the extension passed
    // in must be upper case to match.
    String ending = name.Right(3);
    ending.MakeUpper();
    return ending == extension && FileSystem::Instance()->Exists(fileName);
}

String SampleLoader::PathWithExtension(const char* fileName, const char* extension)
{
    String path = fileName;
    if (path.Find('.') < 0) {
        path += ".";
        path += extension;
    }
    return path;
}

uint8_t* SampleLoader::ReadWholeFile(const String& path, int& length, bool& outOfMemory)
{
    outOfMemory = false;
    length = FileUtil::FileLength(path.CStr());
    if (length <= 0)
        return nullptr;
    File* file = FileSystem::Instance()->OpenRead(path.CStr(), FileSystem::Whole);
    if (file == nullptr)
        return nullptr;
    auto* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    outOfMemory = bytes == nullptr;
    // A short read counts as failure: the block is freed and null returned, with outOfMemory
    // false.
    const int got = bytes != nullptr ? file->read(bytes, length) : 0;
    FileSystem::Close(file);
    if (bytes != nullptr && got != length) {
        std::free(bytes);
        return nullptr;
    }
    return bytes;
}
