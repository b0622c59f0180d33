// XmlParser: reads the small XML dialect of the game's configuration, menu
// and examination files into a tree of XmlNodes.
//
// Understood: elements, attributes with values in double quotes or
// apostrophes, element text (passed over) and comments. Not understood: XML
// declarations, processing instructions, entities, character references,
// CDATA and unquoted values. In attribute values "[" stands for "<" and "]"
// for ">", so menu texts can carry mark-up. Tokens have no length limit: a
// name or value longer than 127 characters is kept whole, not cut there, as
// a cut one would quietly name another file, text or command.
//
// A malformed document (one that ends inside a tag or before its elements
// are closed, a closing tag that does not match or has nothing to close,
// elements nested deeper than MaxDepth, or no element at all) is reported
// to the log with the file's name and yields no tree; the caller decides what
// that means for the game. The parser never stops the program itself.
//
// When a document holds several top-level elements, the last is the root.
// The caller owns the returned tree, which keeps its own copy of the
// document's text: names and values are read where they stand in it.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlTreeBuilder.h"

#include <memory>
#include <string>

class File;

class XmlParser
{
public:
    static constexpr int MaxDepth = 256;

    // Opens the path through the file system; null when the file cannot be
    // opened or is malformed.
    std::unique_ptr<XmlNode> ParseFile(const char* path);
    // Reads the whole file from its start; sourceName only names it in the
    // log. With closeFile the file is ended through FileSystem::Close, so it
    // must be one the file system handed out.
    std::unique_ptr<XmlNode> Parse(File* file, bool closeFile, const char* sourceName = "");
    // Parses text that the caller keeps alive for the duration of the call.
    std::unique_ptr<XmlNode> ParseText(const char* text, int length, const char* sourceName);

private:
    enum Token
    {
        Open, // "<"
        OpenClose, // "</"
        Close, // ">"
        EmptyClose, // "/>"
        Equals, // "="
        Text, // a word, a quoted value, white space, or the end of the text
    };

    // Parses the text the builder holds.
    std::unique_ptr<XmlNode> ParseStoredText(int storedLength, const char* sourceName);
    bool ParseDocument();
    bool ParseElement();
    bool ParseAttributes(bool& hasContent);
    bool TakeTagEnd(int at, bool& hasContent);
    bool TakeSimpleAttribute(int at);
    bool ParseClosingTag();
    // The next token; false (with the report) when the text ended before it.
    bool NextInTag(bool attributeMode, Token& token);
    Token NextToken(bool attributeMode);
    Token Finish(Token token);
    Token SimpleToken();
    void PassText();
    void PassSpaces();
    int SpacesFrom(int at) const;
    // Each passes over what it takes; the first two collect it into the token.
    int TakeWhile(unsigned char characterClass);
    bool TakeQuoted(char quote);
    void SkipComment();
    template <int N> bool StartsWith(const char (&prefix)[N]) const;

    // The token is almost always one run of the text and is then only
    // pointed at; pieces that are not adjacent (a word and a quoted value
    // after it) are joined in scratch.
    void ClearToken();
    void AppendToToken(const char* piece, int pieceLength);
    // A piece's length up to a NUL.
    int TextLength(const char* piece, int pieceLength) const;
    // The element name just read, ended in place when white space follows
    // it (which the attribute reading would pass over anyway).
    XmlText ElementName();
    // The token as a text of the document, copied into its store.
    XmlText StoredToken();
    XmlText StoredValue();
    // Ends a name or value that lies whole in the text where it stands;
    // the character there must be one the reading has passed.
    XmlText EndInPlace(int start, int end);
    String TokenString() const;
    bool TokenNames(const XmlNode& node) const;

    XmlTreeBuilder builder;
    char* text = nullptr;
    int length = 0;
    int position = 0;
    bool atEnd = false;
    bool holdsNul = false;
    const char* tokenText = nullptr;
    int tokenLength = 0;
    bool tokenInScratch = false;
    std::string scratch;
};
