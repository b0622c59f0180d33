// What the benchmarks that draw text share: a quad batch that only counts
// the quads it is given, and a font of the default character set drawn as
// blocks 2 to 8 texels wide and 12 high, written below a folder and read
// through "<CP>" (which then names that folder) as "<CP>\fonts\<TP>\bench.tga".
#pragma once

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sprites/IQuadBatch.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Text/Font.h"
#include "tests/Library/Text/GlyphStrip.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class CountingBatch : public IQuadBatch
{
public:
    int AddQuad(const QuadGeometry& geometry, Material*) override
    {
        benchmark::DoNotOptimize(geometry.GetVertices());
        return int(++quads);
    }
    long quads = 0;
};

inline std::unique_ptr<Font> MakeBlockFont(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "fonts" / "Textures");
    std::vector<GlyphStrip::Glyph> glyphs;
    for (int i = 0; Font::DefaultCharset[i] != '\0'; ++i)
        glyphs.push_back(GlyphStrip::Glyph(12, std::string(size_t(2 + i % 7), '#')));
    std::ofstream(folder / "fonts" / "Textures" / "bench.tga", std::ios::binary) << GlyphStrip::Tga(glyphs, 12);
    FileSystem::Instance()->SetAlias("<CP>", folder.c_str());
    FileSystem::Instance()->SetAlias("<TP>", "Textures");
    auto font = std::make_unique<Font>();
    font->Create("<CP>\\fonts\\<TP>\\bench.tga", Font::DefaultCharset);
    return font;
}
