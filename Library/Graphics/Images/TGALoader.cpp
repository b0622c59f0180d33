/*
 * Decodes TGA bytes into images and writes 32-bit images back out. Decode parses the header, then
 * checks type, size, colour map and remaining length before it allocates pixels, because the later
 * steps rely on those limits. Colour-mapped files are unpacked into an index buffer, copied into a
 * palette image and flipped if needed; true-colour values go straight into the image through
 * TrueColorRows, which picks the row order as it writes. The run unpackers report failure as a
 * text, which Decode logs before it returns null.
 */
#include "Library/Graphics/Images/TGALoader.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Core/Files/File.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Images/PixelFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int HeaderBytes = 18;
constexpr int PaletteEntries = 256;
constexpr int PaletteBytes = PaletteEntries * 4;
constexpr uint8_t TopLeftOrigin = 0x20;
// The low four bits of the descriptor count the alpha bits per pixel; 0 means the fourth byte
// carries no alpha.
constexpr uint8_t AlphaBitsMask = 0x0F;
constexpr uint8_t RunFlag = 0x80;
constexpr int LongestRun = 128;

struct Header
{
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t firstEntryIndex = 0;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    int width = 0;
    int height = 0;
    uint8_t pixelDepth = 0;
    uint8_t descriptor = 0;

    bool IsColorMapped() const { return imageType == 1 || imageType == 9; }
    bool IsRunLength() const { return imageType == 9 || imageType == 10; }
    // Later steps count on this: colour-mapped files have one-byte indices, and true-colour values
    // are 3 or 4 bytes long.
    bool IsSupported() const
    {
        if (IsColorMapped()) {
            return pixelDepth == 8;
        }
        return (imageType == 2 || imageType == 10) && (pixelDepth == 24 || pixelDepth == 32);
    }
    // Rounds the bit count up to whole bytes: 256 entries of 24 bits give 768.
    int ColorMapBytes() const { return (colorMapLength * colorMapEntrySize + 7) / 8; }
};

// Each read moves the stream on, so the fields must be read in file order, 18 bytes in all,
// including the ones that are not used.
Header ReadHeader(ByteStream& in)
{
    Header h;
    h.idLength = in.ReadUInt8();
    h.colorMapType = in.ReadUInt8();
    h.imageType = in.ReadUInt8();
    h.firstEntryIndex = in.ReadUInt16(); // not used: entries are always placed from 0
    h.colorMapLength = in.ReadUInt16();
    h.colorMapEntrySize = in.ReadUInt8();
    h.xOrigin = in.ReadUInt16(); // not used
    h.yOrigin = in.ReadUInt16(); // not used
    h.width = in.ReadUInt16();
    h.height = in.ReadUInt16();
    h.pixelDepth = in.ReadUInt8();
    h.descriptor = in.ReadUInt8();
    return h;
}

// 15- and 16-bit entries hold 5 bits each of red, green and blue (the top
// bit is an attribute); they become four-byte entries as 16-bit textures do.
void ExpandSixteenBitEntries(std::vector<uint8_t>& table, int entries)
{
    // The entries grow from two bytes to four inside the same table, so the packed ones are copied
    // out first; otherwise the output would overwrite entries not yet read. Both buffers are then
    // wrapped as images one row high.
    std::vector<uint8_t> packed(table.begin(), table.begin() + entries * 2);
    Image from;
    from.Wrap(packed.data(), entries, 1, entries * 2, PixelFormat::X1R5G5B5, false);
    Image to;
    to.Wrap(table.data(), entries, 1, entries * 4, PixelFormat::A8R8G8B8, false);
    ImageExpandX1R5G5B5(from, to);
}

// The 256 four-byte entries of a colour map; 24-bit entries are spread out
// to blue, green, red and an opaque alpha, 15- and 16-bit ones decoded.
std::vector<uint8_t> ReadColorMap(ByteStream& in, const Header& h)
{
    std::vector<uint8_t> table(PaletteBytes, 0);
    for (int entry = 0; entry < PaletteEntries - 1; ++entry) {
        table[size_t(entry) * 4 + 3] = 255;
    }
    // Relies on Decode having limited the map to the table's 1024 bytes. Entries of 32 bits are in
    // their final form after this read.
    in.ReadBytes(table.data(), h.ColorMapBytes());
    if (h.colorMapEntrySize == 15 || h.colorMapEntrySize == 16) {
        ExpandSixteenBitEntries(table, h.colorMapLength);
    } else if (h.colorMapEntrySize == 24) {
        // Runs from the last entry down because source and target share the table. Entry 1 moves
        // from bytes 3-5 to bytes 4-7, which going upwards would destroy entry 2's source at bytes
        // 6-8 before it was read.
        for (int entry = PaletteEntries - 1; entry >= 0; --entry) {
            uint8_t* to = &table[size_t(entry) * 4];
            const uint8_t* from = &table[size_t(entry) * 3];
            // All three are read before any is written, since for the lowest entries the two
            // ranges overlap.
            const uint8_t blue = from[0], green = from[1], red = from[2];
            to[0] = blue;
            to[1] = green;
            to[2] = red;
            to[3] = 255;
        }
    }
    return table;
}

