// Encoding of an RGBA image into a Ripple image: planes filled from the
// pixels, the forward wavelet, a quantiser step per detail band chosen by a
// greedy rate control towards a byte goal, then each plane coded as the
// decoder reads it.
//
// Output never passes MaximumSize: an image that cannot be coded within it,
// or with the models the format allows, answers 0, as does a failed
// allocation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sinew {

class RippleEncoder
{
public:
    static int32_t MaximumSize(int32_t width, int32_t height, uint32_t flags, int32_t ratio);
    // Source: width x height pixels of red, green, blue, alpha bytes.
    static int32_t Encode(int32_t width, int32_t height, int32_t sourceStride, const uint8_t* source, uint32_t flags,
        int32_t ratio, uint8_t* destination);
};

} // namespace sinew
