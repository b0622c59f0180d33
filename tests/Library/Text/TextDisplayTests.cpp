/*
 * Checks what the text display hands to its quad batch, and what it measures, for short strings in
 * a tiny font with known glyph sizes. A fixture sets up the shared display with that font and with
 * a batch that stores quads instead of drawing them. Tests print through the fixture's helpers and
 * compare positions, texture coordinates and colours with values worked out by hand. The display
 * is one shared instance, so its settings outlast a print; the fixture sets its baseline again
 * before each test.
 */
#include "FontFixture.h"

#include "Library/Graphics/Sprites/IQuadBatch.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Text/TextDisplay.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Vertex colours are packed as alpha, red, green, blue from the high byte down, so opaque red is
// 0xFFFF0000.
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Blue = 0xFF0000FF;

struct Quad
{
    // Clockwise on screen from the upper left: 0 upper left, 1 upper right, 2 lower right, 3 lower
    // left. The helpers below rely on this order.
    QuadVertex corners[4];
    Material* material;

    // x, y, width, height of an unturned, unslanted quad.
    Rect Placed() const
    {
        return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    }
    Rect Uv() const
    {
        // The same opposite corners as for the position, so a clipped glyph shows a smaller
        // rectangle here too.
        return Rect(corners[0].u, corners[0].v, corners[2].u - corners[0].u, corners[2].v - corners[0].v);
    }
    // Top and Bottom each read one corner of the left edge, which is enough to tell the two ends
    // of a vertical gradient apart.
    uint32_t Top() const { return corners[0].color; }
    uint32_t Bottom() const { return corners[3].color; }
};

// Stands in for a real batch and keeps the quads in the order they were added, so tests can check
// drawing order as well as placement.
class RecordingBatch : public IQuadBatch
{
public:
    int AddQuad(const QuadGeometry& geometry, Material* material) override
    {
        Quad quad { {}, material };
        // The four vertices are copied out, so a stored quad does not depend on the geometry
        // object after the call.
        std::copy(geometry.GetVertices(), geometry.GetVertices() + 4, quad.corners);
        quads.push_back(quad);
        return 6;
    }
    std::vector<Quad> quads;
};

// Three full-height glyphs 2, 3 and 4 texels wide: with the row below the
// ink each is 5 high, the space is 2 wide and the atlas 8 x 16 (a and b on
// the first row, c at (0, 6)).
std::string DisplayStrip()
{
    // The strip is exactly as high as the glyphs. In the atlas a takes columns 0 to 1 and b
    // columns 3 to 5, one column apart; c needs 4 more columns and no longer fits into 8, so it
    // goes to the next row.
    return GlyphStrip::Tga(
        { { "##", "##", "##", "##" }, { "###", "###", "###", "###" }, { "####", "####", "####", "####" } }, 4);
}

// Gives each test the font "abc" and a display in a known state. Advances equal the glyph widths:
// a 2, b 3, c 4, and a space 2. Other characters have no glyph here and take no width, which
// several expected values depend on.
class TextPrint : public FontFixture
{
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        WriteImage(DisplayStrip());
        font = MakeFont("abc");
        display->Shutdown();
        display->Init();
        display->AddFont("default", font.get());
        display->Reset();
        display->SetQuadBatch(&batch);
        // The area starts away from the origin and with x unlike y, so a forgotten offset or
        // swapped axes would show in the expected rectangles.
        display->SetArea(Rect(10, 20, 800, 600));
        display->SetClipping(false);
        display->SetAlpha(1.0f);
        display->SetBlockAlign(TextAlign::Top);
        // Reset keeps some style fields, italic among them, so the whole style is replaced. That
        // replaces the font as well, which is why it is set again afterwards.
        display->GetStyle() = TextStyle();
        display->GetStyle().font = font.get();
    }
    void TearDown() override
    {
        // The batch is a member of this fixture while the display lives on, so the pointer is
        // taken back before the fixture goes away.
        display->SetQuadBatch(nullptr);
        display->Shutdown();
        FontFixture::TearDown();
    }

    // The result refers to the batch's own list, which the next Print clears and refills. Copy a
    // quad that must outlive another print.
    const std::vector<Quad>& Print(const char* text)
    {
        batch.quads.clear();
        display->Print(text);
        return batch.quads;
    }
    // Returns a copy, so it stays valid across prints; the full quads of the same print can still
    // be read from the batch.
    std::vector<Rect> Placed(const char* text)
    {
        std::vector<Rect> placed;
        for (const Quad& quad : Print(text))
            placed.push_back(quad.Placed());
        return placed;
    }

    // Owned here, while the display and its style get only the raw pointer. The font is therefore
    // released after TearDown has shut the display down.
    std::unique_ptr<Font> font;
    TextDisplay* display = TextDisplay::Instance();
    RecordingBatch batch;
};

} // namespace