// Run-length packets: a header byte, then one value repeated (header & 0x7F)
// + 1 times when bit 7 is set, else header + 1 literal values. Packets may
// cross rows but never the end of the image. Null on success.
const char* UnpackRuns(ByteStream& in, int valueBytes, std::vector<uint8_t>& out)
{
    uint8_t value[4];
    size_t at = 0;
    while (at < out.size()) {
        const uint8_t header = in.ReadUInt8();
        const size_t count = size_t(header & 0x7F) + 1;
        // Tested before anything is stored, so neither branch can write past the buffer. With 10
        // of 12 one-byte values filled, header 0x82 asks for 3 more and is refused.
        if (at + count * size_t(valueBytes) > out.size()) {
            return "has a run that reaches past the image";
        }
        if (header & RunFlag) {
            in.ReadBytes(value, valueBytes);
            for (size_t i = 0; i < count; ++i, at += size_t(valueBytes)) {
                std::memcpy(&out[at], value, size_t(valueBytes));
            }
        } else {
            in.ReadBytes(&out[at], int(count) * valueBytes);
            at += count * size_t(valueBytes);
        }
        // Tested after each packet, so a file that is cut short ends the loop at once and its
        // partial output is dropped by the caller.
        if (in.HasError()) {
            return "ends inside its pixel data";
        }
    }
    return nullptr;
}

// Whether what is left of the file can hold the pixels at all, checked
// before anything of the image's size is allocated.
bool CanHoldPixels(const ByteStream& in, const Header& h, int valueBytes)
{
    const int64_t pixels = int64_t(h.width) * h.height;
    // A packet covers at most 128 pixels and takes at least a header and one value. For 300 pixels
    // of 24 bits that is 3 packets of 4 bytes, so 12 bytes is the least a run-length file can
    // have; a plain one needs 900.
    const int64_t least
        = h.IsRunLength() ? (pixels + LongestRun - 1) / LongestRun * (1 + valueBytes) : pixels * valueBytes;
    return in.GetSize() - in.GetPosition() >= least;
}

// Swaps rows from both ends towards the middle, in place; with an odd height the middle row stays
// where it is.
void FlipRows(Image& image)
{
    const size_t pitch = size_t(image.GetPitch());
    uint8_t* pixels = image.GetPixels();
    for (int top = 0, bottom = image.GetHeight() - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels + top * pitch, pixels + (top + 1) * pitch, pixels + bottom * pitch);
    }
}

// The indices are copied as one block, so this depends on the image's rows lying exactly width
// bytes apart.
std::unique_ptr<Image> PaletteImage(
    const Header& h, const std::vector<uint8_t>& palette, const std::vector<uint8_t>& indices)
{
    auto image = std::make_unique<Image>();
    image->Create(h.width, h.height, PixelFormat::Palette8, false, PaletteFormat::Unset);
    std::memcpy(image->GetPalette(), palette.data(), PaletteBytes);
    std::memcpy(image->GetPixels(), indices.data(), indices.size());
    return image;
}

// Takes a true-colour image's values in the file's order and writes them as
// four-byte pixels, the rows top first whatever order the file keeps them in.
struct TrueColorRows
{
    TrueColorRows(const Header& h, Image& image)
        : valueBytes(h.pixelDepth / 8)
        , keepAlpha(h.pixelDepth == 32 && (h.descriptor & AlphaBitsMask) != 0)
        , bottomUp(!(h.descriptor & TopLeftOrigin))
        , width(h.width)
        , height(h.height)
        , image(image)
        , to(RowStart(0))
    {
    }

    // The caller must not pass more values in total than the image has pixels, as Put does not
    // check for that; the same holds for Repeat.
    void Copy(const uint8_t* values, size_t count)
    {
        for (size_t i = 0; i < count; ++i, values += valueBytes) {
            Put(values[0], values[1], values[2], keepAlpha ? values[3] : 255);
        }
    }

    void Repeat(const uint8_t* value, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            Put(value[0], value[1], value[2], keepAlpha ? value[3] : 255);
        }
    }

    const size_t valueBytes;

