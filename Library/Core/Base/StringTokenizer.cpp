/*
 * Splits the text into String copies up front, then hands them out through one shared index.
 * Tokenize rewinds that index and replaces the tokens, so a reference to an earlier token must not
 * be used after it.
 */
#include "Library/Core/Base/StringTokenizer.h"

#include <cstdlib>
#include <cstring>

StringTokenizer::StringTokenizer(const char* text, const char* separators)
    : source(text)
{
    Tokenize(text, separators);
}

void StringTokenizer::Tokenize(const char* text, const char* separators)
{
    index = 0;
    tokens.clear();
    const char* at = text;
    while (*at != '\0') {
        at += std::strspn(at, separators);
        const size_t run = std::strcspn(at, separators);
        if (run > 0)
            tokens.emplace_back().Assign(at, at + run);
        at += run;
    }
}

int StringTokenizer::Skip(int n)
{
    index += n;
    return n;
}

const String& StringTokenizer::NextToken()
{
    static const String none;
    // The index moves on even past the end, and a negative Skip can take it below 0, hence both
    // bounds.
    const int at = index++;
    return at >= 0 && at < GetCount() ? tokens[at] : none;
}

int StringTokenizer::NextInt()
{
    return static_cast<int>(std::strtol(NextToken().CStr(), nullptr, 10));
}

float StringTokenizer::NextFloat()
{
    return std::strtof(NextToken().CStr(), nullptr);
}

bool StringTokenizer::NextBool()
{
    return NextInt() != 0;
}
