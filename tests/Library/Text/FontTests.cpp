/*
 * Tests fonts cut from a strip image, the rules for looking up and measuring characters, and the
 * cache file that can replace the image. A test writes its image, info or cache files, calls
 * MakeFont, and compares glyphs, atlas and console text with figures worked out by hand. MakeFont
 * works from the files present at that moment, so they must be written or removed before the call.
 * The cache tests first build a font from the image, because its glyph list supplies the bytes
 * they save or damage.
 */
#include "FontFixture.h"

#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Text/CodePage1252.h"
#include "Support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using FontFromImage = FontFixture;

struct ExpectedGlyph
{
    char character;
    float x, y, width, height;
};

// The glyph list of a font in charset order, as SaveCache takes it.
std::vector<Glyph> GlyphList(const Font& font)
{
    std::vector<Glyph> list;
    // Every charset character must have a glyph, as the result is dereferenced unchecked. The cast
    // keeps characters from 0x80 up from turning negative where char is signed.
    for (const char* c = font.GetCharset().CStr(); *c != '\0'; ++c)
        list.push_back(*font.FindGlyph(static_cast<unsigned char>(*c)));
    return list;
}

} // namespace

TEST_F(FontFromImage, GlyphsArePackedIntoAnAtlasWithTheirMeasures)
{
    WriteImage(TestStrip());
    std::string console;
    const std::unique_ptr<Font> font = MakeFont(TestCharset, &console);

    EXPECT_NE(console.find("Create Font: <CP>\\fonts\\<TP>\\test.tga"), std::string::npos);
    EXPECT_NE(console.find("No font info file for font <<CP>\\fonts\\test.txt>"), std::string::npos);
    EXPECT_NE(console.find("Create: 16 16 5 64 "), std::string::npos) << console;
    // Every rectangle begins on the highest inked row (1), so the descender
    // of g and the low underscore keep their place on the baseline.
    const ExpectedGlyph expected[] = {
        { 'A', 0, 0, 3, 6 },
        { 'g', 4, 0, 2, 8 },
        { '.', 7, 0, 1, 6 },
        { '1', 9, 0, 2, 6 },
        { '8', 12, 0, 3, 6 },
        { '_', 0, 9, 4, 7 },
        { '"', 5, 9, 3, 3 },
    };
    // Cells are one column wider and one row higher than their glyphs: A is 3 wide, so g starts at
    // 4. After the 8 the row has reached x 16, the atlas width, so the underscore opens a new row
    // at y 9, below the 8-high g. Heights reach one row past the ink: A is inked on rows 1 to 5
    // and gets 6.
    for (const ExpectedGlyph& e : expected) {
        const Glyph* glyph = font->FindGlyph(e.character);
        ASSERT_NE(glyph, nullptr) << e.character;
        EXPECT_EQ(glyph->character, static_cast<unsigned char>(e.character));
        EXPECT_EQ(glyph->top, 1) << e.character;
        EXPECT_EQ(Rect(glyph->x, glyph->y, glyph->width, glyph->height), Rect(e.x, e.y, e.width, e.height))
            << e.character;
    }
    EXPECT_EQ(font->GetLineHeight(), 8.0f);
    // The wider of the two digits: the 1 is 2 wide and the 8 is 3.
    EXPECT_EQ(font->GetNumberWidth(), 3.0f);
    // Half the average of width + 1: 25 / 7 / 2.
    EXPECT_FLOAT_EQ(font->GetSpaceWidth(), 25.0f / 7.0f * 0.5f);
    // 16 wide from the square root of 25 x 9; the row of cells 9 high
    // doubles the height twice.
    EXPECT_EQ(font->GetTextureWidth(), 16);
    // Two rows of cells need 18 pixel rows, which 16 cannot hold.
    EXPECT_EQ(font->GetTextureHeight(), 32);
}

