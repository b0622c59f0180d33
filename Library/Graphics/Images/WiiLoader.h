// Reads the engine's converted image files (".wii", and ".pc" in the
// project folder): a 19-byte header and then the pixel data in an engine
// pixel format, ready for a texture without decoding; palette images end
// with their 3-byte palette entries.
//
// File formats 1 to 7 are 8-bit palette, R5G6B5, the 16-bit 4-4-4 colour
// with 3-bit alpha, 32-bit, DXT1, DXT3 and DXT5; any other gives no image.
// A damaged file (short data, a bit depth that does not match the format,
// more than 256 palette entries, a side of 0 or above ImageReader::MaxSide)
// gives no image and a log line. The header is little-endian whatever the
// file's big-endian flag says; that flag only reverses palette entries.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <cstdint>
#include <memory>
#include <span>

class Image;

class WiiLoader : public Singleton<WiiLoader>
{
public:
    std::unique_ptr<Image> Load(const char* path) const;
    // The same over the bytes of a whole file; path only names it in logs.
    static std::unique_ptr<Image> Decode(std::span<const uint8_t> file, const char* path);
    // The parsed header of a file, field by field, on the console.
    static void DumpHeader(std::span<const uint8_t> file, const char* path);

private:
    friend class Singleton<WiiLoader>;
    WiiLoader() = default;
};
