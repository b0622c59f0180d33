/*
 * Runs a text through Split, ApplyStyles, Measure, BreakLines and Position, which pass it on in
 * one shared element list, and then draws its words. Each stage reads what the earlier ones left
 * in the elements (kind and text, then style and offset, then size, then line), so their order is
 * fixed. Style tags are used up in ApplyStyles; layout tags stay in the list for BreakLines and
 * Position. The member style is the working style while tags are applied and again while words are
 * drawn, and is put back after both. GetTextRect and GetTextHeight use the same stages without
 * drawing.
 */
#include "Library/Text/TextDisplay.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Sprites/IQuadBatch.h"
#include "Library/Graphics/Sprites/QuadGeometry.h"
#include "Library/Text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The same two characters as in IsBlank: the tokenizer and HasTagName must agree on where a tag's
// name ends.
constexpr const char* TagSeparators = " \t";
// "&x" and the five characters after it.
constexpr int JapaneseEntityLength = 7;
// Share of a glyph's height by which its upper edge moves right in italics.
constexpr float ItalicSlant = 0.15f;
// Colour tags count channels from 0 to 255, Color from 0 to 1.
constexpr float ChannelMax = 255.0f;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether the tag's first token is name.
bool HasTagName(const TextElement& element, const char* name)
{
    // Compares in place, without the shared tokenizer. Blanks before the name are skipped, and the
    // character after it must be a blank or the end, so "br" matches " br " but not "break".
    const char* text = element.text.CStr();
    while (IsBlank(*text))
        ++text;
    const size_t length = std::strlen(name);
    return std::strncmp(text, name, length) == 0 && (text[length] == '\0' || IsBlank(text[length]));
}

bool IsTag(const TextElement& element, const char* name)
{
    return element.kind == TextElementKind::Tag && HasTagName(element, name);
}

// Reads count numbers from the tokenizer; false when fewer remain or one is
// no number.
bool ReadNumbers(StringTokenizer& tokens, float* values, int count)
{
    // Checked before a token is taken, so a tag with too few arguments leaves values untouched.
    if (tokens.GetRemaining() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        const char* token = tokens.NextToken().CStr();
        char* end = nullptr;
        values[i] = std::strtof(token, &end);
        // strtof leaves end at the start when it finds no number; a number with a tail, such as
        // "12px", passes as 12. Values read before a bad token are already stored, so callers may
        // use the array only after true.
        if (end == token)
            return false;
    }
    return true;
}

Color ColorOfBytes(float red, float green, float blue, float alphaByte)
{
    return Color(red / ChannelMax, green / ChannelMax, blue / ChannelMax, alphaByte / ChannelMax);
}

// The alignment word of "halign", "valign" and "vBlockAlign": anything but
// the first two names is the centre.
TextAlign AlignmentOf(
    const String& word, const char* first, TextAlign firstAlign, const char* second, TextAlign secondAlign)
{
    if (word.Compare(first) == 0)
        return firstAlign;
    if (word.Compare(second) == 0)
        return secondAlign;
    return TextAlign::Center;
}

// The distance to move something so that it sits as asked in the spare room; Left and Top stay at
// 0. Room is negative when the content is larger than its space: with -20, Center gives -10 and
// Bottom -20, so the overflow goes to both sides or to the top.
float AlignedOffset(TextAlign align, float room)
{
    switch (align) {
    case TextAlign::Center:
        return room / 2.0f;
    case TextAlign::Right:
    case TextAlign::Bottom:
        return room;
    default:
        return 0.0f;
    }
}

// The first entry is the display's own alignment. Keeping it lets Position call back() at any
// time, even after a closing tag that was never opened.
void PopKeepingBase(std::vector<TextAlign>& stack)
{
    if (stack.size() > 1)
        stack.pop_back();
}

} // namespace

TextDisplay::TextDisplay()
    : fonts(FontSlots)
{
}

// Defined here because the header only declares QuadGeometry, and unique_ptr needs the whole type
// to delete it.
TextDisplay::~TextDisplay() = default;

void TextDisplay::Init()
{
    // DrawElements draws nothing until this quad exists, and again after Shutdown has released it.
    quad = std::make_unique<QuadGeometry>(QuadGeometry::Quad());
    Reset();
}