TEST_F(TextPrint, EachCharacterIsOneQuadWithItsCornersUvsAndColours)
{
    const std::vector<Quad>& quads = Print("ab");
    ASSERT_EQ(quads.size(), 2u);
    // Each row is x, y, u, v. Glyph a is 2 by 5 texels in the 8 by 16 atlas, hence u up to 2/8 and
    // v up to 5/16.
    const float corners[4][4]
        = { { 10, 20, 0, 0 }, { 12, 20, 0.25f, 0 }, { 12, 25, 0.25f, 5.0f / 16 }, { 10, 25, 0, 5.0f / 16 } };
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& v = quads[0].corners[i];
        EXPECT_EQ(std::tie(v.x, v.y, v.u, v.v), std::tie(corners[i][0], corners[i][1], corners[i][2], corners[i][3]))
            << i;
        EXPECT_EQ(v.color, White);
        EXPECT_EQ(v.z, 0.0f);
    }
    EXPECT_EQ(quads[0].material, font->GetMaterial());
    // b starts where a ends on screen, 10 + 2, but at column 3 in the atlas: the gap between
    // glyphs there is not part of the advance.
    EXPECT_EQ(quads[1].Placed(), Rect(12, 20, 3, 5));
    EXPECT_EQ(quads[1].Uv(), Rect(3.0f / 8, 0, 3.0f / 8, 5.0f / 16));
}

