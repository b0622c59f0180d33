/*
 * Exercises copying texture images out of raw, S3TC and Ripple storage into a pixel layout the
 * caller chooses, along with the size, name and layout queries around it. Each test builds a small
 * texture in memory, asks SinewCopyTextureImage for one image and MIP level, and compares the
 * output with values worked out by hand. Refused requests are checked through the false result,
 * the captured log and, in places, an output buffer that must keep its filler.
 */
#include "ModelFile/Api/SinewTextures.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

class ModelFileTextures : public SinewLogCapture
{
};

// The test's S3TC encoder: a colour block from two 5:6:5 endpoints and the 16
// two-bit indices, row by row.
std::array<uint8_t, 8> ColourBlock(uint16_t first, uint16_t second, const std::array<uint8_t, 16>& indices)
{
    // The endpoints are stored low byte first, so 0xF800 becomes 0x00, 0xF8. Bytes 4 to 7 start at
    // zero, which the OR below needs.
    std::array<uint8_t, 8> block = { uint8_t(first), uint8_t(first >> 8), uint8_t(second), uint8_t(second >> 8) };
    // Each row of four pixels fills one byte, the leftmost pixel in the lowest bits: indices 0, 1,
    // 2, 3 give 0 | 4 | 32 | 192 = 0xE4. An index above 3 would spill into its neighbour's bits.
    for (int pixel = 0; pixel < 16; ++pixel)
        block[size_t(4 + pixel / 4)] |= uint8_t(indices[size_t(pixel)] << (2 * (pixel % 4)));
    return block;
}

// Owns the storage that a SinewTexture only points at. The records point into this object's own
// members, so a copy would still refer to the original's image and levels; tests build it in place
// and edit it there.
struct Texture
{
    std::vector<uint8_t> bytes;
    std::vector<SinewTextureMIPLevel> levels;
    SinewTextureImage image = {};
    SinewTexture texture = {};

    // SubFormat stays 0 from the initialiser, so tests of other S3TC formats or of Ripple set it
    // afterwards.
    Texture(int32_t encoding, int32_t width, int32_t height, const SinewPixelLayout& layout, int32_t stride,
        std::vector<uint8_t> pixels, int32_t levelCount = 1)
        : bytes(std::move(pixels))
    {
        // Every level shares the same bytes and stride, whatever size the level would have. The
        // pointers are taken only after both vectors are filled, since growing either one later
        // would leave them dangling.
        levels.assign(size_t(levelCount), SinewTextureMIPLevel { stride, { int32_t(bytes.size()), bytes.data() } });
        image.MIPLevels = { levelCount, levels.data() };
        texture.Encoding = encoding;
        texture.Width = width;
        texture.Height = height;
        texture.Layout = layout;
        texture.Images = { 1, &image };
    }
};

uint32_t Pixel(const std::vector<uint8_t>& pixels, size_t index)
{
    // The copy avoids an unaligned or wrongly typed read. On a little-endian machine a BGRA8888
    // pixel then reads as 0xAARRGGBB.
    uint32_t value;
    std::memcpy(&value, &pixels[index * 4], 4);
    return value;
}

TEST_F(ModelFileTextures, RawPixelsMoveBetweenLayouts)
{
    Texture rgb(SinewRawTextureEncoding, 2, 1, *SinewRGB888PixelFormat, 6, { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 });
    EXPECT_FALSE(SinewTextureHasAlpha(&rgb.texture));
    std::vector<uint8_t> out(8, 0xEE);
    ASSERT_TRUE(SinewCopyTextureImage(&rgb.texture, 0, 0, SinewBGRA8888PixelFormat, 2, 1, 8, out.data()));
    EXPECT_EQ(Pixel(out, 0), 0x00112233u); // blue 0x33 first, alpha 0
    EXPECT_EQ(Pixel(out, 1), 0x00445566u);

    const uint16_t fullRed = 31 << 11;
    Texture wide(
        SinewRawTextureEncoding, 1, 1, *SinewBGR565PixelFormat, 2, { uint8_t(fullRed), uint8_t(fullRed >> 8) });
    ASSERT_TRUE(SinewCopyTextureImage(&wide.texture, 0, 0, SinewBGRA8888PixelFormat, 1, 1, 4, out.data()));
    // The five red bits are only shifted up: 31 << 3 = 0xF8. They are not stretched to the full
    // 0xFF.
    EXPECT_EQ(out[2], 0xF8);

    uint8_t narrow[2] = {};
    const uint8_t bgra[4] = { 0xFF, 0x80, 0x7F, 0xFF };
    // Going from 8 bits to 4 keeps the upper half of each component: 0x7F gives 7 and 0x80 gives
    // 8.
    SinewConvertPixelFormat(1, 1, SinewBGRA8888PixelFormat, 4, bgra, SinewRGBA4444PixelFormat, 2, narrow);
    EXPECT_EQ(narrow[0], 0x87); // red 7 in the low nibble, green 8
    // Blue and alpha are both 0xFF, so each contributes 15 and together they fill the second byte.
    EXPECT_EQ(narrow[1], 0xFF);
}