// Returns to white, unscaled, unrotated text at the upper left and drops all saved styles.
// Italics, the effect, block alignment, area, alpha, clipping and the saved alignments keep their
// values. Without a font named "default" the current font stays too.
void TextDisplay::Reset()
{
    if (Font* fallback = FindFont("default"))
        style.font = fallback;
    style.topColor = style.bottomColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    style.scaleX = style.scaleY = 1.0f;
    hAlign = TextAlign::Left;
    vAlign = TextAlign::Top;
    displayScale = Vector2(1.0f, 1.0f);
    angle = 0.0f;
    styleStack.clear();
}

void TextDisplay::Shutdown()
{
    for (int i = fonts.Begin(); i != fonts.End(); i = fonts.Next(i)) {
        // A copy, so that the name given to Remove does not lie in the entry being removed.
        const String name = fonts.At(i).key;
        fonts.Remove(name);
    }
    styleStack.clear();
    // The fonts belong to others, so the style must not keep a pointer to one past this point.
    style.font = nullptr;
    quad.reset();
}

bool TextDisplay::AddFont(const char* name, Font* font)
{
    if (fonts.Count() == FontSlots) {
        Debug::Error("TextDisplay::AddFont: all %d font names are taken, <%s> is not added\n", FontSlots, name);
        return false;
    }
    fonts.Insert(String(name), font);
    // The first font added becomes the current one, so text has a font before any SetFont or
    // Reset.
    if (style.font == nullptr)
        style.font = font;
    return true;
}

void TextDisplay::SetFont(const char* name)
{
    // An unknown name keeps the current font, so a mistyped "font" tag still leaves readable text.
    if (Font* named = FindFont(name))
        style.font = named;
}

Font* TextDisplay::FindFont(const char* name) const
{
    const auto* slot = fonts.Get(String(name));
    return slot != nullptr ? slot->value : nullptr;
}

void TextDisplay::PopStyle()
{
    if (styleStack.empty())
        return;
    style = styleStack.back();
    styleStack.pop_back();
}

void TextDisplay::PushAlignment()
{
    // The area is saved along with the three alignments, so a caller can change all four for one
    // block of text and go back with one call.
    alignmentStack.push_back({ hAlign, vAlign, blockAlign, area });
}

void TextDisplay::PopAlignment()
{
    if (alignmentStack.empty())
        return;
    // A reference into the stack: everything must be copied out before pop_back.
    const Alignment& saved = alignmentStack.back();
    hAlign = saved.hAlign;
    vAlign = saved.vAlign;
    blockAlign = saved.blockAlign;
    area = saved.area;
    alignmentStack.pop_back();
}

void TextDisplay::Print(const char* text)
{
    PrintIn(text, area, Vector2(0.0f, 0.0f));
}

void TextDisplay::Print(const char* text, float dx, float dy)
{
    // The moved area keeps its size, so lines break exactly as they do without the offset.
    const Rect moved(area.x + dx, area.y + dy, area.width, area.height);
    PrintIn(text, moved, Vector2(moved.x, moved.y));
}

void TextDisplay::Print(const char* text, const Rect& where)
{
    PrintIn(text, where, Vector2(where.x, where.y));
}

void TextDisplay::PrintIn(const char* text, const Rect& where, const Vector2& pivot)
{
    LayOut(text, where);
    DrawElements(pivot);
    // Forgets the elements but keeps their slots, and with them the memory for the next print.
    elementCount = 0;
}

Rect TextDisplay::GetTextRect(const char* text)
{
    LayOut(text, area);
    bool any = false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (int i = 0; i < elementCount; ++i) {
        const TextElement& element = elements[i];
        // Spaces and tags are left out, so blanks at the end of a line do not widen the bounds.
        // The shift from an "offset" tag is not counted either, as it is kept apart from the rect.
        if (element.kind != TextElementKind::Word)
            continue;
        const Rect& r = element.rect;
        // The first word sets the bounds by itself; starting from the zeros would pull them to the
        // screen's corner.
        left = any ? std::min(left, r.x) : r.x;
        top = any ? std::min(top, r.y) : r.y;
        right = any ? std::max(right, r.x + r.width) : r.x + r.width;
        bottom = any ? std::max(bottom, r.y + r.height) : r.y + r.height;
        any = true;
    }
    elementCount = 0;
    return any ? Rect(left, top, right - left, bottom - top) : Rect();
}

