/*
 * Decodes TGA and ".wii" files built in memory and compares the resulting pixels, palettes and
 * flags with bytes written out by hand, then checks the conversions between pixel formats. A test
 * fills a header, appends map, pixels or packets in file order, and passes the whole through
 * DecodeTga or DecodeWii. Damaged files go through ExpectRefused, which wants no image and a
 * complete log line. Expected pixels are listed top row first, whichever way the file stores its
 * rows.
 */
#include "tests/Library/Graphics/ImageFiles.h"

#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Images/TGALoader.h"
#include "Library/Graphics/Images/WiiLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

using namespace ImageFiles;

namespace {

// Four pixels of a 2 x 2 picture, top row first, as blue, green, red, alpha.
const Bytes Picture = std::string("\x10\x20\x30\x40"
                                  "\x10\x20\x30\x40"
                                  "\x10\x20\x30\x40"
                                  "\x50\x60\x70\x80",
    16);

// Copies the pixel bytes as they lie in memory, without undoing a tiled layout. The result has its
// own length, so zero bytes compare correctly.
Bytes Pixels(const Image& image)
{
    return { reinterpret_cast<const char*>(image.GetPixels()), image.GetPixelBytes() };
}

// The picture's rows in file order, each pixel cut to valueBytes.
Bytes FileRows(bool topLeft, size_t valueBytes, const Bytes& source = Picture, size_t sourceBytes = 4)
{
    Bytes out;
    for (int row = 0; row < 2; ++row) {
        // A bottom-up file starts with the picture's row 1. Cutting each pixel to three bytes
        // drops its alpha, which comes last.
        const int from = topLeft ? row : 1 - row;
        for (int x = 0; x < 2; ++x) {
            out += source.substr((size_t(from) * 2 + size_t(x)) * sourceBytes, valueBytes);
        }
    }
    return out;
}

// The name given here has to match the one in the text that ExpectRefused searches the log for.
std::unique_ptr<Image> DecodeTga(const Bytes& file)
{
    return TGALoader::Decode(AsVector(file), "test.tga");
}

std::unique_ptr<Image> DecodeWii(const Bytes& file)
{
    return WiiLoader::Decode(AsVector(file), "test.wii");
}

// A file that must be refused, with a label that tells the cases apart when one fails.
struct DamagedFile
{
    const char* what;
    Bytes file;
};

// Each file gives no image and one whole log line naming it, so that
// refusals one after another stay apart in the log.
void ExpectRefused(
    std::unique_ptr<Image> (*decode)(const Bytes&), std::span<const DamagedFile> files, const std::string& logged)
{
    for (const DamagedFile& c : files) {
        // Each file gets its own capture, so the log line of one refusal cannot satisfy the check
        // for the next.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(decode(c.file)) << c.what;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(logged), std::string::npos) << c.what << ": " << log;
        EXPECT_TRUE(log.ends_with('\n')) << c.what << ": " << log;
    }
}

} // namespace

// Type 2 holds plain pixels and type 10 run-length packets. Both depths and both row orders must
// end in the same 32-bit, top-down image, apart from the alpha that a 24-bit file does not have.
TEST(TgaImage, EveryTrueColourKindLoadsTopDownAsBlueGreenRedAlpha)
{
    struct Case
    {
        uint8_t type, depth;
        bool topLeft;
    };
    for (const Case c : { Case { 2, 32, true }, Case { 2, 32, false }, Case { 2, 24, true }, Case { 2, 24, false },
             Case { 10, 32, true }, Case { 10, 32, false }, Case { 10, 24, true }, Case { 10, 24, false } }) {
        SCOPED_TRACE(
            testing::Message() << "type " << int(c.type) << ", " << int(c.depth) << " bits, top-left " << c.topLeft);
        const size_t valueBytes = c.depth / 8;
        TgaHeader h;
        h.imageType = c.type;
        h.pixelDepth = c.depth;
        h.width = h.height = 2;
        // The low bits give the number of alpha bits, and 0x20 says that the top row comes first.
        h.descriptor = uint8_t((c.depth == 32 ? 8 : 0) | (c.topLeft ? 0x20 : 0));
        const Bytes rows = FileRows(c.topLeft, valueBytes);
        // The packets cross the row boundary. With the first three pixels equal, the top-down
        // order packs as a run of three and a literal of one; bottom-up gives a literal of two and
        // then a run of two.
        const std::unique_ptr<Image> image = DecodeTga(Tga(h) + (c.type == 10 ? RunLength(rows, valueBytes) : rows));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetFormat(), PixelFormat::A8R8G8B8);
        EXPECT_EQ(image->HasAlpha(), c.depth == 32);
        Bytes expected = Picture;
        if (c.depth == 24) {
            // Without alpha in the file each pixel becomes opaque, so the fourth byte of all four
            // pixels is 0xFF.
            expected[3] = expected[7] = expected[11] = expected[15] = char(0xFF);
        }
        EXPECT_EQ(Pixels(*image), expected);
    }
}

