/*
 * Checks the pixel operations on images small enough to work out by hand: copies, shrinking,
 * tiling, blending, the run-length map, and the TGA writer and header dumps. The helpers build
 * images with known bytes, and results are read through At, which sees the same pixel whether an
 * image is stored in rows or in tiles. Where the layout itself is under test, the raw bytes are
 * compared instead. Most expected values are 32-bit numbers whose lowest byte is the pixel's first
 * byte.
 */
#include "tests/Library/Graphics/ImageFiles.h"

#include "Library/Core/Files/File.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageBlend.h"
#include "Library/Graphics/Images/ImageTiles.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Images/RunLengthMap.h"
#include "Library/Graphics/Images/TGALoader.h"
#include "Library/Graphics/Images/WiiLoader.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace ImageFiles;

namespace {

// A 32-bit image whose pixel (x, y) holds the bytes x, y, 10 + x, 20 + y.
std::unique_ptr<Image> Numbered(int width, int height)
{
    // Byte 2 is at least 10, so no pixel here is ever 0. A 0 in a destination that was filled with
    // 0 therefore means nothing was copied there.
    auto made = std::make_unique<Image>();
    Image& image = *made;
    image.Create(width, height, PixelFormat::A8R8G8B8, true, PaletteFormat::Unset);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.GetPixels() + y * image.GetPitch() + x * 4;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(10 + x);
            p[3] = uint8_t(20 + y);
        }
    }
    return made;
}

// Fills an image with one colour, lowest byte first: 0x80C86432 is stored as 0x32, 0x64, 0xC8,
// 0x80. The loop runs over the pixels as one block, so it counts on rows without padding.
std::unique_ptr<Image> Solid(int width, int height, uint32_t bgra)
{
    auto made = std::make_unique<Image>();
    Image& image = *made;
    image.Create(width, height, PixelFormat::A8R8G8B8, true, PaletteFormat::Unset);
    for (int i = 0; i < width * height; ++i) {
        for (int c = 0; c < 4; ++c)
            image.GetPixels()[i * 4 + c] = uint8_t(bgra >> (8 * c));
    }
    return made;
}

// An 8-bit image with one byte of the string per pixel. The string must not be longer than width x
// height, since the copy is bounded by the string alone.
std::unique_ptr<Image> Grey(int width, int height, const std::string& bytes)
{
    auto made = std::make_unique<Image>();
    Image& image = *made;
    image.Create(width, height, PixelFormat::Palette8, false, PaletteFormat::Unset);
    std::copy(bytes.begin(), bytes.end(), image.GetPixels());
    return made;
}

// A file that takes only the first few bytes written to it.
class FullDisk : public File
{
public:
    bool open(const char*, const char*) override { return true; }
    bool close() override { return true; }
    bool isOpen() override { return true; }
    int read(void*, int) override { return 0; }
    int write(const void*, int count) override
    {
        // Once the 16 bytes are used up each further write reports 0 taken, so a writer learns of
        // the failure only by comparing the returned count with what it asked for.
        const int taken = std::min(count, room);
        room -= taken;
        return taken;
    }
    bool eof() override { return true; }
    int tell() override { return 0; }
    void seek(int, int) override { }
    int size() override { return 0; }
    int blockSize() override { return 1; }

private:
    int room = 16;
};

// A position outside the image reads as 0, and a packed image is read through its tile layout.
uint32_t At(const Image& image, int x, int y)
{
    return ImageReadPixel(image, x, y);
}

} // namespace

