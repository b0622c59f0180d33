/*
 * Copies one MIP level of a texture into a caller's buffer in a chosen pixel layout, and reports
 * names, sizes and layouts for the texture encodings. A copy first checks the indices and the
 * destination, then hands the level to the routine for its encoding. Raw pixels are converted
 * directly, S3TC blocks pass through a temporary 32-bit image, and Ripple data is decompressed
 * straight into the destination. Failures return false, and no rescaling takes place: the
 * destination must have exactly the level's size.
 */
#include "ModelFile/Api/SinewTextures.h"

#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Objects/PixelLayouts.h"

#include <cstdint>

namespace sinew {

namespace {

// These tables are indexed by the enum values, so their order must follow the enums, and the
// bounds in the name functions must follow the table lengths.
constexpr const char* kTypeNames[] = { "Color map", "Cube map" };
constexpr const char* kEncodingNames[]
    = { "User-defined texture format", "Raw texture format", "S3TC format", "Ripple texture format" };
constexpr const char* kS3TCFormatNames[] = { "S3TC RGB555 (DXT1)", "S3TC RGBA5551 (DXT1 with alpha)",
    "S3TC RGBA8888, mapped alpha (DXT2/3)", "S3TC RGBA8888, interpolated alpha (DXT4/5)" };

// The largest image a copy decodes through its temporary buffer.
constexpr int64_t kMaximumDecodedBytes = int64_t(1) << 31;

// Halves the size once per level but never goes below 1: a size of 5 gives 5, 2, 1, 1. The limit
// of 31 avoids a shift as wide as the integer, and mipIndex must not be negative.
int32_t LevelSize(int32_t size, int32_t mipIndex)
{
    const int32_t shifted = mipIndex < 31 ? size >> mipIndex : 0;
    return shifted > 1 ? shifted : 1;
}

// Counts whole 4x4 blocks, rounding partial ones up. A 5x5 level has 2x2 blocks, which take 32
// bytes at 8 per block or 64 at 16.
int64_t BlockBytesNeeded(int32_t subFormat, int32_t width, int32_t height)
{
    const int64_t blocks = ((int64_t(width) + 3) / 4) * ((int64_t(height) + 3) / 4);
    return blocks * (subFormat <= SinewS3TCBGRA5551 ? 8 : 16);
}

// Sizes are worked out in 64 bits; one an int32 cannot hold is an error.
int32_t SizeOrZero(int64_t size)
{
    // A stride of 65536 and a height of 32768 give 2147483648, one more than fits, so the result
    // is 0.
    if (size >= 0 && size <= INT32_MAX)
        return int32_t(size);
    SINEW_LOG_ERROR(
        SinewTextureLogMessage, "Image size %lld is out of range for an int32", static_cast<long long>(size));
    return 0;
}

// Checks the source layout, row stride and byte count before converting, because the conversion
// call is not told how many bytes the source holds. The destination has already been checked by
// SinewCopyTextureImage.
bool CopyRaw(const SinewTexture* texture, const SinewTextureMIPLevel& level, int32_t width, int32_t height,
    const SinewPixelLayout* destinationLayout, int32_t destinationStride, void* destinationPixels)
{
    const int64_t rowBytes = int64_t(width) * texture->Layout.BytesPerPixel;
    if (!PixelLayoutIsValid(texture->Layout)) {
        // A missing file name is logged as an empty string, since a null pointer must not reach
        // %s.
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Raw texture \"%s\" has a pixel layout that cannot be read",
            texture->FromFileName ? texture->FromFileName : "");
        return false;
    }
    if (level.Stride < rowBytes) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Raw MIP level of %dx%d has a stride of %d, shorter than its rows",
            width, height, level.Stride);
        return false;
    }
    // The last row counts with its padding too: two rows of 40 bytes at stride 48 need 96 bytes,
    // not 88. The product is formed in 64 bits so that it cannot wrap and pass the test.
    if (int64_t(level.PixelBytes.Count) < int64_t(level.Stride) * height || level.PixelBytes.Items == nullptr) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Raw MIP level of %dx%d at stride %d needs %lld bytes but holds %d",
            width, height, level.Stride, static_cast<long long>(int64_t(level.Stride) * height),
            level.PixelBytes.Count);
        return false;
    }
    SinewConvertPixelFormat(width, height, &texture->Layout, level.Stride, level.PixelBytes.Items, destinationLayout,
        destinationStride, destinationPixels);
    return true;
}

