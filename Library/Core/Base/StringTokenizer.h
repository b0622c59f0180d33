// Splits a line into tokens and reads them one after another.
//
// Tokens are the maximal runs of characters that are not separators; runs
// of separators, also at the ends, give no empty tokens. Reading past the
// last token gives an empty token (and 0 or false from the number forms);
// callers check GetRemaining first. A token that is not a number reads as 0.
#pragma once

#include "Library/Core/Base/String.h"

#include <vector>

class StringTokenizer
{
public:
    StringTokenizer() = default;
    // Keeps text as the source and splits it.
    StringTokenizer(const char* text, const char* separators);

    void Tokenize(const char* text, const char* separators);

    int GetCount() const { return static_cast<int>(tokens.size()); }
    int GetRemaining() const { return GetCount() - index; }
    int Skip(int n);

    const String& NextToken();
    // The same as NextToken, as the token's address.
    const String* NextTokenPointer() { return &NextToken(); }
    int NextInt();
    float NextFloat();
    // True when the token reads as a number other than 0.
    bool NextBool();

    // The text the tokenizer was built with; Tokenize leaves it alone.
    const String& GetSource() const { return source; }

private:
    String source;
    std::vector<String> tokens;
    int index = 0;
};
