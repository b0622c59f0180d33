/*
 * Sets up the folders, aliases and texture manager that font tests need, and draws the small glyph
 * strip they read. The file system, preloader and texture manager are shared instances, so SetUp
 * clears what an earlier test left and TearDown shuts them down again.
 */
#include "FontFixture.h"

#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Support/ConsoleCapture.h"

#include <map>

// The folder is declared before the working folder object, so it exists by the time that object
// takes its path, and it is destroyed after it.
FontFixture::FontFixture()
    : here(folder.Path())
    , cache(device)
{
}

void FontFixture::SetUp()
{
    NullDeviceTest::SetUp();
    FilePreloader::Instance()->Clear();
    FileSystem::Instance()->Shutdown();
    FileSystem::Instance()->SetAlias("<CP>", "common");
    FileSystem::Instance()->SetAlias("<TP>", "Textures");
    TextureManager::Instance()->Init(device, cache);
}

void FontFixture::TearDown()
{
    ConsoleCapture quiet;
    TextureManager::Instance()->Exit();
    FileSystem::Instance()->Shutdown();
}

std::unique_ptr<Font> FontFixture::MakeFont(const char* charset, std::string* console) const
{
    // Captured even when the caller passes no string, which keeps Create's messages out of the
    // test output.
    ConsoleCapture capture;
    auto font = std::make_unique<Font>();
    font->Create(ImagePath, charset);
    if (console != nullptr)
        *console = capture.Text();
    return font;
}

GlyphStrip::Glyph TestGlyph(char character)
{
    static const std::map<char, GlyphStrip::Glyph> glyphs = {
        { 'A', { "...", ".#.", "#.#", "###", "#.#", "#.#", "...", "..." } },
        { 'g', { "..", "..", "..", "##", "##", ".#", ".#", "##" } },
        { '.', { ".", ".", ".", ".", ".", "#", ".", "." } },
        { '1', { "..", ".#", "##", ".#", ".#", ".#", "..", ".." } },
        { '8', { "...", "###", "#.#", "###", "#.#", "###", "...", "..." } },
        { '_', { "....", "....", "....", "....", "....", "....", "####", "...." } },
        { '"', { "...", "#.#", "#.#", "...", "...", "...", "...", "..." } },
    };
    // A character without a drawing makes at() throw.
    return glyphs.at(character);
}

// Draws the glyphs in charset order, since the font pairs them with characters by position; gap is
// the number of clear columns between neighbours.
std::string TestStrip(int gap)
{
    std::vector<GlyphStrip::Glyph> glyphs;
    for (const char* c = TestCharset; *c != '\0'; ++c)
        glyphs.push_back(TestGlyph(*c));
    return GlyphStrip::Tga(glyphs, 8, gap);
}