float TextDisplay::GetTextWidth(const char* text) const
{
    return MeasureWidth(text, style);
}

// Adds advance and spacing for each character and kerning for each neighbouring pair, then scales.
// With advances of 10, spacing 1, kerning -2 and scale 2, "AV" is (11 - 2 + 11) * 2 = 40 wide, so
// the spacing after the last character counts. The text must not be null.
float TextDisplay::MeasureWidth(const char* text, const TextStyle& measured) const
{
    const Font* font = measured.font;
    if (font == nullptr)
        return 0.0f;
    const float s = measured.scaleX * displayScale.x;
    float width = 0.0f;
    for (const char* c = text; *c != '\0'; ++c) {
        width += (font->GetAdvance(static_cast<unsigned char>(c[0]), false) + font->GetSpacingX()) * s;
        // GetKerning reads the pair at c, so the last character has none. Elements are measured
        // one at a time, which means no kerning between a word and the space beside it.
        if (c[1] != '\0')
            width += font->GetKerning(c) * s;
    }
    return width;
}

float TextDisplay::LineHeightOf(const TextStyle& measured) const
{
    return measured.font != nullptr ? measured.font->GetLineHeight() * measured.scaleY * displayScale.y : 0.0f;
}

float TextDisplay::GetTextHeight(const char* text)
{
    // Stops after BreakLines: the height needs line breaks but no positions.
    elementCount = 0;
    Split(text != nullptr ? text : "");
    ApplyStyles();
    Measure();
    const float height = BreakLines(area.width);
    elementCount = 0;
    return height;
}

// Leaves elementCount elements with style, size, line and place for the caller, which must set the
// count back to 0 when done. A null text is laid out as an empty one.
void TextDisplay::LayOut(const char* text, const Rect& where)
{
    elementCount = 0;
    Split(text != nullptr ? text : "");
    ApplyStyles();
    Measure();
    const float totalHeight = BreakLines(where.width);
    Position(where, totalHeight);
}

// ---- splitting ----------------------------------------------------------------------

void TextDisplay::AddElement(int kind, const char* first, const char* last)
{
    // Grows the list only when all slots are in use. The reference is taken afterwards because
    // growing may move the elements.
    if (elementCount == static_cast<int>(elements.size()))
        elements.emplace_back();
    TextElement& element = elements[elementCount++];
    element.text.Assign(first, last);
    element.kind = kind;
    // A reused slot still holds values of an earlier text. Style and size are not cleared here, as
    // ApplyStyles and Measure set them for every element.
    element.rect = Rect();
    element.offset = Vector2(0.0f, 0.0f);
    element.line = 0;
}

void TextDisplay::FlushWord()
{
    if (!word.empty())
        AddElement(TextElementKind::Word, word.data(), word.data() + word.size());
    word.clear();
}

// Collects characters in word until a tag, a space or a "&x" sequence ends it. Each space becomes
// an element of its own, so runs of spaces keep their width; tabs and line feeds are ordinary word
// characters.
void TextDisplay::Split(const char* text)
{
    word.clear();
    const char* at = text;
    while (*at != '\0') {
        if (*at == '<') {
            FlushWord();
            const char* end = std::strchr(at + 1, '>');
            if (end == nullptr) {
                // Never closed: what follows is a word.
                word.assign(at + 1);
                // The "<" itself is dropped and the rest, spaces included, stays one word: "a<b c"
                // gives "a" and "b c". The FlushWord after the loop adds it.
                break;
            }
            // An empty pair of brackets adds no element, but it still ends the word before it.
            if (end > at + 1)
                AddElement(TextElementKind::Tag, at + 1, end);
            at = end + 1;
        } else if (*at == ' ') {
            FlushWord();
            AddElement(TextElementKind::Space, at, at + 1);
            ++at;
        } else if (std::strncmp(at, "&lt;", 4) == 0 || std::strncmp(at, "&gt;", 4) == 0) {
            // The decoded sign goes straight into the word and is not scanned again, so it cannot
            // open a tag.
            word += at[1] == 'l' ? '<' : '>';
            at += 4;
        } else if (at[0] == '&' && at[1] == 'x') {
            FlushWord();
            // Bounded by the end of the text, so a sequence cut short, such as "&x12", becomes a
            // word of four characters and at stops on the terminator.
            const size_t length = strnlen(at, JapaneseEntityLength);
            AddElement(TextElementKind::Word, at, at + length);
            at += length;
        } else {
            word += *at++;
        }
    }
    FlushWord();
}

