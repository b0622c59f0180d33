// Reads image files into images and decides which copy of an image file the
// program uses.
//
// The reader is chosen by the text after the last "." of the path: ".tga"
// (also "grass.tga1", the numbered mip-level files) goes to TGALoader,
// ".wii" and ".pc" to WiiLoader; anything else gives no image. A converted
// ".pc" file in the project folder takes the place of a ".tga" file in the
// common folder (ResolveProjectPath). Damaged files give no image and a
// log line naming the file; missing ones give no image quietly, since the
// texture manager reports those.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <cstdint>
#include <memory>
#include <span>

class Image;

class ImageReader : public Singleton<ImageReader>
{
public:
    std::unique_ptr<Image> Load(const char* path) const;
    // The path under which the program looks for the image.
    String ResolveProjectPath(const char* path) const;
    std::unique_ptr<Image> LoadResolved(const char* path) const { return Load(ResolveProjectPath(path).CStr()); }

    // Largest side an image file may have; bigger ones are refused as damaged.
    static constexpr int MaxSide = 8192;

    // Reads the whole file through the file system and decodes it; no image
    // when it cannot be read or is larger than any image file could be.
    using Decoder = std::unique_ptr<Image> (*)(std::span<const uint8_t> file, const char* path);
    static std::unique_ptr<Image> LoadWith(const char* path, Decoder decode);
    // Logs why a file is refused.
    static void Refuse(const char* loader, const char* path, const char* why);

private:
    friend class Singleton<ImageReader>;
    ImageReader() = default;
    static std::unique_ptr<Image> LoadByExtension(const char* path);
};
