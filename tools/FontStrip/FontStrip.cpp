// Writes the glyph strip of a font, the source image the game builds its
// fonts from: the characters of the engine's default character set
// rendered from a TrueType font with FreeType, in white with the coverage as
// alpha, side by side on one baseline with clear columns between them, as a
// top-down 32-bit TGA.
//
//     FontStrip font.ttf pixel-size out.tga
//
// A glyph whose ink has a gap of three or more clear columns (a wide
// quotation mark) would be read as two glyphs; such gaps get a bridge of
// barely visible ink on the baseline. The strip is checked by building a
// font from it with the engine's own code before the tool reports success.
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Image.h" // ImageReader.h deletes images inline
#include "Library/Text/Font.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int GapColumns = 4;
constexpr uint8_t BridgeAlpha = 1;

// The Unicode code point of a code-page-1252 byte of the default set.
FT_ULong CodePoint(unsigned char c)
{
    switch (c) {
    case 0x8A:
        return 0x160;
    case 0x8C:
        return 0x152;
    case 0x8E:
        return 0x17D;
    case 0x9A:
        return 0x161;
    case 0x9C:
        return 0x153;
    case 0x9E:
        return 0x17E;
    case 0x9F:
        return 0x178;
    default:
        return c;
    }
}

struct Rendered
{
    int width = 0;
    int top = 0; // rows above the baseline
    std::vector<uint8_t> alpha; // rows of width bytes
    int rows = 0;
};

Rendered Render(FT_Face face, unsigned char c)
{
    Rendered glyph;
    if (FT_Load_Char(face, CodePoint(c), FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.top = face->glyph->bitmap_top;
    for (int y = 0; y < glyph.rows; ++y) {
        const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
        glyph.alpha.insert(glyph.alpha.end(), row, row + glyph.width);
    }
    return glyph;
}

bool ColumnEmpty(const Rendered& glyph, int x)
{
    for (int y = 0; y < glyph.rows; ++y) {
        if (glyph.alpha[size_t(y * glyph.width + x)] != 0)
            return false;
    }
    return true;
}

// Fills runs of three or more clear columns inside the ink on the bottom
// row, so the finder sees one glyph.
void BridgeGaps(Rendered& glyph)
{
    int run = 0;
    for (int x = 0; x < glyph.width; ++x) {
        if (!ColumnEmpty(glyph, x)) {
            if (run >= 3) {
                for (int gap = x - run; gap < x; ++gap)
                    glyph.alpha[size_t((glyph.rows - 1) * glyph.width + gap)] = BridgeAlpha;
            }
            run = 0;
        } else if (x > 0) {
            ++run;
        }
    }
}

std::string StripTga(const std::vector<Rendered>& glyphs, int ascender, int height)
{
    int width = GapColumns;
    for (const Rendered& glyph : glyphs)
        width += glyph.width + GapColumns;
    std::string pixels(size_t(width) * size_t(height) * 4, '\0');
    int left = GapColumns;
    for (const Rendered& glyph : glyphs) {
        for (int y = 0; y < glyph.rows; ++y) {
            const int row = ascender - glyph.top + y;
            if (row < 0 || row >= height)
                continue;
            for (int x = 0; x < glyph.width; ++x) {
                const size_t at = (size_t(row) * size_t(width) + size_t(left + x)) * 4;
                pixels[at] = pixels[at + 1] = pixels[at + 2] = '\xFF';
                pixels[at + 3] = static_cast<char>(glyph.alpha[size_t(y * glyph.width + x)]);
            }
        }
        left += glyph.width + GapColumns;
    }
    ImageFiles::TgaHeader header;
    header.width = static_cast<uint16_t>(width);
    header.height = static_cast<uint16_t>(height);
    return ImageFiles::Tga(header) + pixels;
}

// Builds a font from the strip with the engine's own code; true when every
// character of the set found its glyph.
bool StripReadsBack(const std::filesystem::path& strip)
{
    const std::filesystem::path folder = std::filesystem::absolute(strip).parent_path();
    FileSystem::Instance()->SetAlias("<CP>", folder.c_str());
    Font font;
    font.Create(("<CP>\\" + strip.filename().string()).c_str(), Font::DefaultCharset);
    const std::string charset = Font::DefaultCharset;
    for (unsigned char c : charset) {
        if (font.FindGlyph(c) == nullptr || font.FindGlyph(c)->character != c)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: FontStrip font.ttf pixel-size out.tga\n");
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "FontStrip: cannot open %s\n", argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::atoi(argv[2])));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int height = ascender - static_cast<int>(face->size->metrics.descender >> 6) + 1;
    std::vector<Rendered> glyphs;
    for (const char* c = Font::DefaultCharset; *c != '\0'; ++c) {
        glyphs.push_back(Render(face, static_cast<unsigned char>(*c)));
        BridgeGaps(glyphs.back());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const std::string tga = StripTga(glyphs, ascender, height);
    std::ofstream(argv[3], std::ios::binary).write(tga.data(), static_cast<std::streamsize>(tga.size()));
    if (!StripReadsBack(argv[3])) {
        std::fprintf(stderr, "FontStrip: %s does not read back glyph for glyph\n", argv[3]);
        return 1;
    }
    return 0;
}