TEST_F(FontFromImage, TheAtlasHoldsTheGlyphPixelsAndSitsOnStageZero)
{
    WriteImage(TestStrip());
    const std::unique_ptr<Font> font = MakeFont(TestCharset);
    Texture* atlas = font->GetTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(font->GetMaterial()->GetTexture(0), atlas);
    const uint8_t* texels = atlas->GetDeviceTexture()->texture->LevelData(0);
    // Four bytes per texel, with alpha as the last one.
    const auto alphaAt = [&](int x, int y) { return texels[(y * atlas->GetWidth() + x) * 4 + 3]; };
    // The quote mark's two strokes with the clear column between them.
    EXPECT_EQ(alphaAt(5, 9), 255);
    // The quote mark sits at x 5, y 9 in the atlas, so its inner clear column is x 6. One clear
    // column does not split a glyph.
    EXPECT_EQ(alphaAt(6, 9), 0);
    EXPECT_EQ(alphaAt(7, 9), 255);
    // The A's apex on the rectangle's top row.
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(1, 0), 255);
    EXPECT_EQ(alphaAt(0, 1), 255);
}

TEST_F(FontFromImage, TwoClearColumnsJoinNeighboursAndThreeKeepThemApart)
{
    WriteImage(TestStrip(2));
    const std::unique_ptr<Font> joined = MakeFont(TestCharset);
    // The seven widths add up to 18 and the six gaps to 12, so one glyph of 30 columns takes the
    // first character, and the other characters get none.
    EXPECT_EQ(joined->FindGlyph('A')->width, 3 + 2 + 2 + 2 + 1 + 2 + 2 + 2 + 3 + 2 + 4 + 2 + 3);
    EXPECT_EQ(joined->GetGlyphCount(), 1);

    WriteImage(TestStrip(3));
    EXPECT_EQ(MakeFont(TestCharset)->GetGlyphCount(), 7);
}

TEST_F(FontFromImage, AdvancesFollowTheSpaceDigitAndFallbackRules)
{
    WriteImage(TestStrip());
    WriteInfo("proportionalNumbers 0\nspacingX 1.5\n");
    const std::unique_ptr<Font> font = MakeFont(TestCharset);

    EXPECT_EQ(font->GetAdvance(' ', false), font->GetSpaceWidth());
    // The info file turns proportional numbers off, so the 1 advances by the widest digit, 3.
    // Passing true overrides that and gives its own width, 2.
    EXPECT_EQ(font->GetAdvance('1', false), 3.0f);
    EXPECT_EQ(font->GetAdvance('1', true), 2.0f);
    EXPECT_EQ(font->GetAdvance('A', false), 3.0f);
    // '#' is not in the set: the underscore stands in for it.
    EXPECT_EQ(font->FindGlyph('#'), font->FindGlyph('_'));
    EXPECT_EQ(font->FindGlyph(31), nullptr);
    EXPECT_EQ(font->GetSpacingX(), 1.5f);

    float advance = 0, width = 0;
    Rect uv, size;
    ASSERT_TRUE(font->GetGlyph('1', &advance, &width, &uv, &size));
    EXPECT_EQ(advance, 3.0f);
    EXPECT_EQ(width, 2.0f);
    // The atlas rectangle divided by the atlas size of 16 x 32: x 9, width 2, height 6.
    EXPECT_EQ(uv, Rect(9.0f / 16, 0.0f, 2.0f / 16, 6.0f / 32));
    EXPECT_EQ(size, Rect(0, 0, 2, 6));
    // The space has no glyph in the set, yet the call succeeds and reports the space width for
    // both measures.
    ASSERT_TRUE(font->GetGlyph(' ', &advance, &width, &uv, &size));
    EXPECT_EQ(advance, font->GetSpaceWidth());
    EXPECT_EQ(width, font->GetSpaceWidth());
}

TEST_F(FontFromImage, WithoutAnUnderscoreAMissingCharacterHasNoGlyph)
{
    WriteImage(TestStrip());
    const std::unique_ptr<Font> font = MakeFont("Ag.18");
    // The outputs start at 1 so that the zeros checked below must come from the failing call.
    float advance = 1, width = 1;
    Rect uv(1, 1, 1, 1), size(1, 1, 1, 1);
    EXPECT_FALSE(font->GetGlyph('#', &advance, &width, &uv, &size));
    EXPECT_EQ(advance, 0.0f);
    EXPECT_EQ(uv, Rect());
    EXPECT_EQ(font->GetAdvance('#', false), 0.0f);
    // The two surplus glyphs got no character.
    EXPECT_EQ(font->GetGlyphCount(), 5);
}

