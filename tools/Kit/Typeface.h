// Typeface: one TrueType face at one pixel size, through FreeType, giving
// the anti-aliased glyphs of code-page-1252 characters. Each byte is
// mapped to its Unicode character before the glyph lookup, so that the
// bytes 0x80 to 0x9F give the euro sign, the quotation marks, Š, Œ and
// the rest, not control codes. Rendering is FreeType's own, with no
// hinting chosen by the machine's settings: the same font file gives the
// same pixels everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kit {

class Typeface
{
public:
    struct Glyph
    {
        int width = 0;
        int rows = 0;
        int left = 0; // pixels from the pen to the first column
        int top = 0; // rows above the baseline
        int advance = 0; // pixels the pen moves on
        std::vector<uint8_t> alpha; // rows of width coverage values
    };

    // A face that could not be opened leaves IsOpen false (and a line on
    // stderr); its glyphs are then empty.
    Typeface(const std::string& fontFile, int pixelSize);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool IsOpen() const;
    int Ascender() const; // pixels above the baseline
    int Descender() const; // pixels below the baseline, positive

    Glyph Render(unsigned char character) const;
    int TextWidth(const std::string& text) const;

    // The Unicode character of a code-page-1252 byte (undefined bytes map
    // to themselves).
    static uint32_t CodePoint(unsigned char character);

private:
    struct Face;
    std::unique_ptr<Face> face;
};

// The DejaVu fonts of the Debian package fonts-dejavu-core.
std::string DejaVuFile(const char* fileName);

} // namespace Kit