TEST(TgaImage, ColourMappedKindsLoadWithTheirPalette)
{
    // A 24-bit map of four entries, pixels 0 0 / 0 3.
    const Bytes map = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 12);
    // Kept top row first, as the decoded image must be. Only the last index differs, so rows left
    // unflipped would show.
    const Bytes indices = std::string("\x00\x00\x00\x03", 4);
    for (const uint8_t type : { 1, 9 }) {
        for (const bool topLeft : { true, false }) {
            TgaHeader h;
            h.imageType = type;
            h.colorMapType = 1;
            h.colorMapLength = 4;
            h.colorMapEntrySize = 24;
            h.pixelDepth = 8;
            h.width = h.height = 2;
            h.descriptor = topLeft ? 0x20 : 0;
            const Bytes rows = FileRows(topLeft, 1, indices, 1);
            // The colour map sits between the header and the pixels and is not run-length packed,
            // even in type 9.
            const std::unique_ptr<Image> image = DecodeTga(Tga(h) + map + (type == 9 ? RunLength(rows, 1) : rows));
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetFormat(), PixelFormat::Palette8);
            EXPECT_FALSE(image->HasAlpha());
            EXPECT_EQ(Pixels(*image), indices);
            // The table has room for 256 entries of 4 bytes although the file brings four entries
            // of 3, each widened with an alpha of 0xFF.
            ASSERT_EQ(image->GetPaletteBytes(), 1024u);
            const Bytes palette(reinterpret_cast<const char*>(image->GetPalette()), 16);
            EXPECT_EQ(palette, std::string("\x01\x02\x03\xFF\x04\x05\x06\xFF\x07\x08\x09\xFF\x0A\x0B\x0C\xFF", 16));
        }
    }
}

TEST(TgaImage, SixteenBitColourMapEntriesAreDecodedNotTakenAsBytes)
{
    // Entries 0x7C00 (red), 0x03E0 (green), 0x801F (blue with the attribute bit).
    const Bytes map = std::string("\x00\x7C\xE0\x03\x1F\x80", 6);
    // Both sizes take two bytes per entry, so the same six map bytes serve for 15 and 16.
    for (const uint8_t entrySize : { 15, 16 }) {
        TgaHeader h;
        h.imageType = 1;
        h.colorMapType = 1;
        h.colorMapLength = 3;
        h.colorMapEntrySize = entrySize;
        h.pixelDepth = 8;
        h.width = 3;
        h.descriptor = 0x20;
        const std::unique_ptr<Image> image = DecodeTga(Tga(h) + map + std::string("\x00\x01\x02", 3));
        ASSERT_TRUE(image);
        const Bytes palette(reinterpret_cast<const char*>(image->GetPalette()), 16);
        // In 0x7C00 the red bits are 31, giving 31 x 8 = 0xF8 in the third byte. Alpha is 0xFF
        // whether the attribute bit is set, as in 0x801F, or clear.
        EXPECT_EQ(palette, std::string("\x00\x00\xF8\xFF\x00\xF8\x00\xFF\xF8\x00\x00\xFF\x00\x00\x00\xFF", 16))
            << "blue, green, red, alpha per entry; the rest of the table stays black";
    }
}