// Runs marked-up strings through one print each. Tags take no room themselves, and spaces move the
// pen without adding a quad, so the three lists of a case hold one entry for each visible glyph.
TEST_F(TextPrint, MarkUpPlacesAndColoursTheGlyphs)
{
    struct Case
    {
        const char* text;
        std::vector<Rect> placed;
        std::vector<uint32_t> top;
        std::vector<uint32_t> bottom;
    };
    // In the first case the pen goes 10, 12 after a, 14 after the space, 17 after b and 19 after
    // the second space. A gradient takes six numbers, or eight with alphas: 128 and 64 become 0x80
    // and 0x40. Colour parts are held to 0 to 255, so 300 -5 0 is plain red. An offset moves its
    // glyph but not the pen, so b still stands at 12. Closing tags end the latest open tag
    // whatever their name, as </i> ends the colour in the last case.
    const Case cases[] = {
        { "a <color 255 0 0>b</color> c", { { 10, 20, 2, 5 }, { 14, 20, 3, 5 }, { 19, 20, 4, 5 } },
            { White, Red, White }, { White, Red, White } },
        { "<gradient 255 255 255 0 0 255>a", { { 10, 20, 2, 5 } }, { White }, { Blue } },
        { "<gradient 255 0 0 128 0 0 255 64>a", { { 10, 20, 2, 5 } }, { 0x80FF0000 }, { 0x400000FF } },
        { "<color 0 0 255 128>a", { { 10, 20, 2, 5 } }, { 0x800000FF }, { 0x800000FF } },
        { "<color 300 -5 0>a", { { 10, 20, 2, 5 } }, { Red }, { Red } },
        // The scaled word makes its line twice as high; the others stand at its top.
        { "<scale 2>a</scale> b", { { 10, 20, 4, 10 }, { 16, 20, 3, 5 } }, { White, White }, { White, White } },
        { "<scale 2 1>a</scale><rscale 2>b", { { 10, 20, 4, 5 }, { 14, 20, 6, 10 } }, { White, White },
            { White, White } },
        { "<valign bottom><scale 2>a</scale> b", { { 10, 20, 4, 10 }, { 16, 25, 3, 5 } }, { White, White },
            { White, White } },
        { "<valign center><scale 2>a</scale> b", { { 10, 20, 4, 10 }, { 16, 22.5f, 3, 5 } }, { White, White },
            { White, White } },
        { "<offset 3 4>a</offset>b", { { 13, 24, 2, 5 }, { 12, 20, 3, 5 } }, { White, White }, { White, White } },
        { "<offset 3>a", { { 10, 20, 2, 5 } }, { White }, { White } },
        { "&lt;b&gt;", { { 10, 20, 3, 5 } }, { White }, { White } },
        { "<ignore>a", { { 10, 20, 2, 5 } }, { White }, { White } },
        { "<>a", { { 10, 20, 2, 5 } }, { White }, { White } },
        { "a<b", { { 10, 20, 2, 5 }, { 12, 20, 3, 5 } }, { White, White }, { White, White } },
        { "a>b", { { 10, 20, 2, 5 }, { 12, 20, 3, 5 } }, { White, White }, { White, White } },
        // Malformed style tags change nothing, and their closing tags balance.
        { "<color 255>a</color><scale x>b</scale><gradient 1 2 3>c",
            { { 10, 20, 2, 5 }, { 12, 20, 3, 5 }, { 15, 20, 4, 5 } }, { White, White, White },
            { White, White, White } },
        { "<font nowhere>a</font><font>b", { { 10, 20, 2, 5 }, { 12, 20, 3, 5 } }, { White, White }, { White, White } },
        // A closing tag with nothing open goes back to the print's own style.
        { "</color><color 255 0 0>a</i>b", { { 10, 20, 2, 5 }, { 12, 20, 3, 5 } }, { Red, White }, { Red, White } },
    };
    for (const Case& c : cases) {
        const std::vector<Quad>& quads = Print(c.text);
        // The count is asserted first because the loop indexes the expected lists by quad number.
        ASSERT_EQ(quads.size(), c.placed.size()) << c.text;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(quads[i].Placed(), c.placed[i]) << c.text << " #" << i;
            EXPECT_EQ(quads[i].Top(), c.top[i]) << c.text << " #" << i;
            EXPECT_EQ(quads[i].Bottom(), c.bottom[i]) << c.text << " #" << i;
        }
        // Tags act for the length of one print only. Even those left open, such as the gradients,
        // must not reach the display's own style, or they would colour the next print.
        EXPECT_EQ(display->GetStyle().topColor.r, 1.0f) << c.text;
        EXPECT_EQ(display->GetStyle().scaleX, 1.0f) << c.text;
    }
}