TEST_F(ModelFileTextures, MipLevelsNeverShrinkBelowOnePixel)
{
    Texture tall(SinewRawTextureEncoding, 256, 128, *SinewBGRA8888PixelFormat, 4, { 1, 2, 3, 4 }, 9);
    uint8_t out[4] = {};
    // Level 8 is 256 >> 8 = 1 wide, but 128 >> 8 = 0 high, so the height must be raised to 1. The
    // four shared bytes are just enough for that single pixel.
    EXPECT_TRUE(SinewCopyTextureImage(&tall.texture, 0, 8, SinewBGRA8888PixelFormat, 1, 1, 4, out));
    EXPECT_EQ(out[3], 4);
    // Level 7 is 2 x 1: its rows need 8 bytes, which this stride cannot hold.
    EXPECT_FALSE(SinewCopyTextureImage(&tall.texture, 0, 7, SinewBGRA8888PixelFormat, 2, 1, 8, out));
    EXPECT_TRUE(Logged("has a stride of 4, shorter than its rows"));
}

TEST_F(ModelFileTextures, BadRequestsFailWithoutWriting)
{
    Texture small(SinewRawTextureEncoding, 32, 32, *SinewBGRA8888PixelFormat, 128, std::vector<uint8_t>(128 * 32));
    // Large enough for the 64 x 64 request below, and filled with a marker so that any write at
    // its start is noticed.
    std::vector<uint8_t> out(64 * 64 * 4, 0xAB);
    EXPECT_FALSE(SinewCopyTextureImage(&small.texture, 0, 0, SinewBGRA8888PixelFormat, 64, 64, 256, out.data()));
    EXPECT_TRUE(Logged("Automatic rescaling not supported"));
    EXPECT_EQ(Messages().back().origin, SinewNotImplementedLogMessage);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_FALSE(SinewCopyTextureImage(&small.texture, 1, 0, SinewBGRA8888PixelFormat, 32, 32, 128, out.data()));
    EXPECT_TRUE(Logged("ImageIndex 1 is out of range [0, 1)"));
    // 16 x 16 would be the right size for level 1, so the refusal comes from the level count
    // alone.
    EXPECT_FALSE(SinewCopyTextureImage(&small.texture, 0, 1, SinewBGRA8888PixelFormat, 16, 16, 64, out.data()));
    EXPECT_TRUE(Logged("MIPIndex 1 is out of range [0, 1)"));

    // Pixel bytes shorter than stride x height, and a huge S3TC level whose
    // buffer size would overflow 32 bits, are refused before any read.
    small.levels[0].PixelBytes.Count = 128 * 31;
    // 128 * 31 = 3968 bytes is one row less than the 4096 that the stride and height call for.
    EXPECT_FALSE(SinewCopyTextureImage(&small.texture, 0, 0, SinewBGRA8888PixelFormat, 32, 32, 128, out.data()));
    // The full count is put back so that the next refusal can only come from the layout.
    small.levels[0].PixelBytes.Count = 128 * 32;
    // A damaged layout whose red lies beyond the pixel's bytes.
    small.texture.Layout.ShiftForComponent[0] = 90;
    // Bit 90 cannot exist in a pixel of 4 bytes, which has bits 0 to 31.
    EXPECT_FALSE(SinewCopyTextureImage(&small.texture, 0, 0, SinewBGRA8888PixelFormat, 32, 32, 128, out.data()));
    EXPECT_TRUE(Logged("has a pixel layout that cannot be read"));
    // 65536 / 4 = 16384 blocks each way make 2^28 blocks. At 8 bytes each that is 2^31, one more
    // than an int32 can hold.
    Texture huge(SinewS3TCTextureEncoding, 65536, 65536, *SinewBGRA8888PixelFormat, 0, std::vector<uint8_t>(16));
    EXPECT_FALSE(
        SinewCopyTextureImage(&huge.texture, 0, 0, SinewBGRA8888PixelFormat, 65536, 65536, 262144, out.data()));
    EXPECT_EQ(out[0], 0xAB);
}

