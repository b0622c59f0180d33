// Any bytes as the alpha of a font's glyph-strip picture: a 32-bit picture
// with alpha is written from them and the font is made from it on a null
// render device, so its glyphs are found in the strip and packed into a new
// atlas. Every glyph the font gives must lie inside its atlas.
//
// Input: the width (two bytes, 1 to 1024) and the height (one byte, 1 to
// 64) of the picture, then one alpha byte per pixel, row by row; pixels the
// input does not reach are clear.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Images/Image.h" // Font.h's reader deletes images inline
#include "Library/Text/Font.h"
#include "fuzz/Support/NullGraphics.h"
#include "fuzz/Support/ScratchFolder.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int MaxWidth = 1024;
constexpr int MaxHeight = 64;

bool Prepare()
{
    NullGraphics::Start();
    std::filesystem::create_directories(ScratchFolder::Path() / "fonts" / "Textures");
    FileSystem::Instance()->SetAlias("<PP>", ScratchFolder::Path().c_str());
    return true;
}

// The strip as a top-down 32-bit picture: white ink of the given alpha.
std::string Strip(const uint8_t* data, size_t size)
{
    ImageFiles::TgaHeader header;
    header.width = uint16_t((data[0] | data[1] << 8) % MaxWidth + 1);
    header.height = uint16_t(data[2] % MaxHeight + 1);
    std::string file = ImageFiles::Tga(header);
    const size_t pixels = size_t(header.width) * header.height;
    for (size_t i = 0; i < pixels; ++i) {
        file += "\xFF\xFF\xFF";
        file += char(3 + i < size ? data[3 + i] : 0);
    }
    return file;
}

bool InsideAtlas(const Font& font, int character)
{
    Rect texels;
    if (!font.GetTextureRect(character, &texels))
        return true;
    // GetTextureRect answers in parts of the atlas.
    return texels.x >= 0.0f && texels.y >= 0.0f && texels.x + texels.width <= 1.0f && texels.y + texels.height <= 1.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = Prepare();
    (void)prepared;
    if (size < 3 || size > 3 + MaxWidth * MaxHeight)
        return 0;
    const std::string strip = Strip(data, size);
    if (ScratchFolder::Write("fonts/Textures/strip.tga", reinterpret_cast<const uint8_t*>(strip.data()), strip.size())
            .empty())
        return 0;
    Font font;
    font.Create("<PP>\\fonts\\Textures\\strip.tga", Font::DefaultCharset);
    for (int character = 0; character < Font::GlyphSlots; ++character) {
        if (!InsideAtlas(font, character))
            std::abort();
    }
    font.GetAdvance('7', false);
    font.GetKerning("AV");
    return 0;
}