TEST(TgaImage, AlphaBitsImageIdAndOneRowImages)
{
    TgaHeader h;
    h.width = 2;
    h.height = 1;
    h.descriptor = 0; // no alpha bits, bottom-up: one row is never flipped
    const Bytes pixels = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const std::unique_ptr<Image> opaque = DecodeTga(Tga(h) + pixels);
    ASSERT_TRUE(opaque);
    // With no alpha bits declared, the fourth byte of the file (4 and 8 here) is replaced by 0xFF.
    // The image still reports alpha because its pixels are 32 bits deep.
    EXPECT_EQ(Pixels(*opaque), std::string("\x01\x02\x03\xFF\x05\x06\x07\xFF", 8));
    EXPECT_TRUE(opaque->HasAlpha());

    h.descriptor = 0x28;
    // Twenty filler bytes now stand between the header and the pixels. A loader that did not skip
    // them would return the filler as pixels.
    h.idLength = 20;
    const std::unique_ptr<Image> withId = DecodeTga(Tga(h) + pixels);
    ASSERT_TRUE(withId);
    EXPECT_EQ(Pixels(*withId), pixels);
}

TEST(TgaImage, RunPacketsExpand)
{
    TgaHeader h;
    h.imageType = 9;
    h.pixelDepth = 8;
    h.width = 7;
    // The file has no colour map at all, and its indices must load all the same.
    h.colorMapLength = 0;
    // 0x83 repeats one index 4 times; 0x02 is followed by 3 literal ones.
    const std::unique_ptr<Image> image = DecodeTga(Tga(h) + std::string("\x83\x09\x02\x01\x02\x03", 6));
    ASSERT_TRUE(image);
    EXPECT_EQ(Pixels(*image), std::string("\x09\x09\x09\x09\x01\x02\x03", 7));
}

// The packets run on in file order while the rows are stored from the bottom up, so a packet that
// crosses a row end has to be split between two places in the image.
TEST(TgaImage, PacketsThatCrossRowsOfABottomUpImageLandInTheirRows)
{
    const Bytes c = "\x01\x02\x03\x04", d = "\x05\x06\x07\x08", e = "\x09\x0A\x0B\x0C", f = "\x0D\x0E\x0F\x10",
                g = "\x11\x12\x13\x14";
    struct Case
    {
        const char* what;
        Bytes packets, topRowFirst;
    };
    // 3 x 2, the bottom row first in the file.
    const Case cases[] = {
        { "a literal of four, then a run of two", "\x03" + d + e + f + g + "\x81" + c, g + c + c + d + e + f },
        { "a run of four, then a literal of two", "\x83" + c + "\x01" + d + e, c + d + e + c + c + c },
    };
    for (const Case& k : cases) {
        TgaHeader h;
        h.imageType = 10;
        h.pixelDepth = 32;
        h.width = 3;
        h.height = 2;
        // Eight alpha bits without 0x20, which makes the file bottom-up.
        h.descriptor = 8;
        const std::unique_ptr<Image> image = DecodeTga(Tga(h) + k.packets);
        ASSERT_TRUE(image) << k.what;
        EXPECT_EQ(Pixels(*image), k.topRowFirst) << k.what;
    }
}

TEST(TgaImage, UnsupportedKindsGiveNoImage)
{
    // Eight data bytes are more than one pixel needs at these depths, so the refusal comes from
    // the kind of image and not from a short file.
    for (const auto& [type, depth] : { std::pair { 3, 8 }, std::pair { 2, 16 }, std::pair { 1, 16 } }) {
        TgaHeader h;
        h.imageType = uint8_t(type);
        h.pixelDepth = uint8_t(depth);
        EXPECT_FALSE(DecodeTga(Tga(h) + Bytes(8, '\0'))) << type << " " << depth;
    }
}

