#include "Library/Core/Data/XmlParser.h"

#include "Library/Core/Debug.h"
#include "Library/Core/Files/FileSystem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Each character's class, looked up once per character rather than asked of
// a function: the reader spends most of its time here. Quotes and "<" are
// the only characters that matter in element text.
constexpr unsigned char SpaceClass = 1;
constexpr unsigned char WordClass = 2;
constexpr unsigned char TextStopClass = 3;

constexpr std::array<unsigned char, 256> CharacterClasses = [] {
    std::array<unsigned char, 256> classes {};
    for (int c = 0; c < 256; ++c)
        classes[c] = WordClass;
    for (const unsigned char space : { ' ', '\t', '\n', '\r' })
        classes[space] = SpaceClass;
    for (const unsigned char mark : { '>', '=', '/' })
        classes[mark] = 0;
    for (const unsigned char stop : { '"', '\'', '<' })
        classes[stop] = TextStopClass;
    return classes;
}();

unsigned char ClassOf(char c)
{
    return CharacterClasses[static_cast<unsigned char>(c)];
}

// Whether eight characters hold the byte c: a lane of x is zero where they do.
bool HoldsByte(uint64_t eight, char c)
{
    const uint64_t x = eight ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
}

// Whether a value holds a square bracket, eight characters at a time.
bool HoldsBracket(const char* value, int size)
{
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, value + i, sizeof eight);
        if (HoldsByte(eight, '[') || HoldsByte(eight, ']'))
            return true;
    }
    for (; i < size; ++i) {
        if (value[i] == '[' || value[i] == ']')
            return true;
    }
    return false;
}

// Menu texts write their mark-up tags with square brackets, which an
// attribute value could not otherwise hold.
void MapBrackets(char* value, int size)
{
    if (!HoldsBracket(value, size))
        return;
    for (char* c = value; c != value + size; ++c) {
        if (*c == '[')
            *c = '<';
        else if (*c == ']')
            *c = '>';
    }
}

} // namespace

std::unique_ptr<XmlNode> XmlParser::ParseFile(const char* path)
{
    File* file = FileSystem::Instance()->OpenReadText(path, FileSystem::Normal);
    if (file == nullptr)
        return nullptr;
    return Parse(file, true, path);
}

std::unique_ptr<XmlNode> XmlParser::Parse(File* file, bool closeFile, const char* sourceName)
{
    const int size = std::max(file->size(), 0);
    char* room = builder.Begin(static_cast<size_t>(size));
    file->seek(0, File::FromStart);
    const int got = size == 0 ? 0 : std::max(file->read(room, size), 0);
    if (closeFile)
        FileSystem::Close(file);
    return ParseStoredText(got, sourceName);
}

std::unique_ptr<XmlNode> XmlParser::ParseText(const char* documentText, int documentLength, const char* sourceName)
{
    const int size = std::max(documentLength, 0);
    char* room = builder.Begin(static_cast<size_t>(size));
    if (size > 0)
        std::memcpy(room, documentText, static_cast<size_t>(size));
    return ParseStoredText(size, sourceName);
}

std::unique_ptr<XmlNode> XmlParser::ParseStoredText(int storedLength, const char* sourceName)
{
    text = builder.Store().DocumentText();
    length = storedLength;
    // A name or value that runs to the end of the text ends here.
    text[length] = '\0';
    position = 0;
    atEnd = false;
    // Names and values end at a NUL; a document without one, which is every
    // real one, need not look for it token by token.
    holdsNul = length > 0 && std::memchr(text, '\0', static_cast<size_t>(length)) != nullptr;
    std::unique_ptr<XmlNode> root = ParseDocument() ? builder.Finish() : nullptr;
    if (root == nullptr)
        Debug::Error("XmlParser: <%s> is not a readable XML document\n", sourceName);
    return root;
}

bool XmlParser::ParseDocument()
{
    bool anyElement = false;
    while (!atEnd) {
        PassText();
        const Token next = NextToken(false);
        if (next == OpenClose && !ParseClosingTag())
            return false;
        if (next == Open) {
            if (!ParseElement())
                return false;
            anyElement = true;
        }
        // Anything else is element text, which nobody reads.
    }
    if (builder.OpenCount() != 0) {
        Debug::Error("XmlParser: the text ends before </%s>\n", builder.Innermost().GetName().CStr());
        return false;
    }
    if (!anyElement)
        Debug::Error("XmlParser: no element found\n");
    return anyElement;
}

bool XmlParser::ParseElement()
{
    Token next;
    if (!NextInTag(false, next))
        return false;
    XmlNode* element = builder.AddElement(ElementName());
    bool hasContent = false;
    if (!ParseAttributes(hasContent))
        return false;
    if (hasContent && static_cast<int>(builder.OpenCount()) >= MaxDepth) {
        Debug::Error("XmlParser: elements nested deeper than %d\n", MaxDepth);
        return false;
    }
    builder.EndStartTag(*element, hasContent);
    return true;
}

