#include "Library/Core/Data/XmlParser.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlCharacters.h"
#include "Library/Core/Files/FileSystem.h"

#include <algorithm>
#include <cstring>

using namespace XmlCharacters;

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
    // A name or value that runs to the end of the text ends in the NULs
    // after it, which the searches may read (a short read ends it early).
    std::memset(text + length, 0, ReadPastEnd);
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
        // A comment is passed over whole, as the tokens would pass it.
        if (StartsWith("<!--")) {
            SkipComment();
            continue;
        }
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
        if (!atEnd) {
            const int at = SpacesFrom(position);
            if (TakeTagEnd(at, hasContent))
                return true;
            if (TakeSimpleAttribute(at))
                continue;
        }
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

// A tag mostly ends in ">" or "/>" after white space, which is taken as
// the token-by-token reading would take it.
bool XmlParser::TakeTagEnd(int at, bool& hasContent)
{
    const bool empty = text[at] == '/' && text[at + 1] == '>';
    if (text[at] != '>' && !empty)
        return false;
    position = at + (empty ? 2 : 1);
    Finish(Text);
    hasContent = !empty;
    return true;
}

// Nearly every attribute is written name="value": a word, then "=" and a
// quoted value, with white space anywhere between. Such a one is taken in
// one pass from at (past the white space before it), exactly as the three
// tokens would take it, and read where it stands; anything else is left
// where it is for the token-by-token reading.
bool XmlParser::TakeSimpleAttribute(int at)
{
    const int nameStart = at;
    const int nameEnd = WordEnd(text, nameStart, length);
    if (nameEnd == nameStart || nameEnd == length || ClassOf(text[nameEnd]) == TextStopClass || text[nameEnd] == '/')
        return false;
    // Mostly written name="value", with no white space to pass.
    at = text[nameEnd] == '=' ? nameEnd : SpacesFrom(nameEnd);
    if (at == length || text[at] != '=')
        return false;
    ++at;
    if (text[at] != '"' && text[at] != '\'')
        at = SpacesFrom(at);
    if (at == length || (text[at] != '"' && text[at] != '\''))
        return false;
    const int valueStart = at + 1;
    const int valueEnd = QuoteEnd(text, valueStart, length, text[at]);
    if (valueEnd == length)
        return false;
    position = valueEnd + 1;
    Finish(Text);
    if (HoldsBracket(text + valueStart, valueEnd - valueStart))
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
    const int end = CommentEnd(text, position + 4, length);
    position = end < length ? end + 3 : length;
}

// Element text is read by nobody, and only "<" and the quotes change how the
// text after them is read.
void XmlParser::PassText()
{
    position = TextStop(text, position, length);
}

// In attribute mode white space between tokens is passed over.
void XmlParser::PassSpaces()
{
    position = SpacesFrom(position);
}

// The NUL after the text ends a run of white space by itself.
int XmlParser::SpacesFrom(int at) const
{
    while (ClassOf(text[at]) == SpaceClass)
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
    const int end = WordEnd(text, position, length);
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
    // With room after it for the bracket mapping, as the document has.
    char* value = static_cast<char*>(builder.Store().Allocate(static_cast<size_t>(size + ReadPastEnd)));
    std::memcpy(value, tokenText, static_cast<size_t>(size));
    std::memset(value + size, 0, ReadPastEnd);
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