// Decodes the blocks into a temporary BGRA8888 image and converts that to the destination layout.
// When the sizes differ the level is still checked and decoded, but the destination stays
// untouched and the result is false.
bool CopyS3TC(const SinewTexture* texture, const SinewTextureMIPLevel& level, int32_t width, int32_t height,
    bool sizeMatches, const SinewPixelLayout* destinationLayout, int32_t destinationStride, void* destinationPixels)
{
    const int32_t subFormat = texture->SubFormat;
    // This must come before the size calculation, which would take any unknown value for an 8-byte
    // or 16-byte block format.
    if (subFormat < 0 || subFormat > SinewS3TCBGRA8888InterpolatedAlpha) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Unrecognized S3 texture format (%d)", subFormat);
        return false;
    }
    // The decoders receive no byte count, so the level must be known to hold all its blocks before
    // they run.
    const int64_t needed = BlockBytesNeeded(subFormat, width, height);
    if (int64_t(level.PixelBytes.Count) < needed || level.PixelBytes.Items == nullptr) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "S3TC MIP level of %dx%d needs %lld bytes but holds %d", width, height,
            static_cast<long long>(needed), level.PixelBytes.Count);
        return false;
    }
    const int64_t bufferBytes = int64_t(width) * height * 4;
    if (bufferBytes > kMaximumDecodedBytes) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "S3TC MIP level of %dx%d is too large to decode", width, height);
        return false;
    }
    void* buffer = AllocateAligned(4, size_t(bufferBytes));
    if (buffer == nullptr)
        return false;
    const int32_t stride = width * 4;
    // The two lowest formats, with and without alpha, share the DXT1 decoder.
    if (subFormat <= SinewS3TCBGRA5551)
        SinewS3TCDecodeDXT1(width, height, level.PixelBytes.Items, stride, buffer);
    else if (subFormat == SinewS3TCBGRA8888MappedAlpha)
        SinewS3TCDecodeDXT3(width, height, level.PixelBytes.Items, stride, buffer);
    else
        SinewS3TCDecodeDXT5(width, height, level.PixelBytes.Items, stride, buffer);
    if (sizeMatches) {
        SinewConvertPixelFormat(width, height, SinewBGRA8888PixelFormat, stride, buffer, destinationLayout,
            destinationStride, destinationPixels);
    }
    // Both outcomes pass through here, so the buffer is released whether or not it was converted.
    Free(buffer);
    return sizeMatches;
}

bool CopyRipple(const SinewTexture* texture, const SinewTextureMIPLevel& level, int32_t width, int32_t height,
    const SinewPixelLayout* destinationLayout, int32_t destinationStride, void* destinationPixels)
{
    // The lowest flag bit tells the decompressor that the texture has alpha; the other bits come
    // from SubFormat unchanged.
    const uint32_t flags = uint32_t(texture->SubFormat) | (SinewTextureHasAlpha(texture) ? 1u : 0u);
    // The stored byte count goes along with the data, and a failed decompression is reported as a
    // damaged level.
    if (!SinewRippleDecompressTexture(width, height, flags, level.PixelBytes.Count, level.PixelBytes.Items,
            destinationLayout, destinationStride, destinationPixels)) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Ripple MIP level of %dx%d is damaged", width, height);
        return false;
    }
    return true;
}

} // namespace

SINEW_API const char* SinewGetTextureTypeName(SinewTextureMapType textureType)
{
    return textureType >= 0 && textureType <= 1 ? kTypeNames[textureType] : "Unknown texture type";
}

SINEW_API const char* SinewGetTextureEncodingName(SinewTextureEncoding encoding)
{
    return encoding >= 0 && encoding <= 3 ? kEncodingNames[encoding] : "Unknown texture format";
}

SINEW_API const char* SinewGetS3TCTextureFormatName(SinewS3TCTextureFormat subFormat)
{
    return subFormat >= 0 && subFormat <= 3 ? kS3TCFormatNames[subFormat] : "Unknown S3TC texture format";
}

// Only stride and height matter, since the stride already covers a row's pixels and padding; the
// layout and width are ignored.
SINEW_API int32_t SinewGetRawImageSize(const SinewPixelLayout*, int32_t stride, int32_t, int32_t height)
{
    return SizeOrZero(int64_t(stride) * height);
}

