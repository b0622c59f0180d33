// GlyphStrip: the source picture the game builds a bitmap font from. The
// characters of the engine's default character set, rendered from a
// typeface in white with the coverage as alpha, stand side by side on one
// baseline with clear columns between them, as an uncompressed top-down
// 32-bit TGA. The font reader finds glyphs as runs of columns with ink, so
// a glyph whose ink has a gap of three or more clear columns (a wide
// quotation mark) gets a bridge of barely visible ink on its bottom row,
// and a glyph with no ink at all (the space) gets one such pixel, so that
// it is found as one glyph.
#pragma once

#include <filesystem>
#include <string>

namespace Kit {

class Typeface;

// The strip's TGA file.
std::string GlyphStripTga(const Typeface& face);

// Whether the game's font reader, given the strip file, finds one glyph
// for every character of the default set, each under its own character.
bool GlyphStripReadsBack(const std::filesystem::path& stripFile);

} // namespace Kit