// Each damaged size is chosen close to what would fit, and the files with too large a map carry
// all their data, so that the limit itself has to refuse them.
TEST(TgaImage, DamagedFilesAreRefusedWithALogLine)
{
    const auto header = [](uint8_t type, uint16_t width, uint16_t height, uint8_t depth) {
        TgaHeader h;
        h.imageType = type;
        h.width = width;
        h.height = height;
        h.pixelDepth = depth;
        return h;
    };
    // One entry above the 256 that the palette holds.
    TgaHeader bigMap = header(1, 1, 1, 8);
    bigMap.colorMapType = 1;
    bigMap.colorMapLength = 257;
    bigMap.colorMapEntrySize = 24;
    TgaHeader wideEntries = bigMap;
    // The count of 256 is allowed here, but at 40 bits per entry the map takes 256 x 5 = 1280
    // bytes, more than the 1024 of the palette.
    wideEntries.colorMapLength = 256;
    wideEntries.colorMapEntrySize = 40;
    // Packet cases: 0x82 repeats a pixel three times and 0x02 announces three literal ones, both
    // for an image two pixels wide. In "short runs", 0x81 yields 2 of the 16 pixels before the
    // data ends.
    const DamagedFile cases[] = {
        { "short header", Tga(header(2, 1, 1, 32)).substr(0, 10) },
        { "image id past the end", Tga(header(2, 1, 1, 32)).substr(0, 18) + "x" },
        { "colour map of 257 entries", Tga(bigMap) + Bytes(257 * 3 + 1, '\0') },
        { "colour map of more than 1024 bytes", Tga(wideEntries) + Bytes(256 * 5 + 1, '\0') },
        { "run past the image", Tga(header(10, 2, 1, 32)) + std::string("\x82\x01\x02\x03\x04", 5) },
        { "literal past the image", Tga(header(10, 2, 1, 24)) + std::string("\x02", 1) + Bytes(9, 'p') },
        { "short pixels", Tga(header(2, 4, 4, 32)) + Bytes(60, 'p') },
        { "short runs", Tga(header(10, 4, 4, 32)) + std::string("\x81\x01\x02\x03\x04", 5) },
        { "no pixels", Tga(header(2, 0, 4, 32)) },
        { "huge", Tga(header(10, 65535, 65535, 32)) + Bytes(4096, '\xFF') },
    };
    ExpectRefused(DecodeTga, cases, "TGALoader: 'test.tga'");
}

// The palette follows the pixels, three bytes per entry. Flag 2 reverses the bytes within each
// entry, so 1 2 3 becomes 3 2 1, while the one-byte indices stay as they are.
TEST(WiiImage, PaletteEntriesFollowTheFileByteOrder)
{
    for (const bool bigEndian : { false, true }) {
        WiiHeader h;
        h.format = 1;
        h.bpp = 8;
        h.width = 8;
        h.height = 4;
        h.flags = bigEndian ? 2 : 0;
        h.paletteColorCount = 2;
        Bytes indices(32, '\x01');
        // One index differs from the rest, so a change in the order of the pixels would be
        // noticed.
        indices[0] = 0;
        const std::unique_ptr<Image> image = DecodeWii(Wii(h) + indices + "\x01\x02\x03\x04\x05\x06");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetWidth(), 8);
        EXPECT_EQ(image->GetHeight(), 4);
        EXPECT_EQ(image->GetFormat(), PixelFormat::Palette8);
        EXPECT_FALSE(image->HasAlpha());
        EXPECT_EQ(Pixels(*image), indices);
        const Bytes palette(reinterpret_cast<const char*>(image->GetPalette()), 8);
        EXPECT_EQ(palette, bigEndian ? "\x03\x02\x01\xFF\x06\x05\x04\xFF" : "\x01\x02\x03\xFF\x04\x05\x06\xFF");
    }
}