// Covers line breaking, the horizontal place of each line and the vertical place of the whole
// block.
TEST_F(TextPrint, LinesBreakAndAlignInsideTheArea)
{
    struct Case
    {
        const char* text;
        Rect area;
        TextAlign hAlign;
        std::vector<Rect> placed;
    };
    // A centred line starts at half the free width: (800 - 2) / 2 = 399 for a. An opening <center>
    // begins a new line but its closing tag does not end it, so b and c share one line of width 7
    // from 396.5. A bottom block of two lines starts at 600 - 10 = 590.
    const Case cases[] = {
        { "a<br><br>b", { 10, 20, 800, 600 }, TextAlign::Left, { { 10, 20, 2, 5 }, { 10, 30, 3, 5 } } },
        // 5 + 2 + 5 does not fit in 11; the space that would begin the
        // second line is dropped.
        { "ab ab", { 10, 20, 11, 600 }, TextAlign::Left,
            { { 10, 20, 2, 5 }, { 12, 20, 3, 5 }, { 10, 25, 2, 5 }, { 12, 25, 3, 5 } } },
        { "ab ab", { 10, 20, 12, 600 }, TextAlign::Left,
            { { 10, 20, 2, 5 }, { 12, 20, 3, 5 }, { 17, 20, 2, 5 }, { 19, 20, 3, 5 } } },
        // A word wider than the area stands alone and is not broken.
        { "abc a", { 10, 20, 3, 600 }, TextAlign::Left,
            { { 10, 20, 2, 5 }, { 12, 20, 3, 5 }, { 15, 20, 4, 5 }, { 10, 25, 2, 5 } } },
        // After a br the space keeps its width in the line.
        { "a<br> b", { 10, 20, 800, 600 }, TextAlign::Left, { { 10, 20, 2, 5 }, { 12, 25, 3, 5 } } },
        { "a", { 0, 0, 800, 600 }, TextAlign::Center, { { 399, 0, 2, 5 } } },
        { "a", { 0, 0, 800, 600 }, TextAlign::Right, { { 798, 0, 2, 5 } } },
        { "<center>a", { 0, 0, 800, 600 }, TextAlign::Left, { { 399, 0, 2, 5 } } },
        { "a<center>b</center>c", { 0, 0, 800, 600 }, TextAlign::Left,
            { { 0, 0, 2, 5 }, { 396.5f, 5, 3, 5 }, { 399.5f, 5, 4, 5 } } },
        { "<halign right>a</halign><br>b", { 0, 0, 800, 600 }, TextAlign::Center,
            { { 798, 0, 2, 5 }, { 398.5f, 5, 3, 5 } } },
        { "<vBlockAlign bottom>a<br>b", { 0, 0, 800, 600 }, TextAlign::Left, { { 0, 590, 2, 5 }, { 0, 595, 3, 5 } } },
        { "<vBlockAlign center>a", { 0, 0, 800, 600 }, TextAlign::Left, { { 0, 297.5f, 2, 5 } } },
    };
    for (const Case& c : cases) {
        // Both settings stay on the display between prints, so each case sets them before
        // printing.
        display->SetArea(c.area);
        display->SetHAlign(c.hAlign);
        EXPECT_EQ(Placed(c.text), c.placed) << c.text;
    }
}

// The rectangle is as wide as the widest line and as high as all lines: for "a<br><br>b" that is 3
// by 15, counting the empty line. Text without a word gives a default Rect, not one at the area's
// corner, and an offset is not counted.
TEST_F(TextPrint, TextRectanglesBoundTheWords)
{
    const std::pair<const char*, Rect> cases[] = {
        { "", Rect() },
        { "<br>", Rect() },
        { "<color 1 2 3>", Rect() },
        { "a", Rect(10, 20, 2, 5) },
        { "a<br><br>b", Rect(10, 20, 3, 15) },
        { "<offset 50 50>a", Rect(10, 20, 2, 5) },
        { "a b c", Rect(10, 20, 13, 5) },
    };
    for (const auto& [text, rect] : cases)
        EXPECT_EQ(display->GetTextRect(text), rect) << text;
    // Measuring must send nothing to the batch.
    EXPECT_TRUE(batch.quads.empty());
    EXPECT_EQ(display->GetTextWidth("abc"), 9.0f);
    // The width call takes its text literally: "<b>" counts the letter b, where a print would read
    // a tag.
    EXPECT_EQ(display->GetTextWidth("<b>"), 3.0f);
    EXPECT_EQ(display->GetTextWidth(""), 0.0f);
    EXPECT_EQ(display->GetLineHeight(), 5.0f);
}

TEST_F(TextPrint, OutlinesAndShadowsDrawCopiesFirst)
{
    // This is the display's live style, so later changes through the reference affect the next
    // print without setting it again.
    TextStyle& style = display->GetStyle();
    style.effectMode = TextEffect::Outline;
    style.effectOffset = Vector2(1, 1);
    style.effectColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    const std::vector<Rect> outlined = Placed("a");
    // The four outline copies go to the offset with each combination of signs, and the glyph
    // itself comes last so that it covers them.
    EXPECT_EQ(outlined,
        (std::vector<Rect> { { 11, 21, 2, 5 }, { 9, 21, 2, 5 }, { 11, 19, 2, 5 }, { 9, 19, 2, 5 }, { 10, 20, 2, 5 } }));
    EXPECT_EQ(batch.quads[0].Top(), Blue);
    EXPECT_EQ(batch.quads[4].Top(), White);
    // Each of the two glyphs gives five quads, four copies and itself.
    EXPECT_EQ(Print("ab").size(), 10u);

    // A shadow is a single copy at the plus offset, under the glyph.
    style.effectMode = TextEffect::Shadow;
    EXPECT_EQ(Placed("a"), (std::vector<Rect> { { 11, 21, 2, 5 }, { 10, 20, 2, 5 } }));
}

