/*
 * Turns a converted image file into an Image by copying its pixel data unchanged. Decode reads the
 * header, maps the file's format number to an engine format and checks depth, size, palette count
 * and remaining length before it creates the image. The pixels come next in the stream and then,
 * for palette images, the entries that ReadPalette widens to four bytes. Other formats instead
 * take over the packed flag, which tells pixel access whether the layout is tiled.
 */
#include "Library/Graphics/Images/WiiLoader.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Images/PixelFormat.h"

#include <vector>

namespace {

constexpr uint8_t PackedFlag = 1;
constexpr uint8_t BigEndianFlag = 2;
constexpr int MaxPaletteEntries = 256;

struct Header
{
    uint32_t magicNumber = 0;
    int version = 0;
    bool useAlpha = false;
    int width = 0;
    int height = 0;
    int fileFormat = 0;
    int bpp = 0;
    uint8_t flags = 0;
    uint32_t paletteOffset = 0;
    int paletteColorCount = 0;
};

// The reads must keep the file's order, since each one moves the stream on; unused fields are read
// to stay aligned with the ones after them.
Header ReadHeader(ByteStream& in)
{
    Header h;
    h.magicNumber = in.ReadUInt32(); // any is accepted
    h.version = in.ReadUInt8(); // any is accepted
    h.useAlpha = in.ReadUInt8() != 0;
    h.width = in.ReadUInt16();
    h.height = in.ReadUInt16();
    h.fileFormat = in.ReadUInt8();
    h.bpp = in.ReadUInt8();
    h.flags = in.ReadUInt8();
    h.paletteOffset = in.ReadUInt32(); // not used: the palette always follows the pixels
    h.paletteColorCount = in.ReadUInt16();
    return h;
}

// The engine format of a file format, or PixelFormat::None.
int EngineFormat(int fileFormat)
{
    // The first element fills the unused number 0, so a file format indexes the table directly: 3
    // gives Rgb444A3. The range test below comes before the indexing.
    static constexpr int formats[] = { PixelFormat::None, PixelFormat::Palette8, PixelFormat::R5G6B5,
        PixelFormat::Rgb444A3, PixelFormat::A8R8G8B8, PixelFormat::Dxt1, PixelFormat::Dxt3, PixelFormat::Dxt5 };
    return fileFormat >= 1 && fileFormat <= 7 ? formats[fileFormat] : PixelFormat::None;
}

// Entries (b0, b1, b2) become blue b0, green b1, red b2 in a little-endian
// file and the other way round in a big-endian one; alpha is opaque.
void ReadPalette(ByteStream& in, const Header& h, Image& image)
{
    const bool bigEndian = h.flags & BigEndianFlag;
    // Decode has limited the count to 256, so the entries fit the image's palette; entries past
    // the count are left as Create made them.
    std::vector<uint8_t> entries(size_t(h.paletteColorCount) * 3);
    in.ReadBytes(entries.data(), int(entries.size()));
    uint8_t* palette = image.GetPalette();
    for (int i = 0; i < h.paletteColorCount; ++i) {
        const uint8_t* from = &entries[size_t(i) * 3];
        uint8_t* to = palette + size_t(i) * 4;
        // The bytes 10, 20, 30 give blue 10, green 20, red 30 in a little-endian file, and blue
        // 30, green 20, red 10 in a big-endian one.
        to[0] = bigEndian ? from[2] : from[0];
        to[1] = from[1];
        to[2] = bigEndian ? from[0] : from[2];
        to[3] = 255;
    }
}

} // namespace