bool XmlParser::ParseAttributes(bool& hasContent)
{
    Token next;
    for (;;) {
        if (TakeSimpleAttribute())
            continue;
        if (!NextInTag(true, next))
            return false;
        if (next == Close || next == EmptyClose) {
            hasContent = next == Close;
            return true;
        }
        const XmlText name = StoredToken();
        // Whatever stands between name and value is taken as the "=".
        if (!NextInTag(true, next) || !NextInTag(true, next))
            return false;
        builder.AddAttribute(name, StoredValue());
    }
}

// Nearly every attribute is written name="value": a word, then "=" and a
// quoted value, with white space anywhere between. Such a one is taken in
// one pass, exactly as the three tokens would take it, and read where it
// stands; anything else is left where it is for the token-by-token reading.
bool XmlParser::TakeSimpleAttribute()
{
    if (atEnd)
        return false;
    int at = SpacesFrom(position);
    const int nameStart = at;
    while (at < length && ClassOf(text[at]) == WordClass)
        ++at;
    const int nameEnd = at;
    if (nameEnd == nameStart || nameEnd == length || ClassOf(text[nameEnd]) == TextStopClass || text[nameEnd] == '/')
        return false;
    at = SpacesFrom(nameEnd);
    if (at == length || text[at] != '=')
        return false;
    at = SpacesFrom(at + 1);
    if (at == length || (text[at] != '"' && text[at] != '\''))
        return false;
    const int valueStart = at + 1;
    const void* close = std::memchr(text + valueStart, text[at], static_cast<size_t>(length - valueStart));
    if (close == nullptr)
        return false;
    const int valueEnd = static_cast<int>(static_cast<const char*>(close) - text);
    position = valueEnd + 1;
    Finish(Text);
    MapBrackets(text + valueStart, valueEnd - valueStart);
    builder.AddAttribute(EndInPlace(nameStart, nameEnd), EndInPlace(valueStart, valueEnd));
    return true;
}

bool XmlParser::ParseClosingTag()
{
    Token next;
    if (!NextInTag(false, next))
        return false;
    if (builder.OpenCount() == 0) {
        const String name = TokenString();
        Debug::Error("XmlParser: closing tag </%s> without an open element\n", name.CStr());
        return false;
    }
    if (!TokenNames(builder.Innermost())) {
        const String name = TokenString();
        Debug::Error("XmlParser::ParseNode: Error in file, opening/closing tags don't match (%s, %s)\n",
            builder.Innermost().GetName().CStr(), name.CStr());
        return false;
    }
    builder.CloseElement();
    do {
        if (!NextInTag(false, next))
            return false;
    } while (next != Close);
    return true;
}

bool XmlParser::NextInTag(bool attributeMode, Token& next)
{
    if (atEnd) {
        Debug::Error("XmlParser: the text ends inside a tag\n");
        return false;
    }
    next = NextToken(attributeMode);
    return true;
}

XmlParser::Token XmlParser::NextToken(bool attributeMode)
{
    enum Collected
    {
        Nothing,
        Space,
        Word,
    };
    ClearToken();
    if (attributeMode)
        PassSpaces();
    if (position < length) {
        const Token simple = SimpleToken();
        if (simple != Text || tokenLength > 0)
            return simple;
    }
    Collected collected = Nothing;
    while (position < length) {
        const char c = text[position];
        const unsigned char characterClass = ClassOf(c);
        if (characterClass == WordClass) {
            if (collected == Space)
                return Finish(Text);
            collected = Word;
            const int start = TakeWhile(WordClass);
            AppendToToken(text + start, position - start);
        } else if (c == '"' || c == '\'') {
            // A quote goes on with what came before it and ends the token.
            if (TakeQuoted(c))
                return Finish(Text);
        } else if (c == '<') {
            if (collected != Nothing)
                return Finish(Text);
            if (StartsWith("<!--")) {
                SkipComment();
                continue;
            }
            const bool closing = StartsWith("</");
            position += closing ? 2 : 1;
            return Finish(closing ? OpenClose : Open);
        } else if (c == '>' || c == '=' || (c == '/' && StartsWith("/>"))) {
            if (collected != Nothing)
                return Finish(Text);
            position += c == '/' ? 2 : 1;
            return Finish(c == '>' ? Close : c == '=' ? Equals : EmptyClose);
        } else if (characterClass == SpaceClass) {
            if (collected == Word)
                return Finish(Text);
            const int start = TakeWhile(SpaceClass);
            if (!attributeMode) {
                collected = Space;
                AppendToToken(text + start, position - start);
            }
        } else {
            // A lone "/" starts or goes on with a word.
            if (collected == Space)
                return Finish(Text);
            collected = Word;
            const int start = TakeWhile(WordClass);
            AppendToToken(text + start, position - start);
        }
    }
    atEnd = true;
    return Text;
}

int XmlParser::TakeWhile(unsigned char characterClass)
{
    // The first character belongs already; a lone "/" is part of a word.
    const int start = position++;
    while (position < length && ClassOf(text[position]) == characterClass)
        ++position;
    return start;
}