TEST(ImageCopies, ARectangleGoesToAPositionClippedToBothImages)
{
    const auto source_owner = Numbered(3, 2);
    const Image& source = *source_owner;
    auto destination_owner = Solid(4, 3, 0);
    Image& destination = *destination_owner;
    // The rectangle is x, y, width, height: columns 1 and 2 of both rows, moved to (1, 1). Source
    // (2, 1) therefore arrives at (2, 2).
    ImageCopy(source, destination, IntRect(1, 0, 2, 2), 1, 1);
    EXPECT_EQ(At(destination, 0, 0), 0u);
    EXPECT_EQ(At(destination, 1, 1), At(source, 1, 0));
    EXPECT_EQ(At(destination, 2, 2), At(source, 2, 1));
    EXPECT_EQ(At(destination, 3, 1), 0u) << "only the rectangle's two columns are copied";

    auto corner_owner = Solid(2, 2, 0);
    Image& corner = *corner_owner;
    // An empty rectangle stands for the whole source. Moved by (1, -1), row 0 falls above the
    // image and columns 1 and 2 fall to its right, which leaves only source (0, 1), landing at (1,
    // 0).
    ImageCopy(source, corner, {}, 1, -1);
    EXPECT_EQ(At(corner, 1, 0), At(source, 0, 1)) << "what lands outside is cut off";
    EXPECT_EQ(At(corner, 0, 0), 0u);

    Image sixteen;
    sixteen.Create(2, 1, PixelFormat::X1R5G5B5, false, PaletteFormat::Unset);
    // Sets the second pixel to 0x7FFF, low byte first. Each full 5-bit channel becomes 31 x 8 =
    // 0xF8, and alpha becomes 0xFF although the top bit is clear.
    sixteen.GetPixels()[2] = 0xFF;
    sixteen.GetPixels()[3] = 0x7F;
    auto expanded_owner = Solid(3, 1, 0);
    Image& expanded = *expanded_owner;
    ImageExpandX1R5G5B5(sixteen, expanded, IntRect(1, 0, 1, 1), 2, 0);
    EXPECT_EQ(At(expanded, 2, 0), 0xFFF8F8F8u);
    EXPECT_EQ(At(expanded, 0, 0), 0u);
}

TEST(ImageCopies, AShrinkAveragesTheBlockEachPixelCovers)
{
    const auto source_owner = Numbered(4, 2);
    const Image& source = *source_owner;
    auto half_owner = Solid(2, 1, 0);
    Image& half = *half_owner;
    ASSERT_TRUE(ImageShrink(source, half));
    // Block (0..1, 0..1): bytes 0.5, 0.5, 10.5, 20.5, truncated.
    EXPECT_EQ(At(half, 0, 0), 0x140A0000u);
    // Block (2..3, 0..1) averages to 2.5, 0.5, 12.5, 20.5, which truncates to 2, 0, 12, 20.
    EXPECT_EQ(At(half, 1, 0), 0x140C0002u);
    auto larger_owner = Solid(8, 2, 0);
    Image& larger = *larger_owner;
    // A destination wider than the source is refused.
    EXPECT_FALSE(ImageShrink(source, larger));
}

// A tile is 4 x 4 pixels in 64 bytes: 32 bytes with bytes 0 and 1 of each pixel, then 32 with
// bytes 2 and 3. An 8 x 4 image therefore makes exactly two tiles.
TEST(ImageTiles, ThirtyTwoBitTilesSplitEachPixelInTwoHalves)
{
    const auto source_owner = Numbered(8, 4);
    const Image& source = *source_owner;
    auto tiled_owner = Solid(8, 4, 0);
    Image& tiled = *tiled_owner;
    ASSERT_TRUE(ImageEncodeTiled32(source, tiled));
    EXPECT_TRUE(tiled.IsPacked());
    const uint8_t* bytes = tiled.GetPixels();
    // First tile: bytes 0 and 1 of pixel (1, 0), then of pixel (0, 1).
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], 1);
    EXPECT_EQ(bytes[32 + 2], 11) << "bytes 2 and 3 fill the second half of the tile";
    EXPECT_EQ(bytes[64], 4) << "the second tile starts with pixel (4, 0)";
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(tiled, x, y), At(source, x, y)) << x << "," << y;
    }
    // A write has to find both halves of the pixel. (5, 2) is column 1, row 2 of the second tile,
    // so its bytes sit at 64 + 18 and 64 + 32 + 18.
    ImageWritePixel(tiled, 5, 2, 0xA1B2C3D4u);
    EXPECT_EQ(At(tiled, 5, 2), 0xA1B2C3D4u);
    EXPECT_EQ(At(tiled, 8, 0), 0u) << "outside the image";
    // A width of 6 does not divide into tiles of 4, so the encoder refuses it.
    auto odd_owner = Numbered(6, 4);
    Image& odd = *odd_owner;
    auto oddTiled_owner = Solid(6, 4, 0);
    Image& oddTiled = *oddTiled_owner;
    EXPECT_FALSE(ImageEncodeTiled32(odd, oddTiled));
}

