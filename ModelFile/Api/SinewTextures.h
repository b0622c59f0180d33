// Textures and image copying: the pixel layouts the library publishes, the
// names of texture types and encodings, and the copy of one stored MIP level
// into the caller's buffer in the caller's pixel layout.
//
// A pixel is a little-endian integer of BytesPerPixel bytes; each component
// (red, green, blue, alpha) occupies BitsForComponent bits from
// ShiftForComponent, 0 bits meaning the layout lacks it. Converting moves
// each component so that the most significant bits line up: a narrower
// source leaves the low bits 0 (5-bit 31 becomes 0xF8), a wider one loses its
// low bits, a component the source lacks comes out 0 and one the destination
// lacks is dropped.
//
// MIP level m of a texture is max(1, Width >> m) by max(1, Height >> m).
// Copies check the stored bytes against what the level needs (in 64 bits),
// never rescale, and log their errors under the origin Texture. S3TC blocks
// are decoded into a temporary 32-bit buffer from the installed allocator.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewObjects.h"

#include <cstdint>

SINEW_API const SinewPixelLayout* const SinewRGB555PixelFormat;
SINEW_API const SinewPixelLayout* const SinewRGB565PixelFormat;
SINEW_API const SinewPixelLayout* const SinewRGBA5551PixelFormat;
SINEW_API const SinewPixelLayout* const SinewRGBA4444PixelFormat;
SINEW_API const SinewPixelLayout* const SinewRGB888PixelFormat;
SINEW_API const SinewPixelLayout* const SinewRGBA8888PixelFormat;
SINEW_API const SinewPixelLayout* const SinewARGB8888PixelFormat;
SINEW_API const SinewPixelLayout* const SinewBGR555PixelFormat;
SINEW_API const SinewPixelLayout* const SinewBGR565PixelFormat;
SINEW_API const SinewPixelLayout* const SinewBGRA5551PixelFormat;
SINEW_API const SinewPixelLayout* const SinewBGRA4444PixelFormat;
SINEW_API const SinewPixelLayout* const SinewBGR888PixelFormat;
// The bytes blue, green, red, alpha: what the game's textures are filled in.
SINEW_API const SinewPixelLayout* const SinewBGRA8888PixelFormat;

// A texture's TextureType.
enum SinewTextureMapType : int32_t
{
    SinewColorMapTexture = 0,
    SinewCubeMapTexture = 1,
};

enum SinewTextureEncoding : int32_t
{
    SinewUserTextureEncoding = 0,
    SinewRawTextureEncoding = 1,
    SinewS3TCTextureEncoding = 2,
    SinewRippleTextureEncoding = 3,
};

// S3TC sub-formats: DXT1, DXT1 with alpha, DXT2/3, DXT4/5.
enum SinewS3TCTextureFormat : int32_t
{
    SinewS3TCBGR565 = 0,
    SinewS3TCBGRA5551 = 1,
    SinewS3TCBGRA8888MappedAlpha = 2,
    SinewS3TCBGRA8888InterpolatedAlpha = 3,
};

// "Color map", "Cube map", else "Unknown texture type".
SINEW_API const char* SinewGetTextureTypeName(SinewTextureMapType textureType);
// The encoding's name, else "Unknown texture format".
SINEW_API const char* SinewGetTextureEncodingName(SinewTextureEncoding encoding);
// The sub-format's name ("S3TC RGB555 (DXT1)", ...), else "Unknown S3TC
// texture format".
SINEW_API const char* SinewGetS3TCTextureFormatName(SinewS3TCTextureFormat subFormat);
// stride x height.
SINEW_API int32_t SinewGetRawImageSize(const SinewPixelLayout* layout, int32_t stride, int32_t width, int32_t height);
// Width and height raised to 4: w x h / 2 for DXT1, w x h for the others;
// 0 with an error for an unknown sub-format.
SINEW_API int32_t SinewGetS3TCImageSize(SinewS3TCTextureFormat subFormat, int32_t width, int32_t height);
// The layout a copy gives without loss: the texture's own for raw and Ripple
// textures, the decoder's for S3TC; false for other encodings.
SINEW_API bool SinewGetRecommendedPixelLayout(const SinewTexture* texture, SinewPixelLayout* layout);
// Whether the texture's Layout has alpha bits.
SINEW_API bool SinewTextureHasAlpha(const SinewTexture* texture);
// Decodes one MIP level of one image into the destination, whose size must be
// the level's exactly; false with the reason logged otherwise.
SINEW_API bool SinewCopyTextureImage(const SinewTexture* texture, int32_t imageIndex, int32_t mipIndex,
    const SinewPixelLayout* destinationLayout, int32_t destinationWidth, int32_t destinationHeight,
    int32_t destinationStride, void* destinationPixels);

// Moves every pixel of a width x height image from one layout to another.
SINEW_API void SinewConvertPixelFormat(int32_t width, int32_t height, const SinewPixelLayout* sourceLayout,
    int32_t sourceStride, const void* sourcePixels, const SinewPixelLayout* destinationLayout,
    int32_t destinationStride, void* destinationPixels);

// S3TC decoding of width x height pixels into 32-bit BGRA pixels at the
// destination stride. The blocks must hold ceil(width / 4) x ceil(height / 4)
// blocks of 8 (DXT1) or 16 bytes. DXT1 blocks whose first colour is not above
// the second have three colours and transparent black.
SINEW_API void SinewS3TCDecodeDXT1(
    int32_t width, int32_t height, const void* blocks, int32_t destinationStride, void* destination);
SINEW_API void SinewS3TCDecodeDXT3(
    int32_t width, int32_t height, const void* blocks, int32_t destinationStride, void* destination);
SINEW_API void SinewS3TCDecodeDXT5(
    int32_t width, int32_t height, const void* blocks, int32_t destinationStride, void* destination);

// Ripple images: the library's wavelet codec. Flags: bit 0 alpha (4 planes,
// else 3), bit 1 planes are plain red, green, blue (and alpha) instead of the
// reversible colour transform, bit 2 the range coder instead of the bit
// arithmetic coder. Images of 256 pixels or fewer are stored as raw pixels in
// the Ripple pixel layout.
SINEW_API const SinewPixelLayout* SinewGetRipplePixelLayout(bool hasAlpha);
// Decodes one image into the top-left width x height pixels of the
// destination; its other pixels are left alone. The stream is checked
// against compressedByteCount: a damaged one, or a failed allocation, writes
// nothing and answers false. Without alpha, alpha comes out 255.
SINEW_API bool SinewRippleDecompressTexture(int32_t width, int32_t height, uint32_t flags, int32_t compressedByteCount,
    const void* compressedBytes, const SinewPixelLayout* destinationLayout, int32_t destinationStride,
    void* destinationPixels);
// Encodes width x height pixels of red, green, blue, alpha bytes, rows
// sourceStride apart, aiming at padded width x planes x padded height / ratio
// bytes (a ratio below 1 counts as 1). Returns the bytes written, never more
// than SinewGetMaximumRippleImageSize, or 0 when the image cannot be coded.
SINEW_API int32_t SinewRippleCompressTexture(int32_t width, int32_t height, int32_t sourceStride,
    const void* sourcePixels, uint32_t flags, int32_t compressionRatio, void* destination);
// The destination size SinewRippleCompressTexture needs for these arguments.
SINEW_API int32_t SinewGetMaximumRippleImageSize(
    int32_t width, int32_t height, uint32_t flags, int32_t compressionRatio);