bool XmlParser::TakeQuoted(char quote)
{
    const int start = ++position;
    const void* found = std::memchr(text + start, quote, length - start);
    position = found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : length;
    AppendToToken(text + start, position - start);
    if (found == nullptr)
        return false;
    ++position;
    return true;
}

void XmlParser::SkipComment()
{
    position += 4;
    const std::string_view rest(text + position, static_cast<size_t>(length - position));
    const size_t end = rest.find("-->");
    position = end != std::string_view::npos && position + static_cast<int>(end) + 3 < length
        ? position + static_cast<int>(end) + 3
        : length;
}

// Element text is read by nobody, and only "<" and the quotes change how the
// text after them is read.
void XmlParser::PassText()
{
    while (position < length && ClassOf(text[position]) != TextStopClass)
        ++position;
}

// In attribute mode white space between tokens is passed over.
void XmlParser::PassSpaces()
{
    position = SpacesFrom(position);
}

int XmlParser::SpacesFrom(int at) const
{
    while (at < length && ClassOf(text[at]) == SpaceClass)
        ++at;
    return at;
}

// The tokens a tag is mostly made of, taken whole when they start a token:
// the marks, and a word of letters that ends at white space or a mark and
// so goes on no further. Anything else answers Text with nothing taken, and
// the character-by-character reading below decides.
XmlParser::Token XmlParser::SimpleToken()
{
    const char c = text[position];
    if (c == '>' || c == '=' || (c == '/' && StartsWith("/>"))) {
        position += c == '/' ? 2 : 1;
        return Finish(c == '>' ? Close : c == '=' ? Equals : EmptyClose);
    }
    if (c == '<' && !StartsWith("<!--")) {
        const bool closing = StartsWith("</");
        position += closing ? 2 : 1;
        return Finish(closing ? OpenClose : Open);
    }
    int end = position;
    while (end < length && ClassOf(text[end]) == WordClass)
        ++end;
    if (end == position || end == length)
        return Text;
    const char stop = text[end];
    if (stop == '"' || stop == '\'' || (stop == '/' && !(end + 1 < length && text[end + 1] == '>')))
        return Text;
    tokenText = text + position;
    tokenLength = end - position;
    position = end;
    return Text;
}

XmlParser::Token XmlParser::Finish(Token result)
{
    if (position >= length)
        atEnd = true;
    return result;
}

template <int N> bool XmlParser::StartsWith(const char (&prefix)[N]) const
{
    return length - position >= N - 1 && std::memcmp(text + position, prefix, N - 1) == 0;
}

void XmlParser::ClearToken()
{
    tokenText = text + position;
    tokenLength = 0;
    tokenInScratch = false;
}

void XmlParser::AppendToToken(const char* piece, int pieceLength)
{
    if (!tokenInScratch && (tokenLength == 0 || tokenText + tokenLength == piece)) {
        if (tokenLength == 0)
            tokenText = piece;
        tokenLength += pieceLength;
        return;
    }
    if (!tokenInScratch) {
        scratch.assign(tokenText, static_cast<size_t>(tokenLength));
        tokenInScratch = true;
    }
    scratch.append(piece, static_cast<size_t>(pieceLength));
    tokenText = scratch.data();
    tokenLength = static_cast<int>(scratch.size());
}

// Names and values end at a NUL character, as C texts do.
int XmlParser::TextLength(const char* piece, int pieceLength) const
{
    if (pieceLength == 0 || !holdsNul)
        return pieceLength;
    const void* nul = std::memchr(piece, '\0', static_cast<size_t>(pieceLength));
    return nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - piece) : pieceLength;
}

XmlText XmlParser::ElementName()
{
    const bool inText = !tokenInScratch && tokenText + tokenLength == text + position;
    if (inText && position < length && ClassOf(text[position]) == SpaceClass) {
        const int start = position - tokenLength;
        ++position;
        return EndInPlace(start, position - 1);
    }
    return StoredToken();
}

XmlText XmlParser::StoredToken()
{
    return XmlText(builder.Store().CopyText(tokenText, static_cast<size_t>(TextLength(tokenText, tokenLength))));
}

XmlText XmlParser::StoredValue()
{
    const int size = TextLength(tokenText, tokenLength);
    char* value = builder.Store().CopyText(tokenText, static_cast<size_t>(size));
    MapBrackets(value, size);
    return XmlText(value);
}

XmlText XmlParser::EndInPlace(int start, int end)
{
    text[end] = '\0';
    return XmlText(text + start);
}

String XmlParser::TokenString() const
{
    String name;
    name.Assign(tokenText, tokenText + TextLength(tokenText, tokenLength));
    return name;
}

bool XmlParser::TokenNames(const XmlNode& node) const
{
    const size_t size = static_cast<size_t>(TextLength(tokenText, tokenLength));
    const XmlText name = node.GetName();
    return name.Length() == size && std::memcmp(name.CStr(), tokenText, size) == 0;
}
