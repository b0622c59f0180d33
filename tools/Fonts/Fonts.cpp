// Writes the game's four bitmap fonts below the data folder given: each
// font's glyph strip (common/misc/fonts/Textures/<name>.tga), rendered
// from a DejaVu font, and its settings (common/misc/fonts/<name>.txt).
// Every strip is read back with the game's font reader before the program
// reports success.
//
//     Fonts <data folder>
#include "tools/Kit/GlyphStrip.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Typeface.h"

#include <cstdio>

namespace {

struct FontLook
{
    const char* name;
    const char* dejaVuFile;
    int pixelSize;
    const char* settings;
};

const FontLook Fonts[] = {
    { "debug", "DejaVuSansMono.ttf", 12,
        "# The debug font: one texel of extra room after each character.\nspacingX 1\n" },
    { "heading", "DejaVuSans-Bold.ttf", 26,
        "# The heading font: one texel of extra room after each character.\nspacingX 1\n" },
    { "normal", "DejaVuSans.ttf", 18,
        "# The normal font: one texel of extra room after each character.\nspacingX 1\n"
        "SECTION kerning\nAV -1\nVA -1\nTe -1\nTo -1\nENDSECTION\n" },
    { "symbols", "DejaVuSans.ttf", 18,
        "# The symbols font: one texel of extra room after each character.\nspacingX 1\n" },
};

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Fonts");
    if (data.empty())
        return 2;
    Kit::OutputFolder out(data / "common/misc/fonts");
    for (const FontLook& font : Fonts) {
        const Kit::Typeface face(Kit::DejaVuFile(font.dejaVuFile), font.pixelSize);
        if (!face.IsOpen())
            return 1;
        const std::string strip = std::string("Textures/") + font.name + ".tga";
        if (!out.Write(strip, Kit::GlyphStripTga(face)) || !out.Write(std::string(font.name) + ".txt", font.settings))
            return 1;
        if (!Kit::GlyphStripReadsBack(out.Root() / strip)) {
            std::fprintf(stderr, "Fonts: the font reader does not find every glyph of %s\n", strip.c_str());
            return 1;
        }
    }
    return out.ExitCode();
}