TEST_F(FontFromImage, TheInfoFileSetsCaseFoldingKerningAndTheCharset)
{
    // Four bars, 1 to 4 columns wide, let a glyph's width tell which charset position it came
    // from.
    WriteImage(GlyphStrip::Tga({ { "#" }, { "##" }, { "###" }, { "####" } }, 1));
    // The charset given here takes the place of the "xyz" passed to MakeFont. The kerning line "A"
    // lacks a second character and a value; it is reported, and the line after it is still read.
    WriteInfo("# a comment\ncharset A\xC9V\xDC\nonlyUpperCase 1\n"
              "SECTION kerning\n# also a comment\nAV -1.5\nA\n\xC9\xC9 2\nENDSECTION\n");
    std::string console;
    const std::unique_ptr<Font> font = MakeFont("xyz", &console);

    EXPECT_EQ(font->GetCharset(), "A\xC9V\xDC");
    EXPECT_NE(console.find("Illegal Kerning Information: <A>"), std::string::npos) << console;
    // Lower case is looked up in upper case, accented letters too.
    EXPECT_EQ(font->FindGlyph('a'), font->FindGlyph('A'));
    // 0xE9 folds to 0xC9, the second character, hence width 2; 0xFC folds to 0xDC, the fourth,
    // hence width 4.
    EXPECT_EQ(font->FindGlyph(0xE9)->width, 2.0f);
    EXPECT_EQ(font->FindGlyph(0xFC)->width, 4.0f);
    EXPECT_EQ(font->GetKerning("AV"), -1.5f);
    // Kerning depends on the order of the pair, and a pair that is not listed gives 0.
    EXPECT_EQ(font->GetKerning("VA"), 0.0f);
    EXPECT_EQ(font->GetKerning("\xC9\xC9"), 2.0f);
}

TEST(CodePage1252, FoldsLettersAndLeavesEverythingElse)
{
    // The distance between the cases varies: 0x20 for A to Z and the accented letters from 0xC4 to
    // 0xDE, 0x10 for 0x8A, 0x8C and 0x8E, and 0x60 for 0x9F. One fixed offset would not do.
    const std::pair<int, int> pairs[] = { { 'A', 'a' }, { 'Z', 'z' }, { 0xC4, 0xE4 }, { 0xDE, 0xFE }, { 0x8A, 0x9A },
        { 0x8C, 0x9C }, { 0x8E, 0x9E }, { 0x9F, 0xFF } };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(CodePage1252::ToLower(upper), lower) << upper;
        EXPECT_EQ(CodePage1252::ToUpper(lower), upper) << lower;
    }
    // The signs 0xD7 and 0xF7 lie 0x20 apart like a letter pair but are multiply and divide. 0xDF
    // and 0xB5 are letters without a partner in this code page, '@' and '[' border on A to Z, and
    // 300 and -5 are no byte values at all.
    for (int same : { 0xD7, 0xF7, 0xDF, 0xB5, int('1'), int('@'), int('['), 300, -5 }) {
        EXPECT_EQ(CodePage1252::ToLower(same), same) << same;
        EXPECT_EQ(CodePage1252::ToUpper(same), same) << same;
    }
}

TEST_F(FontFromImage, ADuplicateCharacterKeepsItsFirstGlyph)
{
    WriteImage(TestStrip());
    std::string console;
    const std::unique_ptr<Font> font = MakeFont("AA.18_\"", &console);
    EXPECT_NE(console.find("Font: 'test.tga' has duplicate character 'A' (65)"), std::string::npos) << console;
    // The second glyph in the strip is 2 wide, so a width of 3 shows that the repeat did not
    // replace the first.
    EXPECT_EQ(font->FindGlyph('A')->width, 3.0f);
}

TEST_F(FontFromImage, TheDefaultCharsetHas111CharactersWithTwoRepeats)
{
    const std::string charset = Font::DefaultCharset;
    EXPECT_EQ(charset.size(), 111u);
    // The char literal has the same signedness as the string's elements; the plain number 0xFC
    // would not match where char is signed.
    EXPECT_EQ(std::count(charset.begin(), charset.end(), '\xFC'), 2);
    EXPECT_EQ(std::count(charset.begin(), charset.end(), '?'), 2);
    EXPECT_EQ(charset.substr(62, 4), "!$%&");
}

