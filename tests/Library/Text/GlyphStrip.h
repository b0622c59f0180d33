// Glyph-strip images for font tests, seeds and benchmarks: glyphs drawn as
// rows of text ('#' ink, anything else clear) set side by side, in the order
// given, with a number of fully transparent columns between them, as a
// top-down 32-bit TGA with an 8-bit alpha channel (white ink).
#pragma once

#include "tests/Library/Graphics/ImageFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GlyphStrip {

// One glyph: its rows from the image's top, all of one width; rows below
// the last are clear.
using Glyph = std::vector<std::string>;

inline std::string Tga(const std::vector<Glyph>& glyphs, int height, int gap = 3)
{
    int width = 0;
    for (const Glyph& glyph : glyphs)
        width += static_cast<int>(glyph.front().size()) + gap;
    ImageFiles::TgaHeader header;
    header.width = static_cast<uint16_t>(width);
    header.height = static_cast<uint16_t>(height);
    std::string pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\0');
    int left = 0;
    for (const Glyph& glyph : glyphs) {
        for (int row = 0; row < std::min(height, static_cast<int>(glyph.size())); ++row) {
            for (size_t column = 0; column < glyph[row].size(); ++column) {
                if (glyph[row][column] != '#')
                    continue;
                const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(width) + left + column) * 4;
                pixels.replace(at, 4, "\xFF\xFF\xFF\xFF");
            }
        }
        left += static_cast<int>(glyph.front().size()) + gap;
    }
    return ImageFiles::Tga(header) + pixels;
}

} // namespace GlyphStrip