TEST_F(ModelFileTextures, DXT1DecodesBothColourModes)
{
    // Red over blue: four colours; blue over red: three and transparent black.
    const auto four = ColourBlock(0xF800, 0x001F, { 0, 1, 2, 3 });
    const auto three = ColourBlock(0x001F, 0xF800, { 0, 1, 2, 3 });
    std::vector<uint8_t> blocks(four.begin(), four.end());
    blocks.insert(blocks.end(), three.begin(), three.end());
    // 8 x 4 pixels are two blocks side by side, so in the first output row pixels 0 to 3 come from
    // the first block and 4 to 7 from the second.
    Texture texture(SinewS3TCTextureEncoding, 8, 4, *SinewBGRA8888PixelFormat, 0, blocks);
    texture.texture.SubFormat = SinewS3TCBGRA5551;
    std::vector<uint8_t> out(8 * 4 * 4);
    ASSERT_TRUE(SinewCopyTextureImage(&texture.texture, 0, 0, SinewBGRA8888PixelFormat, 8, 4, 32, out.data()));
    EXPECT_EQ(Pixel(out, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(out, 1), 0xFF0000FFu);
    // Index 2 mixes the endpoints 2:1, giving red 255 * 2 / 3 = 170 = 0xAA and blue 85 = 0x55.
    // Index 3 swaps the shares.
    EXPECT_EQ(Pixel(out, 2), 0xFFAA0055u); // two thirds red
    EXPECT_EQ(Pixel(out, 3), 0xFF5500AAu);
    EXPECT_EQ(Pixel(out, 4), 0xFF0000FFu);
    // 255 / 2 is cut down to 127 = 0x7F, not rounded up.
    EXPECT_EQ(Pixel(out, 6), 0xFF7F007Fu); // the half
    EXPECT_EQ(Pixel(out, 7), 0x00000000u); // transparent black
}

TEST_F(ModelFileTextures, DXT3AndDXT5CarryAlpha)
{
    // With equal endpoints and all indices 0, every pixel is the same green, which leaves alpha as
    // the only thing that varies.
    const auto colour = ColourBlock(0x07E0, 0x07E0, {});
    std::vector<uint8_t> dxt3 = { 0x10, 0xF2 }; // pixels 0..3: 0, 1, 2, 15
    // The alpha half of the block must be exactly 8 bytes, or the colour half would start in the
    // wrong place.
    dxt3.resize(8, 0);
    dxt3.insert(dxt3.end(), colour.begin(), colour.end());
    Texture three(SinewS3TCTextureEncoding, 4, 4, *SinewBGRA8888PixelFormat, 0, dxt3);
    three.texture.SubFormat = SinewS3TCBGRA8888MappedAlpha;
    std::vector<uint8_t> out(64);
    ASSERT_TRUE(SinewCopyTextureImage(&three.texture, 0, 0, SinewBGRA8888PixelFormat, 4, 4, 16, out.data()));
    EXPECT_EQ(out[3], 0);
    // Four-bit alpha is widened by 17, so that 15 reaches 255 exactly: 1 gives 17 and 2 gives 34.
    EXPECT_EQ(out[7], 17);
    EXPECT_EQ(out[11], 34);
    EXPECT_EQ(out[15], 255);
    // The six green bits, all set, are stretched to 255, unlike the raw 5:6:5 copy, which leaves a
    // full component at 0xF8.
    EXPECT_EQ(out[1], 255); // pure green

    // Alphas 255 and 0 with eight steps: indices 0, 1, 2, 7 for pixels 0..3.
    std::vector<uint8_t> dxt5 = { 255, 0, uint8_t(0 | 1 << 3 | 2 << 6), uint8_t(7 << 1), 0, 0, 0, 0 };
    // The alpha indices take three bits each, low bits first. Pixel 2 uses bits 6 to 8 and so
    // crosses into the second byte, which is why pixel 3's index 7 is shifted there by one.
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());
    Texture five(SinewS3TCTextureEncoding, 4, 4, *SinewBGRA8888PixelFormat, 0, dxt5);
    five.texture.SubFormat = SinewS3TCBGRA8888InterpolatedAlpha;
    ASSERT_TRUE(SinewCopyTextureImage(&five.texture, 0, 0, SinewBGRA8888PixelFormat, 4, 4, 16, out.data()));
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[7], 0);
    // The first alpha is the larger, which selects the eight-step mode. Index 2 is (6 * 255 + 0) /
    // 7 = 218 and index 7 is 255 / 7 = 36, both cut down.
    EXPECT_EQ(out[11], 218);
    EXPECT_EQ(out[15], 36);
    // A 2 x 2 level still reads one whole block, and writes only its pixels.
    Texture tiny(SinewS3TCTextureEncoding, 2, 2, *SinewBGRA8888PixelFormat, 0, dxt5);
    tiny.texture.SubFormat = SinewS3TCBGRA8888InterpolatedAlpha;
    // Exactly 2 x 2 x 4 bytes, with no room for the other twelve pixels of the block.
    std::vector<uint8_t> four(16);
    EXPECT_TRUE(SinewCopyTextureImage(&tiny.texture, 0, 0, SinewBGRA8888PixelFormat, 2, 2, 8, four.data()));
}