TEST_F(FontFromImage, BadImagesGiveAnEmptyFontAndALogLine)
{
    struct Case
    {
        const char* what;
        std::string tga;
        const char* line;
    };
    // The header promises 4 x 2 pixels of 3 bytes, and 24 bytes follow it below, so the file is
    // complete and only its lack of alpha is at fault.
    ImageFiles::TgaHeader opaque;
    opaque.pixelDepth = 24;
    opaque.width = 4;
    opaque.height = 2;
    const Case cases[] = {
        { "missing", "", "Font::Create - could not find <CP>\\fonts\\<TP>\\test.tga." },
        { "24-bit", ImageFiles::Tga(opaque) + std::string(24, '\x7F'), "is not a 32-bit image with alpha" },
        { "no ink", GlyphStrip::Tga({ { "...." } }, 3), "no glyphs in" },
        { "damaged", "not an image", "" },
    };
    for (const Case& c : cases) {
        // Clears the image of the previous round, which the missing case would otherwise find.
        Remove("fonts/Textures/test.tga");
        if (!c.tga.empty())
            WriteImage(c.tga);
        std::string console;
        const std::unique_ptr<Font> font = MakeFont(TestCharset, &console);
        EXPECT_EQ(font->GetGlyphCount(), 0) << c.what;
        EXPECT_EQ(font->GetTexture(), nullptr) << c.what;
        // The charset holds an underscore, but with no glyphs there is nothing to stand in either.
        EXPECT_EQ(font->FindGlyph('A'), nullptr) << c.what;
        EXPECT_NE(console.find(c.line), std::string::npos) << c.what << ": " << console;
    }
}

TEST_F(FontFromImage, AGlyphWiderThanTheSquareGuessWidensTheAtlas)
{
    WriteImage(GlyphStrip::Tga({ { std::string(40, '#') }, { "#" } }, 1));
    const std::unique_ptr<Font> font = MakeFont("-i");
    // The square root of 43 x 2 gives 16; the 40-wide glyph needs 64.
    EXPECT_EQ(font->GetTextureWidth(), 64);
    // The second glyph starts one clear column after the 40-wide one.
    EXPECT_EQ(Rect(font->FindGlyph('i')->x, font->FindGlyph('i')->y, 1, 1), Rect(41, 0, 1, 1));
}

using FontCache = FontFixture;

TEST_F(FontCache, SavedCacheAndAtlasAreReadBackWithoutTheImage)
{
    WriteImage(TestStrip());
    WriteInfo("spacingX 2\nspacingY 4\nproportionalNumbers 0\nSECTION kerning\nAg -1.5\nENDSECTION\n");
    const std::unique_ptr<Font> built = MakeFont(TestCharset);
    ASSERT_TRUE(built->SaveCache(GlyphList(*built), "<CP>\\fonts\\test.fnt"));
    // The atlas image belongs beside the cache file. The strip serves as one here because its
    // pixels are not compared; it is more than 16 columns wide, so the 16 x 32 checked below must
    // come from the cache file.
    Write("fonts/test.tga", TestStrip());
    // Neither the image nor the info file is read again.
    Remove("fonts/Textures/test.tga");
    // A different spacing than the one saved: were this file read, the spacing checked below would
    // be 9 and not 2.
    WriteInfo("spacingX 9\n");

    std::string console;
    // The charset passed here must lose to the one stored in the cache.
    const std::unique_ptr<Font> cached = MakeFont("ignored", &console);
    EXPECT_EQ(console.find("No font info file"), std::string::npos) << console;
    EXPECT_EQ(cached->GetCharset(), TestCharset) << console;
    for (const char* c = TestCharset; *c != '\0'; ++c) {
        const Glyph* a = built->FindGlyph(*c);
        const Glyph* b = cached->FindGlyph(*c);
        ASSERT_NE(b, nullptr) << *c;
        EXPECT_EQ(std::tie(a->top, a->character, a->x, a->y, a->width, a->height),
            std::tie(b->top, b->character, b->x, b->y, b->width, b->height))
            << *c;
    }
    EXPECT_EQ(cached->GetTextureWidth(), 16);
    EXPECT_EQ(cached->GetTextureHeight(), 32);
    EXPECT_EQ(cached->GetSpaceWidth(), built->GetSpaceWidth());
    EXPECT_EQ(cached->GetSpacingX(), 2.0f);
    EXPECT_EQ(cached->GetSpacingY(), 4.0f);
    EXPECT_FALSE(cached->HasProportionalNumbers());
    EXPECT_EQ(cached->GetLineHeight(), 8.0f);
    EXPECT_EQ(cached->GetNumberWidth(), 3.0f);
    EXPECT_EQ(cached->GetKerning("Ag"), -1.5f);
    ASSERT_NE(cached->GetTexture(), nullptr);
    EXPECT_EQ(cached->GetMaterial()->GetTexture(0), cached->GetTexture());
}