private:
    void Put(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha)
    {
        to[0] = blue;
        to[1] = green;
        to[2] = red;
        to[3] = alpha;
        to += 4;
        // At the end of a row the target jumps to the next file row, which lies above the current
        // one in a bottom-up file. After the last row it stays put, so no row outside the image is
        // addressed.
        if (++x == width && ++row < height) {
            x = 0;
            to = RowStart(row);
        }
    }

    // Maps a row of the file to its place in the image: with height 4 and bottom-up order, file
    // row 0 goes to image row 3. Stepping by the pitch allows for padded rows.
    uint8_t* RowStart(int fileRow) const
    {
        return image.GetPixels() + size_t(bottomUp ? height - 1 - fileRow : fileRow) * size_t(image.GetPitch());
    }

    const bool keepAlpha;
    const bool bottomUp;
    const int width;
    const int height;
    Image& image;
    // Must be declared after bottomUp, height and image: members are initialised in declaration
    // order, and RowStart(0) reads those three.
    uint8_t* to;
    int x = 0;
    int row = 0;
};

// The alpha argument follows the pixel depth alone, even where TrueColorRows makes the alpha
// opaque.
std::unique_ptr<Image> NewTrueColorImage(const Header& h)
{
    auto image = std::make_unique<Image>();
    image->Create(h.width, h.height, PixelFormat::A8R8G8B8, h.pixelDepth == 32, PaletteFormat::Unset);
    return image;
}

// The run-length packets of UnpackRuns, written straight into the image.
// Null on success.
const char* UnpackTrueColorRuns(std::span<const uint8_t> data, size_t pixels, TrueColorRows& rows)
{
    size_t at = 0;
    size_t position = 0;
    while (at < pixels) {
        if (position >= data.size()) {
            return "ends inside its pixel data";
        }
        const uint8_t header = data[position++];
        const size_t count = size_t(header & 0x7F) + 1;
        if (at + count > pixels) {
            return "has a run that reaches past the image";
        }
        // A run stores one value, a literal packet all of them: for 24 bits, header 0x82 is
        // followed by 3 bytes and header 0x02 by 9, both giving 3 pixels.
        const size_t bytes = (header & RunFlag) ? rows.valueBytes : count * rows.valueBytes;
        // The position is at most the data size here, so the unsigned subtraction cannot wrap
        // around.
        if (data.size() - position < bytes) {
            return "ends inside its pixel data";
        }
        if (header & RunFlag) {
            rows.Repeat(data.data() + position, count);
        } else {
            rows.Copy(data.data() + position, count);
        }
        position += bytes;
        at += count;
    }
    return nullptr;
}

// True colour goes from the file into the image with no copy between.
std::unique_ptr<Image> TrueColorImage(const Header& h, std::span<const uint8_t> data, const char*& why)
{
    std::unique_ptr<Image> image = NewTrueColorImage(h);
    TrueColorRows rows(h, *image);
    const size_t pixels = size_t(h.width) * size_t(h.height);
    if (!h.IsRunLength()) {
        // Copies without a length check of its own; CanHoldPixels must have confirmed that the
        // data holds this many values.
        rows.Copy(data.data(), pixels);
    } else if ((why = UnpackTrueColorRuns(data, pixels, rows)) != nullptr) {
        return nullptr;
    }
    return image;
}

} // namespace

// Prints the fields without judging them, so files that Decode turns down can be inspected too.
void TGALoader::DumpHeader(std::span<const uint8_t> file, const char* path)
{
    ByteStream in(const_cast<uint8_t*>(file.data()), int(file.size()), false);
    const Header h = ReadHeader(in);
    Debug::Print("ImageReadTGA: %s\n", path);
    Debug::Print("  idlength %d\n", h.idLength);
    Debug::Print("  colormaptype %d\n", h.colorMapType);
    Debug::Print("  imagetype %d\n", h.imageType);
    Debug::Print("  firstentryindex %d\n", h.firstEntryIndex);
    Debug::Print("  colormaplength %d\n", h.colorMapLength);
    Debug::Print("  colormapentrysize %d\n", h.colorMapEntrySize);
    Debug::Print("  xoriginimage %d\n", h.xOrigin);
    Debug::Print("  yoriginimage %d\n", h.yOrigin);
    Debug::Print("  imagewidth %d\n", h.width);
    Debug::Print("  imageheight %d\n", h.height);
    Debug::Print("  pixeldepth %d\n", h.pixelDepth);
    Debug::Print("  imagedescriptor %d\n", h.descriptor);
}

