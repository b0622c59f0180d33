// A bitmap font for one character set of up to 255 single-byte characters
// (code page 1252): the glyphs in one texture, the atlas, and what text
// layout asks of them: a character's glyph, how far the pen moves after it,
// the kerning of a pair and the height of a line.
//
// Create takes the path of a source image whose glyphs stand side by side
// in one row, in character-set order, separated by at least three
// transparent columns. Beside the image's folder lie the font info file
// (settings, kerning pairs), and possibly a prepared pair: the font cache
// file ("<name>.fnt", binary) with its atlas ("<name>.tga"). With the pair
// the font is read from it; otherwise the glyphs are found in the image,
// packed into a new atlas and uploaded.
//
// Bad files never give more than an empty or partial font: a cache that is
// damaged is reported and the font is built from the image instead; a
// missing image, one that is not 32-bit with alpha, or one without ink gives
// a font without glyphs. A cache of another version stops the program, as
// its atlas cannot belong to this build.
//
// Lookups fold case by the code-page-1252 table when the font asks for it;
// a character without a glyph takes the glyph of "_", if any. Main thread
// only; nothing changes a font after Create but the two spacing setters.
#pragma once

#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/String.h"
#include "Library/Graphics/Meshes/Material.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

class Image;
class Rect;
class Settings;
class Texture;

struct Glyph
{
    int16_t top = 0;
    uint16_t character = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
static_assert(sizeof(Glyph) == 20);

class Font
{
public:
    static constexpr uint32_t CacheVersion = 0x10002;
    static constexpr int GlyphSlots = 256;
    // What Create is given as the character set: A-Z, a-z, 0-9 and 49 signs
    // and accented letters, 111 in all ('ü' and '?' twice).
    static const char* const DefaultCharset;

    enum class CacheResult
    {
        Read,
        WrongVersion,
        Damaged
    };

    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Always true; what went wrong is in the log.
    bool Create(const char* path, const char* charset);

    const Glyph* FindGlyph(int character) const;
    float GetAdvance(int character, bool ownDigitWidth) const;
    bool GetGlyph(int character, float* advance, float* width, Rect* textureRect, Rect* size) const;
    float GetKerning(const char* pair) const;
    float GetLineHeight() const { return lineHeight; }
    Material* GetMaterial() { return &material; }
    void SetSpacingX(float spacing) { spacingX = spacing; }
    void SetSpacingY(float spacing) { spacingY = spacing; }
    bool GetTextureRect(int character, Rect* out) const;
    bool GetGlyphSize(int character, Rect* out) const;
    // Writes the cache file for the glyphs and the font's settings; false
    // when the file cannot be written. The atlas is not written.
    bool SaveCache(const std::vector<Glyph>& glyphList, const char* path) const;

    // The bytes SaveCache writes.
    std::vector<uint8_t> CacheBytes(const std::vector<Glyph>& glyphList) const;
    // Reads a cache file's bytes into the font's settings and glyphList.
    // Anything but Read leaves the font as it was.
    CacheResult ReadCache(std::span<const uint8_t> bytes, std::vector<Glyph>& glyphList);

    const String& GetName() const { return name; }
    const String& GetCharset() const { return charset; }
    Texture* GetTexture() const { return texture; }
    int GetTextureWidth() const { return textureWidth; }
    int GetTextureHeight() const { return textureHeight; }
    float GetSpaceWidth() const { return spaceWidth; }
    float GetSpacingX() const { return spacingX; }
    float GetSpacingY() const { return spacingY; }
    float GetNumberWidth() const { return numberWidth; }
    bool HasProportionalNumbers() const { return proportionalNumbers; }
    int GetGlyphCount() const { return glyphs.Count(); }

private:
    struct Files;

    bool CreateFromCache(const Files& files, std::vector<Glyph>& glyphList);
    void CreateFromImage(const Files& files, std::vector<Glyph>& glyphList);
    void ReadInfoFile(const String& path);
    void ReadKerning(const Settings& info);
    std::unique_ptr<Image> LoadSourceImage(const char* path) const;
    std::vector<Glyph> FindGlyphs(const Image& image);
    void PackAtlas(const Image& source, std::vector<Glyph>& glyphList);
    void UseTexture(Texture* atlas);
    void AssignCharacters(std::vector<Glyph>& glyphList) const;
    void BuildGlyphTable(const std::vector<Glyph>& glyphList);
    void MeasureNumbers();
    bool IsFixedWidthDigit(int character) const;

    String folder;
    String name;
    String charset;
    HashMap<uint32_t, Glyph> glyphs;
    Texture* texture = nullptr;
    Material material;
    int textureWidth = 0;
    int textureHeight = 0;
    float spaceWidth = 5.0f;
    float spacingX = 0.0f;
    float spacingY = 2.0f;
    bool proportionalNumbers = true;
    bool onlyLowerCase = false;
    bool onlyUpperCase = false;
    float lineHeight = 0.0f;
    float numberWidth = 0.0f;
    std::map<String, float> kerning;
};