// ---- styles -------------------------------------------------------------------------

void TextDisplay::ApplyStyles()
{
    const TextStyle startStyle = style;
    const size_t depth = styleStack.size();
    Vector2 offset(0.0f, 0.0f);
    for (int i = 0; i < elementCount; ++i) {
        TextElement& element = elements[i];
        if (element.kind == TextElementKind::Tag)
            ApplyTag(element, startStyle, depth, offset);
        element.style = style;
        element.offset = offset;
    }
    // Drops the styles of tags left open. RestoreStyle does not pop below depth, so this only ever
    // shrinks the stack, and entries pushed by the caller survive.
    styleStack.resize(depth);
    style = startStyle;
}

// Undoes the last style tag of this text. depth is the stack's height when the text began; once it
// is reached, a surplus closing tag gives the starting style instead of taking an entry the caller
// pushed.
void TextDisplay::RestoreStyle(const TextStyle& startStyle, size_t depth)
{
    if (styleStack.size() > depth)
        PopStyle();
    else
        style = startStyle;
}

// Carries out a style tag and marks it consumed. Any other tag returns early and keeps its kind,
// so that BreakLines and Position still find it.
void TextDisplay::ApplyTag(TextElement& element, const TextStyle& startStyle, size_t depth, Vector2& offset)
{
    tokenizer.Tokenize(element.text.CStr(), TagSeparators);
    const String& name = tokenizer.NextToken();
    const char* tag = name.CStr();
    float v[8] = {};
    if (tag[0] == '/') {
        static constexpr const char* Closing[]
            = { "/scale", "/rscale", "/color", "/gradient", "/i", "/offset", "/font" };
        if (std::none_of(std::begin(Closing), std::end(Closing), [&name](const char* c) { return name == c; }))
            return;
        RestoreStyle(startStyle, depth);
        // The offset is not part of the style and has no stack: "/offset" sets it to zero even
        // inside another "offset", and other closing tags leave it as it is.
        if (name == "/offset")
            offset = Vector2(0.0f, 0.0f);
    } else if (name == "scale" || name == "rscale") {
        PushStyle();
        // One number serves both axes; numbers after the second are ignored.
        const int count = std::min(tokenizer.GetRemaining(), 2);
        if (count >= 1 && ReadNumbers(tokenizer, v, count)) {
            const float sx = v[0];
            const float sy = count == 2 ? v[1] : v[0];
            style.scaleX = name == "scale" ? sx : style.scaleX * sx;
            style.scaleY = name == "scale" ? sy : style.scaleY * sy;
        }
    } else if (name == "color") {
        PushStyle();
        const int count = std::min(tokenizer.GetRemaining(), 4);
        // Set before reading, so a colour of three numbers is opaque: "255 0 0" gives alpha 1,
        // while "255 0 0 51" overwrites it and gives 0.2.
        v[3] = ChannelMax;
        if (count >= 3 && ReadNumbers(tokenizer, v, count))
            style.topColor = style.bottomColor = ColorOfBytes(v[0], v[1], v[2], v[3]);
    } else if (name == "gradient") {
        PushStyle();
        const int count = std::min(tokenizer.GetRemaining(), 8);
        if (count >= 6 && ReadNumbers(tokenizer, v, count)) {
            // The first alpha is there only when four more numbers follow it.
            const bool firstAlpha = count >= 7;
            const float* second = v + (firstAlpha ? 4 : 3);
            const bool secondAlpha = count == (firstAlpha ? 8 : 7);
            style.topColor = ColorOfBytes(v[0], v[1], v[2], firstAlpha ? v[3] : ChannelMax);
            style.bottomColor = ColorOfBytes(second[0], second[1], second[2], secondAlpha ? second[3] : ChannelMax);
        }
    } else if (name == "i") {
        PushStyle();
        style.italic = true;
    } else if (name == "offset") {
        PushStyle();
        // Exactly two numbers are accepted; with more, the offset stays unchanged. It is added at
        // drawing time and moves neither line breaks nor neighbouring words.
        if (tokenizer.GetRemaining() == 2 && ReadNumbers(tokenizer, v, 2))
            offset = Vector2(v[0], v[1]);
    } else if (name == "font") {
        PushStyle();
        if (tokenizer.GetRemaining() >= 1)
            SetFont(tokenizer.NextToken().CStr());
    } else {
        return;
    }
    element.kind = TextElementKind::Consumed;
}