TEST(ImageTiles, EightAndSixteenBitTilesKeepTheirRows)
{
    // Each byte holds its own offset in the row layout, so a byte found in the tiled image tells
    // where it came from.
    std::string rows;
    for (int i = 0; i < 64; ++i)
        rows += char(i);
    const auto source_owner = Grey(16, 4, rows);
    const Image& source = *source_owner;
    auto tiled_owner = Grey(16, 4, std::string(64, '\0'));
    Image& tiled = *tiled_owner;
    ASSERT_TRUE(ImageEncodeTiled8(source, tiled));
    EXPECT_EQ(tiled.GetPixels()[8], 16) << "a tile is 8 wide: its second row follows its first";
    EXPECT_EQ(tiled.GetPixels()[32], 8) << "the second tile starts with column 8";

    Image wide;
    wide.Create(8, 4, PixelFormat::R5G6B5, false, PaletteFormat::Unset);
    std::copy(rows.begin(), rows.end(), wide.GetPixels());
    Image wideTiled;
    wideTiled.Create(8, 4, PixelFormat::R5G6B5, false, PaletteFormat::Unset);
    ASSERT_TRUE(ImageEncodeTiled16(wide, wideTiled));
    // Rows are 16 bytes long, so byte 16 opens the second row. It moves to offset 8, right after
    // the tile's first row of 8 bytes.
    EXPECT_EQ(wideTiled.GetPixels()[8], 16) << "a tile is 4 pixels of 2 bytes wide";
    EXPECT_FALSE(ImageEncodeTiled16(source, wideTiled)) << "depths must agree";

    const uint8_t white[4] = { 255, 255, 255, 255 };
    const uint8_t mixed[4] = { 0x08, 0x04, 0x10, 0 };
    EXPECT_EQ(ToR5G6B5(white), 0xFFFF);
    // The first byte fills the top five bits, the second the middle six and the third the low
    // five: 0x08 >> 3 = 1, 0x04 >> 2 = 1, 0x10 >> 3 = 2.
    EXPECT_EQ(ToR5G6B5(mixed), (1 << 11) | (1 << 5) | 2);
}

