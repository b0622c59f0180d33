#include "Library/Core/Data/XmlParser.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"

#include <array>
#include <cstring>

namespace {

// Each character's class, looked up once per character rather than asked of
// a function: the reader spends most of its time here.
constexpr unsigned char SpaceClass = 1;
constexpr unsigned char WordClass = 2;

constexpr std::array<unsigned char, 256> CharacterClasses = [] {
    std::array<unsigned char, 256> classes {};
    for (int c = 0; c < 256; ++c)
        classes[c] = WordClass;
    for (const unsigned char space : { ' ', '\t', '\n', '\r' })
        classes[space] = SpaceClass;
    for (const unsigned char mark : { '"', '\'', '<', '>', '=', '/' })
        classes[mark] = 0;
    return classes;
}();

unsigned char ClassOf(char c)
{
    return CharacterClasses[static_cast<unsigned char>(c)];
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
    const int size = file->size();
    buffer.resize(size > 0 ? size : 0);
    file->seek(0, File::FromStart);
    const int got = buffer.empty() ? 0 : file->read(buffer.data(), static_cast<int>(buffer.size()));
    if (closeFile)
        FileSystem::Close(file);
    return ParseText(buffer.data(), got > 0 ? got : 0, sourceName);
}

std::unique_ptr<XmlNode> XmlParser::ParseText(const char* documentText, int documentLength, const char* sourceName)
{
    text = documentText;
    length = documentLength;
    position = 0;
    atEnd = false;
    open.clear();
    std::unique_ptr<XmlNode> root = ParseDocument();
    open.clear();
    if (root == nullptr)
        Debug::Error("XmlParser: <%s> is not a readable XML document\n", sourceName);
    return root;
}

std::unique_ptr<XmlNode> XmlParser::ParseDocument()
{
    std::unique_ptr<XmlNode> root;
    while (!atEnd) {
        const Token next = NextToken(false);
        if (next == OpenClose && !ParseClosingTag())
            return nullptr;
        if (next == Open && !ParseElement(root))
            return nullptr;
        // Anything else is element text, which nobody reads.
    }
    if (!open.empty()) {
        Debug::Error("XmlParser: the text ends before </%s>\n", open.back()->GetName().CStr());
        return nullptr;
    }
    if (root == nullptr)
        Debug::Error("XmlParser: no element found\n");
    return root;
}

bool XmlParser::ParseElement(std::unique_ptr<XmlNode>& root)
{
    Token next;
    if (!NextInTag(false, next))
        return false;
    auto node = std::make_unique<XmlNode>(TokenString());
    XmlNode* element = node.get();
    if (open.empty())
        root = std::move(node);
    else
        open.back()->AddChild(std::move(node));

    bool hasContent = false;
    if (!ParseAttributes(*element, hasContent))
        return false;
    if (!hasContent)
        return true;
    if (static_cast<int>(open.size()) >= MaxDepth) {
        Debug::Error("XmlParser: elements nested deeper than %d\n", MaxDepth);
        return false;
    }
    open.push_back(element);
    return true;
}

// The attributes gather in one list that every element reuses and go to
// the node in one piece, so a node's list is sized once.
bool XmlParser::ParseAttributes(XmlNode& node, bool& hasContent)
{
    attributes.clear();
    Token next;
    while (NextInTag(true, next)) {
        if (next == Close || next == EmptyClose) {
            hasContent = next == Close;
            node.TakeAttributes(attributes);
            return true;
        }
        String name = TokenString();
        // Whatever stands between name and value is taken as the "=".
        if (!NextInTag(true, next) || !NextInTag(true, next))
            return false;
        attributes.push_back({ std::move(name), TokenAsValue() });
    }
    return false;
}

bool XmlParser::ParseClosingTag()
{
    Token next;
    if (!NextInTag(false, next))
        return false;
    if (open.empty()) {
        const String name = TokenString();
        Debug::Error("XmlParser: closing tag </%s> without an open element\n", name.CStr());
        return false;
    }
    if (!TokenNames(*open.back())) {
        const String name = TokenString();
        Debug::Error("XmlParser::ParseNode: Error in file, opening/closing tags don't match (%s, %s)\n",
            open.back()->GetName().CStr(), name.CStr());
        return false;
    }
    open.pop_back();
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
    while (position < length && !StartsWith("-->"))
        ++position;
    position = position + 3 < length ? position + 3 : length;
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
int XmlParser::TokenTextLength() const
{
    if (tokenLength == 0)
        return 0;
    const void* nul = std::memchr(tokenText, '\0', static_cast<size_t>(tokenLength));
    return nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - tokenText) : tokenLength;
}

String XmlParser::TokenString() const
{
    String result;
    result.Assign(tokenText, tokenText + TokenTextLength());
    return result;
}

// Menu texts write their mark-up tags with square brackets, which an
// attribute value could not otherwise hold. One pass finds the value's end
// (a NUL ends it, as it ends a C text) and whether it holds a bracket at all.
String XmlParser::TokenAsValue()
{
    int size = 0;
    bool bracketed = false;
    for (; size < tokenLength && tokenText[size] != '\0'; ++size)
        bracketed |= tokenText[size] == '[' || tokenText[size] == ']';
    String result;
    if (!bracketed) {
        result.Assign(tokenText, tokenText + size);
        return result;
    }
    // The token may itself lie in scratch, so the mapping has its own.
    mapped.assign(tokenText, static_cast<size_t>(size));
    for (char& c : mapped) {
        if (c == '[')
            c = '<';
        else if (c == ']')
            c = '>';
    }
    result.Assign(mapped.data(), mapped.data() + mapped.size());
    return result;
}

bool XmlParser::TokenNames(const XmlNode& node) const
{
    const size_t size = static_cast<size_t>(TokenTextLength());
    const String& name = node.GetName();
    return name.Length() == size && (size == 0 || std::memcmp(name.CStr(), tokenText, size) == 0);
}