// ---- layout -------------------------------------------------------------------------

void TextDisplay::Measure()
{
    for (int i = 0; i < elementCount; ++i) {
        TextElement& element = elements[i];
        const bool measured = element.kind == TextElementKind::Word || element.kind == TextElementKind::Space;
        // A "br" has no width but a full line height, so a line holding nothing else still takes
        // up room.
        const bool lineBreak = IsTag(element, "br");
        element.rect.width = measured ? MeasureWidth(element.text.CStr(), element.style) : 0.0f;
        element.rect.height = measured || lineBreak ? LineHeightOf(element.style) : 0.0f;
    }
}

// Gives every element its line number, fills lineHeights with the tallest element of each line and
// returns their sum. With width 100, a word of 60, a space of 10 and a word of 50 make two lines,
// as 120 exceeds 100; the space stays on the first. An empty text gives one line of height 0.
float TextDisplay::BreakLines(float width)
{
    lineHeights.clear();
    float w = 0.0f;
    float h = 0.0f;
    float total = 0.0f;
    int line = 0;
    bool pastFirstWord = false;
    for (int i = 0; i < elementCount; ++i) {
        TextElement& element = elements[i];
        // Nothing wraps before the first word has been placed, so a first word wider than the area
        // does not leave an empty line above it. An exact fit stays on the line.
        const bool tooWide = pastFirstWord && width < w + element.rect.width;
        // "center" starts a new line only when the current one already has some width. The tag
        // that causes a break is itself counted to the new line.
        if (tooWide || IsTag(element, "br") || (IsTag(element, "center") && w != 0.0f)) {
            total += h;
            lineHeights.push_back(h);
            w = h = 0.0f;
            ++line;
        }
        h = std::max(h, element.rect.height);
        element.line = line;
        // A space with no width before it on its line adds nothing to w. Its height has already
        // been counted.
        if (element.kind == TextElementKind::Space && w == 0.0f)
            element.kind = TextElementKind::Consumed;
        else
            w += element.rect.width;
        pastFirstWord = pastFirstWord || element.kind == TextElementKind::Word;
    }
    total += h;
    lineHeights.push_back(h);
    return total;
}

