// Fonts made in a temporary common folder ("<CP>", "common" below the
// temporary working folder) on a null render device:
// source images in "<CP>\fonts\<TP>\" ("<TP>" being "Textures"), info and
// cache files beside that folder, as the game lays them out.
#pragma once

#include "GlyphStrip.h"

#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Text/Font.h"
#include "Support/TempFolder.h"
#include "tests/Library/Graphics/NullDeviceFixture.h"

#include <memory>
#include <string>

class FontFixture : public NullDeviceTest
{
protected:
    static constexpr const char* ImagePath = "<CP>\\fonts\\<TP>\\test.tga";

    FontFixture();
    void SetUp() override;
    void TearDown() override;

    void WriteImage(const std::string& tga) const { Write("fonts/Textures/test.tga", tga); }
    void WriteInfo(const std::string& text) const { Write("fonts/test.txt", text); }
    // A file below the common folder.
    void Write(const std::string& name, const std::string& bytes) const { folder.Write("common/" + name, bytes); }
    void Remove(const std::string& name) const { std::filesystem::remove(folder / ("common/" + name)); }
    // A font from ImagePath; console receives what Create printed.
    std::unique_ptr<Font> MakeFont(const char* charset, std::string* console = nullptr) const;

    TempFolder folder;
    WorkingFolder here;
    RenderStateCache cache;
};

// Seven glyphs of an 8-row image, for the charset "Ag.18_\"": a capital,
// a descender, a dot, two digits of different widths, an underscore low
// on the baseline and a quote mark with a gap inside.
GlyphStrip::Glyph TestGlyph(char character);
std::string TestStrip(int gap = 3);
constexpr const char* TestCharset = "Ag.18_\"";