SINEW_API int32_t SinewGetS3TCImageSize(SinewS3TCTextureFormat subFormat, int32_t width, int32_t height)
{
    // Even the smallest level occupies a full 4x4 block, so a 1x1 image counts as 4x4 and takes 8
    // or 16 bytes.
    const int32_t w = width < 4 ? 4 : width;
    const int32_t h = height < 4 ? 4 : height;
    switch (subFormat) {
    case SinewS3TCBGR565:
    case SinewS3TCBGRA5551:
        return SizeOrZero(int64_t(w) * h / 2);
    case SinewS3TCBGRA8888MappedAlpha:
    case SinewS3TCBGRA8888InterpolatedAlpha:
        return SizeOrZero(int64_t(w) * h);
    default:
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Unrecognized S3TC texture format (%d)", subFormat);
        return 0;
    }
}

// Raw and Ripple textures recommend their own stored layout, and S3TC textures one that matches
// their sub-format. For an unknown encoding the layout is left unwritten and the result is false.
SINEW_API bool SinewGetRecommendedPixelLayout(const SinewTexture* texture, SinewPixelLayout* layout)
{
    switch (texture->Encoding) {
    case SinewRawTextureEncoding:
    case SinewRippleTextureEncoding:
        *layout = texture->Layout;
        return true;
    case SinewS3TCTextureEncoding:
        *layout = texture->SubFormat == SinewS3TCBGR565
            ? *SinewBGR565PixelFormat
            : (texture->SubFormat == SinewS3TCBGRA5551 ? *SinewBGRA5551PixelFormat : *SinewBGRA8888PixelFormat);
        return true;
    default:
        return false;
    }
}

SINEW_API bool SinewTextureHasAlpha(const SinewTexture* texture)
{
    // Component 3 is alpha. The answer comes from the stored layout alone, whatever the encoding.
    return texture->Layout.BitsForComponent[3] != 0;
}

SINEW_API bool SinewCopyTextureImage(const SinewTexture* texture, int32_t imageIndex, int32_t mipIndex,
    const SinewPixelLayout* destinationLayout, int32_t destinationWidth, int32_t destinationHeight,
    int32_t destinationStride, void* destinationPixels)
{
    const int32_t imageCount = texture->Images.Count;
    // Both indices are checked before use: they select array entries, and LevelSize needs a MIP
    // index that is not negative.
    if (imageIndex < 0 || imageIndex >= imageCount) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "ImageIndex %d is out of range [0, %d)", imageIndex, imageCount);
        return false;
    }
    const SinewTextureImage& image = texture->Images.Items[imageIndex];
    const int32_t levelCount = image.MIPLevels.Count;
    if (mipIndex < 0 || mipIndex >= levelCount) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "MIPIndex %d is out of range [0, %d)", mipIndex, levelCount);
        return false;
    }
    const SinewTextureMIPLevel& level = image.MIPLevels.Items[mipIndex];
    // The size is derived from the texture's full size: 300x200 at MIP index 2 is 75x50.
    const int32_t width = LevelSize(texture->Width, mipIndex);
    const int32_t height = LevelSize(texture->Height, mipIndex);
    const bool sizeMatches = destinationWidth == width && destinationHeight == height;
    if (!PixelLayoutIsValid(*destinationLayout)) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Destination pixel layout of %d bytes per pixel cannot be written",
            destinationLayout->BytesPerPixel);
        return false;
    }
    // A wrong size only logs a warning here, and the sizeMatches tests below then keep the
    // destination from being written. The stride matters only when pixels will be written: 75
    // pixels of 4 bytes need at least 300.
    if (!sizeMatches)
        SINEW_LOG_WARNING(SinewNotImplementedLogMessage, "Automatic rescaling not supported");
    else if (int64_t(destinationStride) < int64_t(width) * destinationLayout->BytesPerPixel) {
        SINEW_LOG_ERROR(SinewTextureLogMessage, "Destination stride %d is shorter than a row of %d pixels",
            destinationStride, width);
        return false;
    }

    switch (texture->Encoding) {
    case SinewRawTextureEncoding:
        return sizeMatches
            && CopyRaw(texture, level, width, height, destinationLayout, destinationStride, destinationPixels);
    case SinewS3TCTextureEncoding:
        return CopyS3TC(
            texture, level, width, height, sizeMatches, destinationLayout, destinationStride, destinationPixels);
    case SinewRippleTextureEncoding:
        return sizeMatches
            && CopyRipple(texture, level, width, height, destinationLayout, destinationStride, destinationPixels);
    default:
        return false;
    }
}

} // namespace sinew