// Places the elements line by line: first from the left edge, then the whole line is shifted once
// its width is known. The alignment stacks are filled once for the whole text, so a "halign" or
// "valign" holds over later lines until it is closed.
void TextDisplay::Position(const Rect& where, float totalHeight)
{
    elementAlignments.assign(1, vAlign);
    lineAlignments.assign(1, hAlign);
    TextAlign block = blockAlign;
    float y0 = where.y;
    int i = 0;
    for (int line = 0; line < static_cast<int>(lineHeights.size()); ++line) {
        const float lineHeight = lineHeights[line];
        // Line numbers never decrease along the list, so a line is one unbroken run from i to end.
        int end = i;
        while (end < elementCount && elements[end].line == line)
            ++end;
        // Consumed elements at the very front are passed over, so a space dropped there adds
        // nothing to the width used for aligning.
        while (i < end && elements[i].kind == TextElementKind::Consumed)
            ++i;
        const int first = i;
        const TextAlign alignAtStart = lineAlignments.back();
        bool lineAligned = false;
        TextAlign lineAlign = alignAtStart;
        float x = 0.0f;
        for (; i < end; ++i) {
            TextElement& element = elements[i];
            if (element.kind == TextElementKind::Tag) {
                tokenizer.Tokenize(element.text.CStr(), TagSeparators);
                // Copies, because a second token is taken before the first is used.
                const String tag = tokenizer.NextToken();
                const String argument = tokenizer.NextToken();
                if (tag == "valign")
                    elementAlignments.push_back(
                        AlignmentOf(argument, "top", TextAlign::Top, "bottom", TextAlign::Bottom));
                else if (tag == "/valign")
                    PopKeepingBase(elementAlignments);
                else if (tag == "vBlockAlign")
                    block = AlignmentOf(argument, "top", TextAlign::Top, "bottom", TextAlign::Bottom);
                else if (tag == "center")
                    lineAlignments.push_back(TextAlign::Center);
                else if (tag == "halign")
                    lineAlignments.push_back(AlignmentOf(argument, "left", TextAlign::Left, "right", TextAlign::Right));
                else if (tag == "/center" || tag == "/halign")
                    PopKeepingBase(lineAlignments);
            }
            if (!lineAligned && (element.kind == TextElementKind::Word || element.kind == TextElementKind::Space)) {
                // The alignment in force at the line's first word or space decides for the whole
                // line; a tag further on counts from the next line. A line with neither uses the
                // alignment it started with.
                lineAlign = lineAlignments.back();
                lineAligned = true;
            }
            const float inLine = AlignedOffset(elementAlignments.back(), lineHeight - element.rect.height);
            // The spare height of the whole text, not of the line: 40 units of text centred in an
            // area 600 high start 280 lower. A "vBlockAlign" in mid-text affects only the elements
            // from there on.
            const float inArea = AlignedOffset(block, where.height - totalHeight);
            element.rect.y = y0 + inLine + inArea;
            element.rect.x = where.x + x;
            x += element.rect.width;
        }
        // x is now the width of the line, including a space at its end: a line of 60 plus 10
        // centred in 100 moves by 15.
        const float shift = AlignedOffset(lineAlign, where.width - x);
        for (int k = first; k < end; ++k)
            elements[k].rect.x += shift;
        y0 += lineHeight;
    }
}

// ---- drawing ------------------------------------------------------------------------

Color TextDisplay::WithDisplayAlpha(const Color& color) const
{
    Color result = color;
    // SetAlpha takes any value, so the product is clamped; a half-transparent colour at display
    // alpha 0.5 ends at 0.25.
    result.SetAlpha(std::clamp(color.a * alpha, 0.0f, 1.0f));
    return result;
}

void TextDisplay::DrawElements(const Vector2& pivot)
{
    if (quadBatch == nullptr || quad == nullptr)
        return;
    // DrawWord and AddGlyphQuad read the member style, so each word's style is put there for the
    // time of drawing and the caller's is restored at the end.
    const TextStyle saved = style;
    for (int i = 0; i < elementCount; ++i) {
        const TextElement& element = elements[i];
        if (element.kind != TextElementKind::Word)
            continue;
        style = element.style;
        if (element.text.Find("&x") >= 0)
            SetFont("japan");
        // The offset moves the drawn word but not the pivot, so a rotated text still turns as one
        // piece.
        DrawWord(element.text, element.rect.x + element.offset.x, element.rect.y + element.offset.y, pivot);
    }
    style = saved;
}

