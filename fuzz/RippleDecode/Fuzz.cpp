// Feeds arbitrary compressed images to the Ripple decoder, into a
// destination of exactly the image's size.
#include "ModelFile/Api/SinewTextures.h"
#include "fuzz/RippleDecode/RippleFuzzInput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kRippleFuzzPrefix)
        return 0;
    const RippleFuzzImage image = ReadRippleFuzzImage(data);
    std::vector<uint8_t> pixels(size_t(image.width) * size_t(image.height) * 4);
    SinewRippleDecompressTexture(image.width, image.height, image.flags, int32_t(size - kRippleFuzzPrefix),
        data + kRippleFuzzPrefix, SinewRGBA8888PixelFormat, image.width * 4, pixels.data());
    return 0;
}