TEST_F(TextPrint, ClippingCutsGlyphsAndTheirTextureCoordinates)
{
    display->SetClipping(true);
    display->SetClipRect(Rect(0, 0, 12, 600));
    // c is 4 wide at x 10: its left half stays.
    const std::vector<Quad>& halves = Print("c");
    ASSERT_EQ(halves.size(), 1u);
    EXPECT_EQ(halves[0].Placed(), Rect(10, 20, 2, 5));
    // The texture width is cut in the same ratio as the quad, 2 of 4 texels, so the visible half
    // is not squeezed. The v start of 6/16 is c's row in the atlas.
    EXPECT_EQ(halves[0].Uv(), Rect(0, 6.0f / 16, 2.0f / 8, 5.0f / 16));
    // The second b lies wholly right of the clip rectangle (a shared edge
    // is no overlap); then the first lies left of it and the pen still
    // moves past it.
    display->SetClipRect(Rect(0, 0, 3, 600));
    display->SetArea(Rect(0, 20, 800, 600));
    EXPECT_EQ(Placed("bb"), std::vector<Rect> { Rect(0, 20, 3, 5) });
    display->SetClipRect(Rect(3, 0, 100, 600));
    EXPECT_EQ(Placed("bb"), std::vector<Rect> { Rect(3, 20, 3, 5) });
}

TEST_F(TextPrint, ItalicScaleAlphaAndRotationShapeTheQuad)
{
    display->GetStyle().italic = true;
    // A copy, since the print further down reuses the list.
    const Quad slanted = Print("a")[0];
    // Italic moves the top edge right by 0.15 of the height, here 0.75, and leaves the bottom edge
    // in place.
    EXPECT_FLOAT_EQ(slanted.corners[0].x, 10 + 5 * 0.15f);
    EXPECT_FLOAT_EQ(slanted.corners[1].x, 12 + 5 * 0.15f);
    EXPECT_EQ(slanted.corners[3].x, 10.0f);
    display->GetStyle().italic = false;

    display->SetDisplayScale(2, 3);
    display->SetAlpha(0.5f);
    // The display scale applies to advances too: b starts at 10 + 2 * 2 = 14.
    EXPECT_EQ(Placed("ab"), (std::vector<Rect> { { 10, 20, 4, 15 }, { 14, 20, 6, 15 } }));
    // Half of 255 is 127.5, which is cut to 127 (0x7F), not rounded up.
    EXPECT_EQ(batch.quads[0].Top(), 0x7FFFFFFFu);
    // Scale and alpha go back to 1 so that the rotation below works on a plain 2 by 5 quad.
    display->SetDisplayScale(1, 1);
    display->SetAlpha(1);

    // A quarter turn about the rectangle's corner.
    display->SetAngle(std::numbers::pi_v<float> / 2);
    // This overload is called on the display directly, so the list is cleared by hand as the
    // helper would do.
    batch.quads.clear();
    display->Print("a", Rect(10, 20, 100, 100));
    const QuadVertex& lowerRight = batch.quads.at(0).corners[2];
    // The lower right corner lies (2, 5) from the pivot; a quarter turn with y pointing down makes
    // that (-5, 2). The tolerance allows for the rounding in sine and cosine.
    EXPECT_NEAR(lowerRight.x, 10 - 5, 1e-4);
    EXPECT_NEAR(lowerRight.y, 20 + 2, 1e-4);
}