// Goes from whole-image blends to single pixels. The forms differ in where the weight comes from,
// whether the destination's alpha changes and how the offset is applied, so each one gets
// destination values that show its own rule.
TEST(ImageBlends, EachFormWeighsSourceAndDestinationAsItSays)
{
    const auto source_owner = Solid(2, 1, 0x80C86432u); // bytes 0x32, 0x64, 0xC8, alpha 0x80
    const Image& source = *source_owner;
    auto plain_owner = Solid(2, 1, 0x10000000u);
    Image& plain = *plain_owner;
    ImageBlend(source, plain, IntRect(0, 0, 1, 1), 1, 0, 0.5f);
    EXPECT_EQ(At(plain, 1, 0), 0x10643219u) << "three bytes halfway, alpha kept";
    EXPECT_EQ(At(plain, 0, 0), 0x10000000u);

    // The first byte is 2 rather than 0 because this blend skips destination pixels whose first
    // byte is 0, as the blackFirst case below shows.
    auto masked_owner = Solid(2, 1, 0x00000002u);
    Image& masked = *masked_owner;
    const auto mask_owner = Grey(2, 1, std::string("\xFF\x00", 2));
    const Image& mask = *mask_owner;
    ImageBlendMasked(source, masked, mask, 1.0f);
    // Full weight replaces all four bytes here, alpha included, unlike the plain blend above.
    EXPECT_EQ(At(masked, 0, 0), 0x80C86432u);
    EXPECT_EQ(At(masked, 1, 0), 0x00000002u) << "no weight where the mask is 0";
    auto blackFirst_owner = Solid(2, 1, 0x00000000u);
    Image& blackFirst = *blackFirst_owner;
    ImageBlendMasked(source, blackFirst, mask, 1.0f);
    EXPECT_EQ(At(blackFirst, 0, 0), 0u) << "a first byte of 0 is left alone";

    auto alpha_owner = Solid(1, 1, 0x7F000000u);
    Image& alpha = *alpha_owner;
    ImageBlendAlpha(source, alpha, IntRect(0, 0, 1, 1), 0, 0, 1.0f, 10.0f);
    // weight 128/255; byte 0: (0x32 + 10) x weight, and so on.
    EXPECT_EQ(At(alpha, 0, 0) & 0xFF, uint32_t((0x32 + 10) * (128.0f / 255.0f)));
    EXPECT_EQ(At(alpha, 0, 0) >> 24, 0x7Fu) << "the destination keeps its alpha";

    auto tiled_owner = Solid(4, 4, 0);
    Image& tiled = *tiled_owner;
    auto packed_owner = Solid(4, 4, 0);
    Image& packed = *packed_owner;
    // Encoding marks packed as tiled. The blend must then follow that layout, while its source and
    // mask stay in rows.
    ImageEncodeTiled32(tiled, packed);
    const auto greyMask_owner = Grey(4, 4, std::string(16, '\xFF'));
    const Image& greyMask = *greyMask_owner;
    ImageBlendGrey(*Solid(4, 4, 0x00030201u), packed, greyMask, 1.0f);
    EXPECT_EQ(At(packed, 3, 3), 0x00030201u) << "read and written in the tiled layout";

    uint8_t pixel[4] = { 100, 100, 100, 100 };
    const uint8_t from[4] = { 200, 200, 200, 200 };
    // A weight of 0 has to skip the pixel altogether; otherwise the offset of 50 would still
    // brighten it.
    BlendPixel(from, pixel, 0.0f, 50.0f);
    EXPECT_EQ(pixel[0], 100) << "no weight, no change, not even the offset";
    BlendPixel(from, pixel, 0.5f, 5.0f);
    // Half of 100 plus half of 200 is 150, and the offset of 5 is then added whole.
    EXPECT_EQ(pixel[0], 155);
    EXPECT_EQ(pixel[3], 100);
    BlendPixelWithAlpha(from, pixel, 0.5f, 5.0f);
    // The fourth byte was still 100 before this call, so halfway to 200 is 150.
    EXPECT_EQ(pixel[3], 150) << "the fourth byte without the offset";
}