void TextDisplay::DrawWord(const String& text, float x, float y, const Vector2& pivot)
{
    const Font* font = style.font;
    if (font == nullptr)
        return;
    const float sx = style.scaleX * displayScale.x;
    const float sy = style.scaleY * displayScale.y;
    const Color top = WithDisplayAlpha(style.topColor);
    const Color bottom = WithDisplayAlpha(style.bottomColor);
    const Color effect = WithDisplayAlpha(style.effectColor);
    const float dx = style.effectOffset.x;
    const float dy = style.effectOffset.y;
    float pen = x;
    for (const char* c = text.CStr(); *c != '\0'; ++c) {
        const int character = static_cast<unsigned char>(*c);
        float advance = 0.0f;
        float width = 0.0f;
        Rect uv;
        Rect size;
        font->GetGlyph(character, &advance, &width, &uv, &size);
        Rect glyph(pen + (advance - width) / 3.0f, y, size.width * sx, size.height * sy);
        // The sizes are divisors below, so a glyph without width or height skips the clipping.
        if (clipping && glyph.width != 0.0f && glyph.height != 0.0f) {
            const Rect clipped = Rect::Intersection(glyph, clipRect);
            // Cuts the texture rectangle in the same proportion as the glyph. A glyph 20 wide at x
            // 10, clipped at 15, moves uv.x by 5/20 of uv.width and keeps 15/20 of the width. uv.x
            // and uv.y must come first, as they need the uncut uv size. Clipping works on the
            // glyph before rotation.
            uv.x += (clipped.x - glyph.x) * uv.width / glyph.width;
            uv.y += (clipped.y - glyph.y) * uv.height / glyph.height;
            uv.width *= clipped.width / glyph.width;
            uv.height *= clipped.height / glyph.height;
            glyph = clipped;
        }
        if (glyph.width != 0.0f && glyph.height != 0.0f) {
            const auto moved
                = [&glyph](float mx, float my) { return Rect(glyph.x + mx, glyph.y + my, glyph.width, glyph.height); };
            // Effect copies go into the batch before the glyph itself, so that they lie beneath
            // it. An outline takes four copies, one towards each diagonal, and a shadow takes one.
            if (style.effectMode == TextEffect::Outline) {
                AddGlyphQuad(moved(dx, dy), uv, effect, effect, pivot);
                AddGlyphQuad(moved(-dx, dy), uv, effect, effect, pivot);
                AddGlyphQuad(moved(dx, -dy), uv, effect, effect, pivot);
                AddGlyphQuad(moved(-dx, -dy), uv, effect, effect, pivot);
            } else if (style.effectMode == TextEffect::Shadow) {
                AddGlyphQuad(moved(dx, dy), uv, effect, effect, pivot);
            }
            AddGlyphQuad(glyph, uv, top, bottom, pivot);
        }
        // Spacing and kerning are added as in MeasureWidth. Change both together, or drawn words
        // no longer match the widths the layout gave them.
        pen += advance * sx + font->GetSpacingX() * sx;
        if (c[1] != '\0')
            pen += font->GetKerning(c) * sx;
    }
}

// Fills the one shared quad and hands it to the batch. DrawWord has already made sure that
// style.font is not null.
void TextDisplay::AddGlyphQuad(
    const Rect& rect, const Rect& uv, const Color& top, const Color& bottom, const Vector2& pivot)
{
    // The upper corners move right and the lower ones stay: a glyph 20 high leans by 3.
    const float slant = style.italic ? rect.height * ItalicSlant : 0.0f;
    const Vector2 corners[4] = {
        { rect.x + slant, rect.y },
        { rect.x + rect.width + slant, rect.y },
        { rect.x + rect.width, rect.y + rect.height },
        { rect.x, rect.y + rect.height },
    };
    const Vector2 uvs[4] = {
        { uv.x, uv.y },
        { uv.x + uv.width, uv.y },
        { uv.x + uv.width, uv.y + uv.height },
        { uv.x, uv.y + uv.height },
    };
    // Rotation is about the print's pivot, not the glyph's own corner, so all glyphs of a text
    // turn together. As y grows downwards, a positive angle turns clockwise.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        QuadVertex& vertex = quad->Vertex(i);
        vertex.x = corners[i].x;
        vertex.y = corners[i].y;
        // Without rotation the corners keep their exact values instead of passing through the
        // pivot sums and their rounding.
        if (angle != 0.0f) {
            const float px = corners[i].x - pivot.x;
            const float py = corners[i].y - pivot.y;
            vertex.x = pivot.x + c * px - s * py;
            vertex.y = pivot.y + s * px + c * py;
        }
        vertex.z = 0.0f;
        vertex.u = uvs[i].x;
        vertex.v = uvs[i].y;
        // The corners run upper left, upper right, lower right, lower left, so the first two take
        // the top colour and the gradient runs down the glyph.
        quad->SetVertexColor(i, i < 2 ? top : bottom);
    }
    quadBatch->AddQuad(*quad, style.font->GetMaterial());
}
