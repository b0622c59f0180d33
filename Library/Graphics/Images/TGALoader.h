// Reads Truevision TGA files: colour-mapped (types 1 and 9, 8-bit indices,
// colour maps of 15-, 16-, 24- or 32-bit entries) and true-colour (types 2
// and 10, 24 or 32 bits), plain or run-length encoded. Colour-mapped files
// become 8-bit palette images with a 256-entry palette; true-colour files
// become 32-bit images (blue, green, red, alpha). Every image is stored top
// row first.
//
// Other types and depths give no image. A damaged file (short data, a
// colour map of more than 256 entries, runs that reach past the image, a
// side of 0 or above ImageReader::MaxSide) gives no image and a log line.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <cstdint>
#include <memory>
#include <span>

class File;
class Image;

class TGALoader : public Singleton<TGALoader>
{
public:
    std::unique_ptr<Image> Load(const char* path) const;
    // The same over the bytes of a whole file; path only names it in logs.
    static std::unique_ptr<Image> Decode(std::span<const uint8_t> file, const char* path);
    // The parsed header of a file, field by field, on the console.
    static void DumpHeader(std::span<const uint8_t> file, const char* path);

    // Writes a 32-bit image as an uncompressed true-colour file, top row
    // first, with 8 alpha bits. True only when everything was written; the
    // file is closed in every case.
    static bool Write(const Image& image, const char* path);
    // Writes the image's pixels, width x height x 4 bytes, to an open file;
    // true when all of them were written.
    static bool WritePixels(File& file, const Image& image);

private:
    friend class Singleton<TGALoader>;
    TGALoader() = default;
};
