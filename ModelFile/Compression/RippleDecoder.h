// Decoding of one Ripple image into RGBA: plane blocks of an arithmetic-coded
// stream and a raw bit stream, the bands of each plane, the inverse wavelet
// and the colour transform.
//
// The image is checked as it is read: lengths reaching past the stored
// bytes, a scratch size too small for the models or the wavelet's temporary
// plane, a model asked to learn more than it holds, or a stream read past its
// end all make Decode fail without touching the destination. Only buffers
// from the library's allocator are used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

class RippleDecoder
{
public:
    // Decodes a wavelet-coded image (more than 256 pixels) of width x height
    // into rgba: padded width x padded height pixels, red, green, blue, alpha
    // bytes, rows 4 x padded width apart. Alpha is 255 without an alpha plane.
    // Scratch bytes one adaptive model for the given number of symbols takes.
    static size_t ModelBytes(bool rangeCoder, uint32_t symbols);
    static bool Decode(int32_t width, int32_t height, uint32_t flags, const uint8_t* data, size_t size, uint8_t* rgba);
};

} // namespace sinew
