// A TGA file from bytes, and a copy of every row of the image it gives, so
// that a pitch or size that disagrees with the pixel storage shows up.
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/TGALoader.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<Image> image = TGALoader::Decode({ data, size }, "fuzz.tga");
    if (image) {
        Image copy;
        copy.Create(image->GetWidth(), image->GetHeight(), image->GetFormat(), false, PaletteFormat::Unset);
        ImageCopy(*image, copy);
    }
    return 0;
}