// Runs end with their row. Row 0 holds 1 1 2 2 and row 1 holds 3 3 3 3, which makes 2 + 1 = 3
// runs.
TEST(RunLengthMap, RowsOfRunsAnswerTheirBytes)
{
    RunLengthMap map;
    EXPECT_FALSE(map.Build(*Solid(2, 2, 0))) << "only 8-bit images";
    ASSERT_TRUE(map.Build(*Grey(4, 2, std::string("\x01\x01\x02\x02\x03\x03\x03\x03", 8))));
    EXPECT_EQ(map.GetRunCount(), 3);
    // The last three cases lie right of, below and left of the image and answer 0, a value that
    // the image itself does not contain.
    const struct
    {
        int column, row;
        uint8_t value;
    } cases[] = { { 0, 0, 1 }, { 1, 0, 1 }, { 2, 0, 2 }, { 3, 1, 3 }, { 4, 0, 0 }, { 0, 2, 0 }, { -1, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(map.Lookup(c.column, c.row), c.value) << c.column << "," << c.row;
}

// Pins the edge answers: an unset palette format counts as 32 bits per entry, a side of 1 is a
// power of two, and a side of 0 is not.
TEST(ImageHelpers, FormatsPalettesAndSizes)
{
    EXPECT_TRUE(PixelFormat::HasPalette(PixelFormat::Palette8));
    EXPECT_FALSE(PixelFormat::HasPalette(PixelFormat::A8R8G8B8));
    EXPECT_TRUE(PixelFormat::HasAlphaChannel(PixelFormat::Rgb444A3));
    EXPECT_FALSE(PixelFormat::HasAlphaChannel(PixelFormat::X1R5G5B5));
    EXPECT_EQ(PixelFormat::PaletteEntryCount(PixelFormat::Palette4), 16);
    EXPECT_EQ(PixelFormat::PaletteEntryCount(PixelFormat::Palette8), 256);
    EXPECT_EQ(PaletteEntryBits(PaletteFormat::Entries16), 16);
    EXPECT_EQ(PaletteEntryBits(PaletteFormat::Unset), 32);
    EXPECT_TRUE(PixelFormat::IsPowerOfTwoSize(64, 1));
    EXPECT_FALSE(PixelFormat::IsPowerOfTwoSize(64, 48));
    EXPECT_FALSE(PixelFormat::IsPowerOfTwoSize(0, 4));
}

TEST(TgaWriter, AWrittenImageReadsBackTheSame)
{
    TempFolder folder;
    // Declared after the folder, so it is destroyed first, before the temporary folder itself
    // goes.
    WorkingFolder here(folder.Path());
    const auto image_owner = Numbered(3, 2);
    const Image& image = *image_owner;
    ASSERT_TRUE(TGALoader::Write(image, "shot.tga"));
    const std::unique_ptr<Image> read = TGALoader::Instance()->Load("shot.tga");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetWidth(), 3);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(*read, x, y), At(image, x, y));
    }
    EXPECT_FALSE(TGALoader::Write(*Grey(2, 2, "abcd"), "grey.tga")) << "only 32-bit images";
    // The pixels alone take 3 x 2 x 4 = 24 bytes, more than the 16 this file accepts, so the write
    // must fall short at some point.
    FullDisk full;
    EXPECT_FALSE(TGALoader::WritePixels(full, image)) << "a write that does not go through is reported";
}

TEST(ImageHeaders, DumpsNameEveryFieldInHeaderOrder)
{
    TgaHeader tga;
    tga.width = 3;
    tga.height = 2;
    testing::internal::CaptureStdout();
    // The dump needs only the header bytes; no pixels follow them. The default descriptor 0x28 is
    // printed in decimal as 40.
    TGALoader::DumpHeader(AsVector(Tga(tga)), "x.tga");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "ImageReadTGA: x.tga\n  idlength 0\n  colormaptype 0\n  imagetype 2\n  firstentryindex 0\n"
        "  colormaplength 0\n  colormapentrysize 0\n  xoriginimage 0\n  yoriginimage 0\n  imagewidth 3\n"
        "  imageheight 2\n  pixeldepth 32\n  imagedescriptor 40\n");

    WiiHeader wii;
    wii.format = 4;
    wii.bpp = 32;
    wii.width = wii.height = 2;
    // Flag 1 means packed and flag 2 big-endian, so 3 makes both lines print true.
    wii.flags = 3;
    testing::internal::CaptureStdout();
    WiiLoader::DumpHeader(AsVector(Wii(wii)), "x.wii");
    const std::string printed = testing::internal::GetCapturedStdout();
    // A find result of 0 means that the text starts the output. The magic number and palette
    // offset are matched by label only, so their values are left open.
    EXPECT_EQ(printed.find("ImageReadWii: x.wii\n  magicNumber "), 0u);
    EXPECT_NE(printed.find("  width 2\n  height 2\n  format 4\n  bpp 32\n  Flags: 3\n  isPacked true\n"
                           "  isBigEndian true\n  paletteOffset "),
        std::string::npos)
        << printed;
    EXPECT_NE(printed.find("  paletteColorCount 0\n"), std::string::npos);
}
