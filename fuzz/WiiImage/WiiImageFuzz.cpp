// A ".wii" file from bytes, and a read of every row of the image it gives, so
// that a pitch or size that disagrees with the pixel storage shows up.
#include "Library/Graphics/Image.h"
#include "Library/Graphics/WiiLoader.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<Image> image = WiiLoader::Decode({ data, size }, "fuzz.wii");
    if (!image) {
        return 0;
    }
    volatile uint8_t sum = 0;
    const uint8_t* pixels = image->GetPixels();
    for (size_t i = 0; i < size_t(image->GetPitch()) * size_t(image->GetHeight()); ++i) {
        sum = uint8_t(sum + pixels[i]);
    }
    for (size_t i = 0; i < image->GetPaletteBytes(); ++i) {
        sum = uint8_t(sum + image->GetPalette()[i]);
    }
    return 0;
}