TEST_F(FontCache, TheFileLayoutIsFieldByField)
{
    WriteImage(TestStrip());
    const std::unique_ptr<Font> font = MakeFont(TestCharset);
    const std::vector<uint8_t> bytes = font->CacheBytes(GlyphList(*font));
    // Version, charset length with its zero, 8 + 7 bytes, count, 7 records
    // of 20 bytes, 5 words, 3 flags, 2 words, the pair count.
    ASSERT_EQ(bytes.size(), 4u + 4 + 8 + 4 + 7 * 20 + 20 + 3 + 8 + 4);
    // Puts a word together from its lowest byte up, so the check of the file's byte order does not
    // depend on the machine.
    const auto word = [&bytes](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
            | uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(word(0), 0x10002u);
    EXPECT_EQ(word(4), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), std::string(TestCharset) + '\0');
    // The count follows the version, the length and the 8 charset bytes: 4 + 4 + 8 is 16. The
    // first record starts right after it, at 20.
    EXPECT_EQ(word(16), 7u);
    EXPECT_EQ(word(20), 1u); // the first glyph's top
}

TEST_F(FontCache, ADamagedCacheIsReportedAndTheFontIsBuiltFromItsImage)
{
    WriteImage(TestStrip());
    const std::unique_ptr<Font> built = MakeFont(TestCharset);
    std::vector<uint8_t> bytes = built->CacheBytes(GlyphList(*built));
    Write("fonts/test.tga", TestStrip());
    // Each case spoils its own copy. Cutting 3 bytes leaves a single byte of the final pair count;
    // 0xFF in bytes 16 and 17 makes the glyph count 65535; 0x7F in byte 7, the top byte of the
    // charset length, makes it 0x7F000008. The reader must check such counts against the file's
    // size before using them.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged = {
        { "cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3) },
        { "glyph count past the end",
            [&] {
                auto b = bytes;
                b[16] = 0xFF;
                b[17] = 0xFF;
                return b;
            }() },
        { "charset length past the end",
            [&] {
                auto b = bytes;
                b[7] = 0x7F;
                return b;
            }() },
        { "empty", {} },
    };
    for (const auto& [what, file] : damaged) {
        Write("fonts/test.fnt", std::string(file.begin(), file.end()));
        std::string console;
        const std::unique_ptr<Font> font = MakeFont(TestCharset, &console);
        EXPECT_NE(console.find("cache file <CP>\\fonts\\test.fnt is damaged"), std::string::npos) << what;
        EXPECT_EQ(font->GetGlyphCount(), 7) << what;
        // The position 9 comes from packing the strip, so the glyphs were built from the image
        // after the cache was given up.
        EXPECT_EQ(font->FindGlyph('_')->y, 9.0f) << what;
    }
}

TEST_F(FontCache, AnotherVersionStopsTheProgram)
{
    WriteImage(TestStrip());
    const std::unique_ptr<Font> built = MakeFont(TestCharset);
    std::vector<uint8_t> bytes = built->CacheBytes(GlyphList(*built));
    // Only the two low bytes change, so the version 0x10002 becomes 0x10001, which the message
    // prints in hexadecimal.
    bytes[1] = 0x00;
    bytes[0] = 0x01;
    Write("fonts/test.fnt", std::string(bytes.begin(), bytes.end()));
    Write("fonts/test.tga", TestStrip());
    // This style runs the test program anew for the child instead of carrying on from a plain
    // fork, so the lines above run again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Unlike a damaged cache, a wrong version ends the program with code 1. The death test matches
    // only what the child writes to standard error, so standard output is directed there before
    // the font is created.
    EXPECT_EXIT(
        {
            MessageBoxRecorder boxes;
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Font font;
            font.Create(ImagePath, TestCharset);
        },
        testing::ExitedWithCode(1), "Font has wrong version \\(10001\\)");
}
