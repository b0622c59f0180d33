/*
 * Renders a character set into one white strip and checks that the result loads as a font.
 * GlyphStripTga renders each character, passes it through Bridge and sets it on a shared baseline.
 * GlyphStripReadsBack then opens a strip already on disk through Font, so the caller must write
 * the file in between.
 */
#include "tools/Kit/GlyphStrip.h"

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Images/Image.h" // Font.h's reader deletes images inline
#include "Library/Text/Font.h"
#include "tools/Kit/Picture.h"
#include "tools/Kit/Typeface.h"

#include <vector>

namespace Kit {

namespace {

// Keep this at three or more: a narrower gap would be no wider than the clear runs Bridge leaves
// alone inside a glyph.
constexpr int GapColumns = 4;
constexpr uint8_t BridgeAlpha = 1;

bool ColumnEmpty(const Typeface::Glyph& glyph, int x)
{
    for (int y = 0; y < glyph.rows; ++y) {
        if (glyph.alpha[size_t(y * glyph.width + x)] != 0)
            return false;
    }
    return true;
}

// Fills runs of three or more clear columns inside the ink on the bottom
// row; an empty glyph gets one faint pixel.
void Bridge(Typeface::Glyph& glyph)
{
    if (glyph.width == 0 || glyph.rows == 0) {
        glyph.width = 1;
        glyph.rows = 1;
        glyph.top = 0;
        glyph.alpha = { BridgeAlpha };
        return;
    }
    // A run is filled only when an ink column ends it. With ink in columns 0 and 4, run is 3 at x
    // = 4 and columns 1 to 3 are filled.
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

} // namespace

std::string GlyphStripTga(const Typeface& face)
{
    std::vector<Typeface::Glyph> glyphs;
    int width = GapColumns;
    for (const char* c = Font::DefaultCharset; *c != '\0'; ++c) {
        glyphs.push_back(face.Render(static_cast<unsigned char>(*c)));
        Bridge(glyphs.back());
        width += glyphs.back().width + GapColumns;
    }
    const int ascender = face.Ascender();
    // The extra row keeps row ascender inside the picture even when the descender is 0; a glyph
    // with top 0, such as the single pixel from Bridge, is drawn there.
    Picture strip(width, ascender + face.Descender() + 1, Rgba { 255, 255, 255, 0 });
    int left = GapColumns;
    for (const Typeface::Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.rows; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const uint8_t alpha = glyph.alpha[size_t(y * glyph.width + x)];
                strip.Set(left + x, ascender - glyph.top + y, Rgba { 255, 255, 255, alpha });
            }
        }
        left += glyph.width + GapColumns;
    }
    return strip.TgaFile(Picture::Tga::Rgba32);
}

bool GlyphStripReadsBack(const std::filesystem::path& stripFile)
{
    const std::filesystem::path folder = std::filesystem::absolute(stripFile).parent_path();
    FileSystem::Instance()->SetAlias("<STRIP>", folder.c_str());
    Font font;
    font.Create(("<STRIP>\\" + stripFile.filename().string()).c_str(), Font::DefaultCharset);
    for (const char* c = Font::DefaultCharset; *c != '\0'; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        // Comparing the character as well catches a lookup that answers with some other glyph.
        if (font.FindGlyph(character) == nullptr || font.FindGlyph(character)->character != character)
            return false;
    }
    return true;
}

} // namespace Kit
