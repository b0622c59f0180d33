// The one place where text reaches the screen.
//
// The display keeps a table of named fonts, the current text style and the
// layout area with its alignments. A print splits a text into words,
// spaces and tags, applies the style tags, measures the words, breaks them
// into lines inside the area, aligns the lines and draws every word as one
// quad per character (more with an outline or shadow) into the quad batch,
// with the font's material. Coordinates are the batch's 800 x 600 virtual
// screen; the display scale carries menu texts to other screen sizes.
//
// Mark-up, case-sensitive, in angle brackets: "scale", "rscale", "color",
// "gradient", "i", "offset" and "font" save the style and change it, and any
// closing style tag restores the last saved one; "br", "center", "halign",
// "valign" and "vBlockAlign" steer the layout; other tags are kept and do
// nothing. "&lt;" and "&gt;" stand for "<" and ">"; "&x" with the next five
// characters is a word in the font "japan". A style tag short of arguments,
// or whose arguments are no numbers, saves the style and changes nothing,
// so its closing tag still balances. Words and tags may be of any length.
// A print never leaves a style change behind: tags do not leak out of a text.
//
// The display owns none of its fonts. Without a quad batch a print lays the
// text out and draws nothing. The element list, the tokenizer and the quad
// are reused from print to print, so a steady frame does not allocate.
// Main thread only; Print only inside a frame's 2D pass.
#pragma once

#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Text/TextElement.h"
#include "Library/Text/TextStyle.h"

#include <memory>
#include <string>
#include <vector>

class Font;
class IQuadBatch;
class QuadGeometry;

class TextDisplay : public Singleton<TextDisplay>
{
public:
    static constexpr int FontSlots = 32;

    ~TextDisplay() override;

    void Init();
    void Reset();
    void Shutdown();
    // Where prints draw; null draws nothing.
    void SetQuadBatch(IQuadBatch* batch) { quadBatch = batch; }

    // Refused with an error line when all 32 names are taken.
    bool AddFont(const char* name, Font* font);
    void SetFont(const char* name);
    Font* FindFont(const char* name) const;
    int GetFontCount() const { return fonts.Count(); }

    void SetArea(const Rect& newArea) { area = newArea; }
    const Rect& GetArea() const { return area; }
    void SetHAlign(TextAlign align) { hAlign = align; }
    TextAlign GetHAlign() const { return hAlign; }
    void SetVAlign(TextAlign align) { vAlign = align; }
    TextAlign GetVAlign() const { return vAlign; }
    void SetBlockAlign(TextAlign align) { blockAlign = align; }
    TextAlign GetBlockAlign() const { return blockAlign; }
    void SetAlpha(float value) { alpha = value; }
    float GetAlpha() const { return alpha; }
    void SetClipRect(const Rect& rect) { clipRect = rect; }
    const Rect& GetClipRect() const { return clipRect; }
    void SetClipping(bool on) { clipping = on; }
    bool IsClipping() const { return clipping; }
    void SetDisplayScale(float x, float y) { displayScale = Vector2(x, y); }
    const Vector2& GetDisplayScale() const { return displayScale; }
    void SetAngle(float radians) { angle = radians; }
    float GetAngle() const { return angle; }

    TextStyle& GetStyle() { return style; }
    void PushStyle() { styleStack.push_back(style); }
    void PopStyle();
    void PushAlignment();
    void PopAlignment();

    // In the area; rotation about (0, 0).
    void Print(const char* text);
    // In the area moved by (dx, dy); rotation about its upper left corner.
    void Print(const char* text, float dx, float dy);
    // In the rectangle; rotation about its upper left corner.
    void Print(const char* text, const Rect& where);

    // The bounds of the text's words laid out in the area; nothing drawn.
    Rect GetTextRect(const char* text);
    // The height of the text's lines laid out in the area's width, empty
    // lines included; nothing drawn.
    float GetTextHeight(const char* text);
    // The width of a plain text (no mark-up) in the style's font.
    float GetTextWidth(const char* text) const;
    float GetLineHeight() const { return LineHeightOf(style); }

private:
    friend class Singleton<TextDisplay>;
    TextDisplay();

    struct Alignment
    {
        TextAlign hAlign;
        TextAlign vAlign;
        TextAlign blockAlign;
        Rect area;
    };

    void PrintIn(const char* text, const Rect& where, const Vector2& pivot);
    void LayOut(const char* text, const Rect& where);
    void Split(const char* text);
    void FlushWord();
    void AddElement(int kind, const char* first, const char* last);
    void ApplyStyles();
    void ApplyTag(TextElement& element, const TextStyle& startStyle, size_t depth, Vector2& offset);
    void RestoreStyle(const TextStyle& startStyle, size_t depth);
    void Measure();
    float BreakLines(float width);
    void Position(const Rect& where, float totalHeight);
    void DrawElements(const Vector2& pivot);
    void DrawWord(const String& text, float x, float y, const Vector2& pivot);
    void AddGlyphQuad(const Rect& rect, const Rect& uv, const Color& top, const Color& bottom, const Vector2& pivot);

    float MeasureWidth(const char* text, const TextStyle& measured) const;
    float LineHeightOf(const TextStyle& measured) const;
    Color WithDisplayAlpha(const Color& color) const;

    TextStyle style;
    std::vector<TextStyle> styleStack;
    std::vector<Alignment> alignmentStack;
    TextAlign hAlign = TextAlign::Left;
    TextAlign vAlign = TextAlign::Top;
    TextAlign blockAlign = TextAlign::Top;
    Rect area = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    float alpha = 1.0f;
    Vector2 displayScale = Vector2(1.0f, 1.0f);
    float angle = 0.0f;
    HashMap<String, Font*> fonts;
    std::unique_ptr<QuadGeometry> quad;
    StringTokenizer tokenizer;
    // Slots are kept between prints; the first elementCount are the text's.
    std::vector<TextElement> elements;
    int elementCount = 0;
    Rect clipRect;
    bool clipping = false;

    IQuadBatch* quadBatch = nullptr;
    std::string word;
    std::vector<float> lineHeights;
    std::vector<TextAlign> lineAlignments;
    std::vector<TextAlign> elementAlignments;
};
