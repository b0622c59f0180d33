// XmlText: a name or attribute value of a parsed XML document, read where
// the document keeps it.
//
// A text is a NUL-terminated run of characters inside its document's
// storage and lives exactly as long as the tree it came from. It is read
// as a String would be (CStr, Length, comparisons, the typed reads) and
// becomes a String wherever one is asked for, so a caller that keeps a
// name or value takes its own copy, and a document is read without making
// a String for every name and value in it.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>
#include <cstring>

class XmlText
{
public:
    XmlText() = default;
    explicit XmlText(const char* text)
        : text(text)
    {
    }

    const char* CStr() const { return text; }
    uint32_t Length() const { return static_cast<uint32_t>(std::strlen(text)); }

    // Exact, as String's own comparisons; null reads as the empty text.
    bool operator==(const char* other) const { return std::strcmp(text, other != nullptr ? other : "") == 0; }
    bool operator==(const String& other) const { return other == text; }
    // These read as the same String does: a caller changes nothing by
    // reading a value here instead of from its copy.
    bool EqualsNoCase(const char* other) const { return ToString().EqualsNoCase(other); }
    int Count(char c) const { return ToString().Count(c); }
    int ToInt() const { return ToString().ToInt(); }
    float ToFloat() const { return ToString().ToFloat(); }
    bool ToBool() const { return ToString().ToBool(); }

    String ToString() const { return String(text); }
    operator String() const { return ToString(); }

private:
    const char* text = "";
};