void WiiLoader::DumpHeader(std::span<const uint8_t> file, const char* path)
{
    ByteStream in(const_cast<uint8_t*>(file.data()), int(file.size()), false);
    const Header h = ReadHeader(in);
    Debug::Print("ImageReadWii: %s\n", path);
    Debug::Print("  magicNumber %d\n", int(h.magicNumber));
    Debug::Print("  version %d\n", h.version);
    Debug::Print("  useAlpha %d\n", h.useAlpha ? 1 : 0);
    Debug::Print("  width %d\n", h.width);
    Debug::Print("  height %d\n", h.height);
    Debug::Print("  format %d\n", h.fileFormat);
    Debug::Print("  bpp %d\n", h.bpp);
    Debug::Print("  Flags: %X\n", unsigned(h.flags));
    Debug::Print((h.flags & PackedFlag) ? "  isPacked true\n" : "  isPacked false\n");
    Debug::Print((h.flags & BigEndianFlag) ? "  isBigEndian true\n" : "  isBigEndian false\n");
    Debug::Print("  paletteOffset %d\n", int(h.paletteOffset));
    Debug::Print("  paletteColorCount %d\n", h.paletteColorCount);
}

std::unique_ptr<Image> WiiLoader::Load(const char* path) const
{
    return ImageReader::LoadWith(path, Decode);
}

std::unique_ptr<Image> WiiLoader::Decode(std::span<const uint8_t> file, const char* path)
{
    const auto refuse = [path](const char* why) {
        ImageReader::Refuse("WiiLoader", path, why);
        return nullptr;
    };
    ByteStream in(const_cast<uint8_t*>(file.data()), int(file.size()), false);
    const Header h = ReadHeader(in);
    if (in.HasError()) {
        return refuse("is shorter than its header");
    }
    const int format = EngineFormat(h.fileFormat);
    if (format == PixelFormat::None) {
        return refuse(String::FromFormat("has the unknown format %d", h.fileFormat).CStr());
    }
    // The size below is computed from the file's own depth, so it has to agree with the engine
    // format that Create is given.
    if (h.bpp != PixelFormat::BitsPerPixel(format)) {
        return refuse(String::FromFormat("has %d bits per pixel for format %d", h.bpp, h.fileFormat).CStr());
    }
    if (h.width < 1 || h.height < 1 || h.width > ImageReader::MaxSide || h.height > ImageReader::MaxSide) {
        return refuse(String::FromFormat("has an impossible size of %dx%d", h.width, h.height).CStr());
    }
    const bool palette = format == PixelFormat::Palette8;
    // Only palette images look at the count; in other formats the field may hold anything.
    if (palette && h.paletteColorCount > MaxPaletteEntries) {
        return refuse(String::FromFormat("has a palette of %d entries", h.paletteColorCount).CStr());
    }
    // Computed in 64 bits, as depth times both sides can exceed an int. A 64 x 64 DXT1 image gives
    // 4 * 64 * 64 / 8 = 2048 bytes.
    const int64_t pixelBytes = int64_t(h.bpp) * h.width * h.height / 8;
    const int64_t paletteBytes = palette ? int64_t(h.paletteColorCount) * 3 : 0;
    // Checking pixels and palette together before Create means a short file never causes an
    // allocation, and the reads below need no error checks.
    if (in.GetSize() - in.GetPosition() < pixelBytes + paletteBytes) {
        return refuse("is too short for its size");
    }
    auto image = std::make_unique<Image>();
    // The header's alpha flag is ignored for palette images, whose entries are all made opaque.
    image->Create(h.width, h.height, format, !palette && h.useAlpha, PaletteFormat::Unset);
    // The division can come out as 0, as for a 1 x 1 DXT1 image (4 / 8), and then there is nothing
    // to read.
    if (pixelBytes > 0) {
        in.ReadBytes(image->GetPixels(), int(pixelBytes));
    }
    if (palette) {
        // Must follow the pixel read: the entries are taken from wherever the stream stands, not
        // from the header's offset.
        ReadPalette(in, h, *image);
        return image;
    }
    image->SetPacked(h.flags & PackedFlag);
    // Pixel words are little-endian on this platform either way.
    if ((h.flags & BigEndianFlag) && !PixelFormat::IsBlockCompressed(format)) {
        Debug::Print("Switch endian!\n");
    }
    return image;
}