TEST(WiiImage, AnEmptyPaletteLoadsWithEveryEntryBlack)
{
    WiiHeader h;
    h.format = 1;
    h.bpp = 8;
    h.width = 2;
    h.height = 1;
    h.paletteColorCount = 0;
    const std::unique_ptr<Image> image = DecodeWii(Wii(h) + "\x07\x09");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetFormat(), PixelFormat::Palette8);
    EXPECT_EQ(Pixels(*image), "\x07\x09");
    // Unfilled entries are 0 in all four bytes, alpha included; the first two are compared.
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(image->GetPalette()), 8), Bytes(8, '\0'));
}

// Pairs each format number and depth of the file with the engine's format. The bytes must come
// through untouched, so a packed image stays in the layout the file had.
TEST(WiiImage, PixelFormatsArriveUnchanged)
{
    struct Case
    {
        uint8_t fileFormat, bpp;
        int engineFormat;
    };
    for (const Case c : { Case { 2, 16, PixelFormat::R5G6B5 }, Case { 3, 16, PixelFormat::Rgb444A3 },
             Case { 4, 32, PixelFormat::A8R8G8B8 }, Case { 5, 4, PixelFormat::Dxt1 }, Case { 6, 8, PixelFormat::Dxt3 },
             Case { 7, 8, PixelFormat::Dxt5 } }) {
        WiiHeader h;
        h.format = c.fileFormat;
        h.bpp = c.bpp;
        h.width = h.height = 4;
        h.flags = 1;
        // Sixteen pixels of bpp bits take bpp x 2 bytes: 8 for the 4-bit format and 64 for the
        // 32-bit one.
        Bytes pixels(size_t(c.bpp) * 2, '\0');
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Multiples of 7 stay distinct over these lengths even after wrapping at 256, so a
            // moved byte cannot go unnoticed.
            pixels[i] = char(i * 7);
        }
        const std::unique_ptr<Image> image = DecodeWii(Wii(h) + pixels);
        ASSERT_TRUE(image) << int(c.fileFormat);
        EXPECT_EQ(image->GetFormat(), c.engineFormat);
        EXPECT_TRUE(image->IsPacked());
        EXPECT_TRUE(image->HasAlpha());
        EXPECT_EQ(Pixels(*image), pixels);
    }
}

TEST(WiiImage, BigEndianPixelsSayItAndLoadTheSame)
{
    WiiHeader h;
    h.useAlpha = 0;
    h.flags = 2;
    testing::internal::CaptureStdout();
    const std::unique_ptr<Image> image = DecodeWii(Wii(h) + "\x01\x02\x03\x04");
    // The message is the entire output. The pixel bytes are not swapped, as the comparison below
    // shows.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Switch endian!\n");
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->HasAlpha());
    EXPECT_EQ(Pixels(*image), "\x01\x02\x03\x04");

    // Format 0 is refused even though the rest of the file is the one that just loaded.
    h.format = 0;
    EXPECT_FALSE(DecodeWii(Wii(h) + "\x01\x02\x03\x04"));
}

TEST(WiiImage, DamagedFilesAreRefusedWithALogLine)
{
    const auto header = [](uint8_t format, uint8_t bpp, uint16_t side, uint16_t paletteCount) {
        WiiHeader h;
        h.format = format;
        h.bpp = bpp;
        h.width = h.height = side;
        h.paletteColorCount = paletteCount;
        return h;
    };
    // The short files lack one byte each: 18 of 19 header bytes, 11 of 12 palette bytes, 63 of 64
    // pixel bytes. The palette of 300 entries has all its 900 bytes, so the count alone must
    // refuse it.
    const DamagedFile cases[] = {
        { "short header", Wii(header(4, 32, 1, 0)).substr(0, 18) },
        { "depth not the format's", Wii(header(4, 16, 1, 0)) + Bytes(4, 'p') },
        { "palette of 300 entries", Wii(header(1, 8, 1, 300)) + Bytes(1 + 900, 'p') },
        { "short palette", Wii(header(1, 8, 2, 4)) + Bytes(4 + 11, 'p') },
        { "short pixels", Wii(header(4, 32, 4, 0)) + Bytes(63, 'p') },
        { "no pixels", Wii(header(4, 32, 0, 0)) },
        { "huge", Wii(header(4, 32, 65535, 0)) + Bytes(64, 'p') },
        { "unknown format", Wii(header(9, 32, 1, 0)) + Bytes(4, 'p') },
    };
    ExpectRefused(DecodeWii, cases, "WiiLoader: 'test.wii'");
}