TEST_F(ModelFileTextures, RippleLevelsDecodeWithTheTexturesAlpha)
{
    // A 32 x 24 picture of two halves; the texture's layout says it has alpha,
    // which the copy adds to the stored flags (range coder, bit 2).
    std::vector<uint8_t> pixels(32 * 24 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const bool left = (i / 4) % 32 < 16;
        pixels[i] = left ? 200 : 40;
        pixels[i + 1] = 90;
        pixels[i + 2] = left ? 10 : 250;
        pixels[i + 3] = left ? 255 : 100;
    }
    std::vector<uint8_t> compressed(size_t(SinewGetMaximumRippleImageSize(32, 24, 5, 1)));
    // The buffer starts at the largest possible size and is then cut to the length the compressor
    // returns, so the level's byte count is the real one.
    compressed.resize(size_t(SinewRippleCompressTexture(32, 24, 128, pixels.data(), 5, 1, compressed.data())));
    ASSERT_GT(compressed.size(), 0u);
    Texture ripple(SinewRippleTextureEncoding, 32, 24, *SinewGetRipplePixelLayout(true), 0, compressed);
    // 4 is bit 2 alone. No alpha flag is stored here, so the alpha bytes can match only if the
    // copy takes that from the layout.
    ripple.texture.SubFormat = 4;
    std::vector<uint8_t> out(pixels.size());
    ASSERT_TRUE(SinewCopyTextureImage(&ripple.texture, 0, 0, SinewRGBA8888PixelFormat, 32, 24, 128, out.data()));
    // The compression loses detail, so bytes may differ by up to 6. ASSERT stops at the first bad
    // byte instead of reporting up to 3072.
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_NEAR(out[i], pixels[i], 6) << i;

    // Only the declared count shrinks; the damage has to be found from that number.
    ripple.levels[0].PixelBytes.Count = 40;
    EXPECT_FALSE(SinewCopyTextureImage(&ripple.texture, 0, 0, SinewRGBA8888PixelFormat, 32, 24, 128, out.data()));
    EXPECT_TRUE(Logged("Ripple MIP level of 32x24 is damaged"));
}

