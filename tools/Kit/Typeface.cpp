/*
 * Opens a font through FreeType and copies its rendered glyphs into plain structures. The
 * constructor either leaves a sized face or none, and the other methods test IsOpen, so a failed
 * font gives zero sizes and empty glyphs. Render maps the byte through CodePoint first, and
 * TextWidth adds up Render's advances.
 */
#include "tools/Kit/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace Kit {

struct Typeface::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Typeface::Typeface(const std::string& fontFile, int pixelSize)
    : face(std::make_unique<Face>())
{
    // The face is tried only once the library has started. If just the face fails, the library
    // stays set for the destructor to release.
    if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, fontFile.c_str(), 0, &face->face) != 0) {
        std::fprintf(stderr, "kit: cannot open the font %s\n", fontFile.c_str());
        face->face = nullptr;
        return;
    }
    FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(pixelSize));
}

Typeface::~Typeface()
{
    // The face belongs to the library, so it must be released first.
    if (face->face != nullptr)
        FT_Done_Face(face->face);
    if (face->library != nullptr)
        FT_Done_FreeType(face->library);
}

bool Typeface::IsOpen() const
{
    return face->face != nullptr;
}

int Typeface::Ascender() const
{
    // FreeType measures in 1/64 pixel; the shift by 6 leaves whole pixels.
    return IsOpen() ? int(face->face->size->metrics.ascender >> 6) : 0;
}

int Typeface::Descender() const
{
    return IsOpen() ? -int(face->face->size->metrics.descender >> 6) : 0;
}

Typeface::Glyph Typeface::Render(unsigned char character) const
{
    Glyph glyph;
    if (!IsOpen() || FT_Load_Char(face->face, CodePoint(character), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // Adding 32, half a pixel, rounds to the nearest: 620 becomes 652 >> 6 = 10, not 9.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    for (int y = 0; y < glyph.rows; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width. They are copied because
        // the next load reuses FreeType's slot.
        const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
        glyph.alpha.insert(glyph.alpha.end(), row, row + glyph.width);
    }
    return glyph;
}

int Typeface::TextWidth(const std::string& text) const
{
    int width = 0;
    // Sums the rounded advances without kerning, as a caller placing glyphs one by one would move
    // the pen.
    for (const char c : text)
        width += Render(static_cast<unsigned char>(c)).advance;
    return width;
}

uint32_t Typeface::CodePoint(unsigned char character)
{
    // 0x80 to 0x9F; zero where code page 1252 leaves the byte undefined.
    static const uint16_t high[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
        0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
        0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    if (character >= 0x80 && character <= 0x9F && high[character - 0x80] != 0)
        return high[character - 0x80];
    return character;
}

std::string DejaVuFile(const char* fileName)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
}

} // namespace Kit