TEST(ImageConversion, SixteenBitFormatsExpandToThirtyTwo)
{
    struct Case
    {
        int format;
        uint16_t value;
        Bytes expected;
        // Both converters share this signature, so one loop can run either of them.
        void (*expand)(const Image&, Image&, const IntRect&, int, int);
    };
    // In 0xF0F7 the digits F, 0, F become 0xF0, 0x00, 0xF0, and the three alpha bits 7 shift up to
    // 0xE0. That text needs an explicit length because it contains a zero byte.
    for (const Case& c : { Case { PixelFormat::X1R5G5B5, 0x7FFF, "\xF8\xF8\xF8\xFF", ImageExpandX1R5G5B5 },
             Case { PixelFormat::Rgb444A3, 0xF0F7, std::string("\xF0\x00\xF0\xE0", 4), ImageExpandFormat4 } }) {
        Image source;
        source.Create(1, 1, c.format, true, PaletteFormat::Unset);
        source.GetPixels()[0] = uint8_t(c.value & 0xFF);
        source.GetPixels()[1] = uint8_t(c.value >> 8);
        Image destination;
        destination.Create(2, 2, PixelFormat::A8R8G8B8, true, PaletteFormat::Unset);
        c.expand(source, destination, {}, 0, 0);
        EXPECT_EQ(Pixels(destination).substr(0, 4), c.expected) << c.format;
        // The 1 x 1 source may touch only the first pixel of the 2 x 2 destination; the other
        // twelve bytes keep the zeros they were created with.
        EXPECT_EQ(Pixels(destination).substr(4), Bytes(12, '\0')) << c.format;
    }
}

TEST(ImageConversion, CopiesGoRowByRowIntoALargerLevelAndNeverAcrossDepths)
{
    Image source;
    source.Create(2, 2, PixelFormat::R5G6B5, false, PaletteFormat::Unset);
    for (int i = 0; i < 8; ++i) {
        source.GetPixels()[i] = uint8_t(i + 1);
    }
    source.SetPacked(true);
    Image level;
    level.Create(4, 2, PixelFormat::R5G6B5, false, PaletteFormat::Unset);
    ImageCopy(source, level);
    // Source rows are 4 bytes and level rows 8, so the second row has to start at byte 8. One
    // block copy would put it at byte 4.
    EXPECT_EQ(Pixels(level), std::string("\x01\x02\x03\x04\0\0\0\0\x05\x06\x07\x08\0\0\0\0", 16));
    // The packed mark travels with the pixels.
    EXPECT_TRUE(level.IsPacked());

    Image wider;
    wider.Create(2, 2, PixelFormat::A8R8G8B8, false, PaletteFormat::Unset);
    ImageCopy(source, wider);
    // With different depths nothing is copied at all, so the destination keeps its zeros.
    EXPECT_EQ(Pixels(wider), Bytes(16, '\0'));
}

TEST(ImageConversion, PaletteIndicesExpandThroughThePalette)
{
    Image source;
    source.Create(2, 1, PixelFormat::Palette8, false, PaletteFormat::Unset);
    source.GetPixels()[0] = 0;
    source.GetPixels()[1] = 255;
    const uint8_t last[4] = { 9, 8, 7, 6 };
    // Index 255 reads its entry at 255 x 4 = 1020, the last four bytes of the table. Entry 0 is
    // left at zero, so the two ends of the range are both covered.
    std::copy(last, last + 4, source.GetPalette() + 1020);
    Image destination;
    destination.Create(2, 1, PixelFormat::A8R8G8B8, false, PaletteFormat::Unset);
    ImageExpandPalette(source, destination);
    EXPECT_EQ(Pixels(destination), std::string("\0\0\0\0\x09\x08\x07\x06", 8));
}