TEST_F(ModelFileTextures, NamesSizesAndLayouts)
{
    EXPECT_STREQ(SinewGetTextureEncodingName(SinewTextureEncoding(4)), "Unknown texture format");
    EXPECT_STREQ(SinewGetTextureEncodingName(SinewUserTextureEncoding), "User-defined texture format");
    EXPECT_STREQ(SinewGetTextureTypeName(SinewCubeMapTexture), "Cube map");
    EXPECT_STREQ(SinewGetTextureTypeName(SinewTextureMapType(2)), "Unknown texture type");
    const struct
    {
        int32_t subFormat;
        const char* name;
    } s3tcNames[] = { { 0, "S3TC RGB555 (DXT1)" }, { 1, "S3TC RGBA5551 (DXT1 with alpha)" },
        { 2, "S3TC RGBA8888, mapped alpha (DXT2/3)" }, { 3, "S3TC RGBA8888, interpolated alpha (DXT4/5)" },
        { 4, "Unknown S3TC texture format" }, { -1, "Unknown S3TC texture format" } };
    // The values 4 and -1 lie just outside the known formats on either side, so a lookup must
    // check both ends.
    for (const auto& c : s3tcNames)
        EXPECT_STREQ(SinewGetS3TCTextureFormatName(SinewS3TCTextureFormat(c.subFormat)), c.name) << c.subFormat;
    // Sizes count whole 4 x 4 blocks: 2 x 2 still takes one block of 8 bytes, 8 x 4 takes two of
    // 16, and 1 x 16 takes four of 16.
    EXPECT_EQ(SinewGetS3TCImageSize(SinewS3TCBGR565, 2, 2), 8);
    EXPECT_EQ(SinewGetS3TCImageSize(SinewS3TCBGRA8888InterpolatedAlpha, 8, 4), 32);
    EXPECT_EQ(SinewGetS3TCImageSize(SinewS3TCBGRA8888MappedAlpha, 1, 16), 64);
    EXPECT_EQ(SinewGetS3TCImageSize(SinewS3TCTextureFormat(4), 4, 4), 0);
    EXPECT_TRUE(Logged("Unrecognized S3TC texture format (4)"));
    // The stride decides the size: 12 * 5 = 60, not 3 * 3 * 5 = 45.
    EXPECT_EQ(SinewGetRawImageSize(SinewRGB888PixelFormat, 12, 3, 5), 60);
    // 2^20 * 2^12 = 2^32 does not fit an int32, and the result is 0 rather than a wrapped number.
    EXPECT_EQ(SinewGetRawImageSize(SinewRGB888PixelFormat, 1 << 20, 3, 1 << 12), 0);
    EXPECT_EQ(SinewGetS3TCImageSize(SinewS3TCBGRA8888MappedAlpha, 1 << 16, 1 << 16), 0);
    EXPECT_TRUE(Logged("Image size 4294967296 is out of range for an int32"));

    // The texture carries an RGB888 layout on purpose: for S3TC the recommendation must ignore it
    // and follow the sub-format, while for raw pixels the same layout is returned as it stands.
    Texture dxt1(SinewS3TCTextureEncoding, 4, 4, *SinewRGB888PixelFormat, 0, std::vector<uint8_t>(8));
    SinewPixelLayout layout;
    ASSERT_TRUE(SinewGetRecommendedPixelLayout(&dxt1.texture, &layout));
    EXPECT_EQ(std::memcmp(&layout, SinewBGR565PixelFormat, sizeof layout), 0);
    dxt1.texture.Encoding = SinewRawTextureEncoding;
    ASSERT_TRUE(SinewGetRecommendedPixelLayout(&dxt1.texture, &layout));
    EXPECT_EQ(std::memcmp(&layout, SinewRGB888PixelFormat, sizeof layout), 0);
    dxt1.texture.Encoding = SinewUserTextureEncoding;
    EXPECT_FALSE(SinewGetRecommendedPixelLayout(&dxt1.texture, &layout));
    uint8_t out[64];
    EXPECT_FALSE(SinewCopyTextureImage(&dxt1.texture, 0, 0, SinewBGRA8888PixelFormat, 4, 4, 16, out));
    dxt1.texture.Encoding = SinewS3TCTextureEncoding;
    dxt1.texture.SubFormat = 9;
    EXPECT_FALSE(SinewCopyTextureImage(&dxt1.texture, 0, 0, SinewBGRA8888PixelFormat, 4, 4, 16, out));
    EXPECT_TRUE(Logged("Unrecognized S3 texture format (9)"));
}

} // namespace