bool TGALoader::Write(const Image& image, const char* path)
{
    if (image.GetFormat() != PixelFormat::A8R8G8B8 || image.GetPixels() == nullptr) {
        return false;
    }
    File* file = FileSystem::Instance()->Open(path, "wb", FileSystem::Normal);
    if (file == nullptr) {
        return false;
    }
    // The header stores each side as two bytes, low byte first: a width of 300 becomes 0x2C, 0x01.
    const auto low = [](int value) { return uint8_t(value & 0xFF); };
    const auto high = [](int value) { return uint8_t((value >> 8) & 0xFF); };
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Uncompressed true colour with 8 alpha bits, stored top row first.
    const uint8_t header[HeaderBytes] = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, low(width), high(width), low(height),
        high(height), uint8_t(image.GetBitsPerPixel()), 8 | TopLeftOrigin };
    // The pixels are only attempted once the whole header is written, and the result is kept so
    // that the file can be closed before returning.
    const bool written = file->write(header, HeaderBytes) == HeaderBytes && WritePixels(*file, image);
    FileSystem::Close(file);
    return written;
}

bool TGALoader::WritePixels(File& file, const Image& image)
{
    const int rowBytes = image.GetWidth() * 4;
    // Rows are written one at a time to leave out any padding between them; a pitch shorter than a
    // row's pixels would make the rows overlap, so it is refused.
    if (image.GetPixels() == nullptr || image.GetPitch() < rowBytes) {
        return false;
    }
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (file.write(image.GetPixels() + size_t(y) * size_t(image.GetPitch()), rowBytes) != rowBytes) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<Image> TGALoader::Load(const char* path) const
{
    return ImageReader::LoadWith(path, Decode);
}

std::unique_ptr<Image> TGALoader::Decode(std::span<const uint8_t> file, const char* path)
{
    const auto refuse = [path](const char* why) {
        ImageReader::Refuse("TGALoader", path, why);
        return nullptr;
    };
    ByteStream in(const_cast<uint8_t*>(file.data()), int(file.size()), false);
    const Header h = ReadHeader(in);
    // The header is followed by an identification field of this length, which has to be passed to
    // reach the colour map or the pixels.
    in.Skip(h.idLength);
    if (in.HasError()) {
        return refuse("is shorter than its header");
    }
    if (!h.IsSupported()) {
        // A type or depth that is not handled is no damage, so it returns null without a log line.
        return nullptr;
    }
    if (h.width < 1 || h.height < 1 || h.width > ImageReader::MaxSide || h.height > ImageReader::MaxSide) {
        // The temporary string lives until the full expression ends, so the pointer stays valid
        // while refuse logs it.
        return refuse(String::FromFormat("has an impossible size of %dx%d", h.width, h.height).CStr());
    }
    std::vector<uint8_t> palette;
    if (h.IsColorMapped()) {
        // Both limits are needed: the entry count bounds the expansion in ReadColorMap, the byte
        // count bounds its raw read.
        if (h.colorMapLength > PaletteEntries || h.ColorMapBytes() > PaletteBytes) {
            return refuse(String::FromFormat("has a colour map of %d entries", h.colorMapLength).CStr());
        }
        palette = ReadColorMap(in, h);
    } else if (h.colorMapType == 1) {
        // A true-colour file may still carry a colour map; it is stepped over so that the pixels
        // start at the right byte.
        in.Skip(h.ColorMapBytes());
    }
    const int valueBytes = h.pixelDepth / 8;
    // The stream error covers a colour map that is cut short, the second test the pixels.
    if (in.HasError() || !CanHoldPixels(in, h, valueBytes)) {
        return refuse("is too short for its size");
    }
    if (!h.IsColorMapped()) {
        const char* why = nullptr;
        std::unique_ptr<Image> image = TrueColorImage(h, file.subspan(size_t(in.GetPosition())), why);
        return image ? std::move(image) : refuse(why);
    }
    // One byte per pixel, since only colour-mapped files get this far.
    std::vector<uint8_t> values(size_t(h.width) * size_t(h.height) * size_t(valueBytes));
    if (h.IsRunLength()) {
        if (const char* why = UnpackRuns(in, valueBytes, values)) {
            return refuse(why);
        }
    } else {
        in.ReadBytes(values.data(), int(values.size()));
    }
    std::unique_ptr<Image> image = PaletteImage(h, palette, values);
    // Without the top-left bit the file's first row is the bottom one. True-colour images need no
    // flip, as their rows were placed in order while being written.
    if (!(h.descriptor & TopLeftOrigin)) {
        FlipRows(*image);
    }
    return image;
}
