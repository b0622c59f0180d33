/*
 * Turns an image path into a decoded image and chooses between the project and common copies of a
 * file. Load picks a loader by extension, and a loader can hand its decoder to LoadWith, which
 * reads the file into memory and passes on the bytes. Failures come back as a null image, so
 * callers must test the result. ResolveProjectPath only picks a path and loads nothing.
 */
#include "Library/Graphics/Images/ImageReader.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/TGALoader.h"
#include "Library/Graphics/Images/WiiLoader.h"
#include "Library/Platform/System/PlatformHooks.h"

#include <cstring>
#include <memory>
#include <span>
#include <strings.h>
#include <vector>

namespace {

// A 32-bit image of the largest side plus headers and palettes.
constexpr int MaxFileBytes = ImageReader::MaxSide * ImageReader::MaxSide * 4 + 4096;

bool StartsWithNoCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

std::unique_ptr<Image> ImageReader::Load(const char* path) const
{
    // An image file is read whole, decoded and dropped.
    BeginLoading(true);
    std::unique_ptr<Image> image = LoadByExtension(path);
    // LoadByExtension has several exits, so the pair of calls stands around it and loading is
    // ended whichever one is taken.
    EndLoading();
    return image;
}

std::unique_ptr<Image> ImageReader::LoadByExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr) {
        Refuse("ImageReader", path, "has no extension");
        return nullptr;
    }
    // Compares only the start of the extension, so numbered files match too. An unknown extension
    // falls through to null without a log line, unlike a path with no dot.
    if (StartsWithNoCase(dot, ".tga")) {
        return TGALoader::Instance()->Load(path);
    }
    if (StartsWithNoCase(dot, ".wii") || StartsWithNoCase(dot, ".pc")) {
        return WiiLoader::Instance()->Load(path);
    }
    return nullptr;
}

String ImageReader::ResolveProjectPath(const char* path) const
{
    const FileSystem& files = *FileSystem::Instance();
    const String expanded = files.ResolvePath(path);
    const String common = files.ResolvePath("<CP>/");
    const String project = files.ResolvePath("<PP>/");
    // Suppose the prefixes resolve to "data/common/" and "data/". Then "data/common/grass.tga" is
    // first looked for as "data/grass.pc". Failing that, it is returned unchanged; without the
    // test below it would become "data/common/common/grass.tga". A project path "data/tree.tga"
    // without a converted copy becomes "data/common/tree.tga".
    String candidate = expanded;
    candidate.ReplaceNoCase(common, project, 0, false);
    candidate.Replace(".tga", ".pc", 0, false);
    if (FileSystem::Instance()->Exists(candidate.CStr())) {
        return candidate;
    }
    // A path already in the common folder stays there, also when that
    // folder lies inside the project folder (data and data\common).
    if (StartsWithNoCase(expanded.CStr(), common.CStr())) {
        return expanded;
    }
    String fallback = expanded;
    fallback.ReplaceNoCase(project, common, 0, false);
    return fallback;
}

std::unique_ptr<Image> ImageReader::LoadWith(const char* path, Decoder decode)
{
    File* file = FileSystem::Instance()->Open(path, "rb", FileSystem::Normal);
    if (file == nullptr) {
        return nullptr;
    }
    const int size = file->size();
    // Not cleared first: the read fills it, or it is not used.
    std::unique_ptr<uint8_t[]> bytes;
    // The size is checked before allocating, so a bad size cannot ask for a huge buffer. A read
    // shorter than size also counts as a failure.
    bool read = size >= 0 && size <= MaxFileBytes;
    if (read) {
        bytes = std::make_unique_for_overwrite<uint8_t[]>(size_t(size));
        read = file->read(bytes.get(), size) == size;
    }
    FileSystem::Close(file);
    if (!read) {
        Refuse("ImageReader", path, "cannot be read whole");
        return nullptr;
    }
    // The buffer is freed on return, so the decoder must copy whatever it keeps from the span.
    return decode(std::span<const uint8_t>(bytes.get(), size_t(size)), path);
}

void ImageReader::Refuse(const char* loader, const char* path, const char* why)
{
    // The path is passed as an argument, not as part of the format, so a percent sign in it is
    // printed as it is. Callers must still return null themselves.
    Debug::Warning("%s: '%s' %s, not loaded\n", loader, path, why);
}
