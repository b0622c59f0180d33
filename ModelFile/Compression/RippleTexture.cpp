// The exported Ripple entry points: the raw form of small images, the wavelet
// decoder's RGBA image converted into the caller's layout, and the encoder.
#include "ModelFile/Api/SinewTextures.h"

#include "ModelFile/Base/Memory.h"
#include "ModelFile/Compression/RippleDecoder.h"
#include "ModelFile/Compression/RippleEncoder.h"
#include "ModelFile/Compression/RippleFormat.h"

#include <cstdint>

namespace sinew {

SINEW_API const SinewPixelLayout* SinewGetRipplePixelLayout(bool hasAlpha)
{
    return hasAlpha ? SinewRGBA8888PixelFormat : SinewRGB888PixelFormat;
}

// Decoding goes to a buffer of its own and is converted afterwards, so a failed decode leaves the
// destination untouched.
SINEW_API bool SinewRippleDecompressTexture(int32_t width, int32_t height, uint32_t flags, int32_t compressedByteCount,
    const void* compressedBytes, const SinewPixelLayout* destinationLayout, int32_t destinationStride,
    void* destinationPixels)
{
    if (width <= 0 || height <= 0 || compressedByteCount < 0 || compressedBytes == nullptr)
        return false;
    const int32_t planeCount = RippleFormat::PlaneCount(flags);
    if (RippleFormat::IsRaw(width, height)) {
        // The product cannot overflow, as a raw image has at most 256 pixels: 16 x 16 needs 768
        // bytes, or 1024 with alpha. Surplus input bytes are ignored.
        if (compressedByteCount < planeCount * width * height)
            return false;
        SinewConvertPixelFormat(width, height, SinewGetRipplePixelLayout(planeCount == 4), planeCount * width,
            compressedBytes, destinationLayout, destinationStride, destinationPixels);
        return true;
    }
    // Has to come before the padding and the allocation: it limits the buffer to 8192 x 8192 x 4
    // bytes, which is 256 MiB.
    if (width > RippleFormat::kLargestSide || height > RippleFormat::kLargestSide)
        return false;
    const int32_t paddedWidth = RippleFormat::Padded(width);
    // The buffer covers the padded size, not the visible one: 100 x 50 pixels take 112 x 64 x 4 =
    // 28672 bytes.
    auto* rgba
        = static_cast<uint8_t*>(AllocateAligned(16, size_t(paddedWidth) * size_t(RippleFormat::Padded(height)) * 4));
    if (rgba == nullptr)
        return false;
    const bool decoded = RippleDecoder::Decode(
        width, height, flags, static_cast<const uint8_t*>(compressedBytes), size_t(compressedByteCount), rgba);
    if (decoded) {
        // The source stride is that of the padded rows, while width and height leave the padding
        // out of the result.
        SinewConvertPixelFormat(width, height, SinewRGBA8888PixelFormat, paddedWidth * 4, rgba, destinationLayout,
            destinationStride, destinationPixels);
    }
    Free(rgba);
    return decoded;
}

// No pixel layout is taken here, unlike in decompression: the source must already be RGBA bytes,
// whether or not the flags ask for an alpha plane.
SINEW_API int32_t SinewRippleCompressTexture(int32_t width, int32_t height, int32_t sourceStride,
    const void* sourcePixels, uint32_t flags, int32_t compressionRatio, void* destination)
{
    return RippleEncoder::Encode(width, height, sourceStride, static_cast<const uint8_t*>(sourcePixels), flags,
        compressionRatio, static_cast<uint8_t*>(destination));
}

SINEW_API int32_t SinewGetMaximumRippleImageSize(
    int32_t width, int32_t height, uint32_t flags, int32_t compressionRatio)
{
    return RippleEncoder::MaximumSize(width, height, flags, compressionRatio);
}

} // namespace sinew