TEST_F(TextPrint, TheJapaneseEntityIsAWordOfSevenCharactersEvenAtTheEnd)
{
    // "&x" and the five characters after it make the seven. Here "&" and "x" have no glyph, so
    // only a, b, c, a and b add width, 14 in all.
    EXPECT_EQ(display->GetTextRect("&xabcab"), Rect(10, 20, 2 + 3 + 4 + 2 + 3, 5));
    // The entity is cut short by the end of the text; reading must stop there and still count the
    // b.
    EXPECT_EQ(display->GetTextRect("a&xb").width, 2 + 3.0f);
    EXPECT_EQ(Placed("&x").size(), 0u);
    // Words and tags of any length are read whole.
    const std::string longWord(5000, 'a');
    EXPECT_EQ(display->GetTextRect(longWord.c_str()).width, 2.0f * 5000);
    // The padding belongs to the tag, however long, so only b is measured.
    EXPECT_EQ(display->GetTextRect(("<color 255 0 0" + std::string(5000, ' ') + ">b").c_str()).width, 3.0f);
    // A tag never closed is a word of what follows it.
    EXPECT_EQ(Placed("a<bc"), (std::vector<Rect> { { 10, 20, 2, 5 }, { 12, 20, 3, 5 }, { 15, 20, 4, 5 } }));
}

TEST_F(TextPrint, FontsAreRegisteredByNameUpToTheTableSize)
{
    Font other;
    display->AddFont("other", &other);
    display->SetFont("other");
    EXPECT_EQ(display->GetStyle().font, &other);
    // An unknown name leaves the current font in place instead of clearing it.
    display->SetFont("unknown");
    EXPECT_EQ(display->GetStyle().font, &other);
    // Reset goes back to the font the fixture registered as "default".
    display->Reset();
    EXPECT_EQ(display->GetStyle().font, font.get());

    // Fills the slots that are still free, with numbers as distinct names, so that the next call
    // meets a full table.
    for (int i = display->GetFontCount(); i < TextDisplay::FontSlots; ++i)
        EXPECT_TRUE(display->AddFont(String(i).CStr(), &other));
    ConsoleCapture console;
    EXPECT_FALSE(display->AddFont("one too many", &other));
    EXPECT_TRUE(console.Contains("all 32 font names are taken, <one too many> is not added"));
}

TEST_F(TextPrint, ResetAndTheStacksRestoreWhatTheyShould)
{
    TextStyle& style = display->GetStyle();
    display->PushStyle();
    style.italic = true;
    style.scaleX = 3;
    display->SetHAlign(TextAlign::Right);
    // The alignment to the right is set before the push, so the pop brings it back; area and
    // vertical alignment change after the push and are undone.
    display->PushAlignment();
    display->SetArea(Rect(1, 2, 3, 4));
    display->SetVAlign(TextAlign::Bottom);
    display->PopAlignment();
    EXPECT_EQ(display->GetArea(), Rect(10, 20, 800, 600));
    EXPECT_EQ(display->GetVAlign(), TextAlign::Top);
    EXPECT_EQ(display->GetHAlign(), TextAlign::Right);

    display->Reset();
    EXPECT_EQ(display->GetStyle().scaleX, 1.0f);
    // Reset puts scale and horizontal alignment back to their defaults but keeps italic.
    EXPECT_TRUE(display->GetStyle().italic);
    EXPECT_EQ(display->GetHAlign(), TextAlign::Left);
    // Had the pushed style survived, this pop would restore it and switch italic off.
    display->PopStyle(); // the reset emptied the stack
    EXPECT_TRUE(display->GetStyle().italic);
}

TEST_F(TextPrint, ClosingMoreAlignmentsThanOpenedLeavesTheBase)
{
    display->SetArea(Rect(0, 0, 800, 600));
    // Two alignments are opened and three closed. The extra one must not remove the base, so b is
    // back at the top, y 0; aligned to the bottom it would stand at 5.
    EXPECT_EQ(Placed("<valign bottom><valign bottom><scale 2>a</scale></valign></valign></valign> b"),
        (std::vector<Rect> { { 0, 0, 4, 10 }, { 6, 0, 3, 5 } }));
    // The same with nothing opened at all: the line keeps its left alignment.
    EXPECT_EQ(Placed("</center></halign>a"), std::vector<Rect> { Rect(0, 0, 2, 5) });
}
